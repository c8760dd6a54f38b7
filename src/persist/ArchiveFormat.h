#pragma once

#include <cstddef>
#include <cstdint>

/// The tag bytes of the archive format, shared by the writer and the reader.
namespace zarv::archive {

/// No object.
inline constexpr std::uint8_t kTagNone = 0x30;
/// A reference to an object already in the file, by index.
inline constexpr std::uint8_t kTagShared = 0x4F;
/// A class seen for the first time, with its name.
inline constexpr std::uint8_t kTagNewClass = 0x63;
/// A class already named, by index.
inline constexpr std::uint8_t kTagKnownClass = 0x43;
/// The start of an object's record.
inline constexpr std::uint8_t kTagRecord = 0x6F;

/// The largest configuration file read or written: 16 MiB. A configuration of 30,000 parts
/// takes about 2 MB, and the format's two collections hold at most 32,767 elements each, so
/// every configuration whose texts run to a few hundred characters fits; a device, a sparse
/// file or a damaged file cannot make the program read or allocate gigabytes.
inline constexpr std::size_t kMaxFileSize = std::size_t{16} << 20;

/// The most that the texts of a configuration file of `fileSize` bytes may come to, each
/// back-reference counted as the text it repeats: 1 MiB, and 16 bytes for each byte of the file.
/// A field that refers back holds its own copy of the text, so without a bound a file of a few
/// hundred kilobytes could ask for gigabytes. A back-reference takes five bytes and a text a
/// dialog gives at most 64 characters, so a configuration made in the program stays below 13
/// bytes of text for each byte of its file. The writer refuses what the reader would refuse.
[[nodiscard]] constexpr std::uint64_t maxTextBytes(std::size_t fileSize) {
    return (std::uint64_t{1} << 20) + 16 * std::uint64_t{fileSize};
}

} // namespace zarv::archive
