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

/// The most that a configuration's texts may come to, each back-reference counted as the text it
/// repeats: 32 MiB. A field that refers back holds its own copy of the text, so without a bound a
/// file of a few hundred kilobytes could ask for gigabytes. A dialog gives a text at most 64
/// characters, and the two collections hold at most 32,767 parts each, so a configuration made
/// in the program stays far below (30,000 parts hold about 2 MB of texts). The bound does not
/// depend on the file's size, so that a configuration that loads always saves again, to a file
/// that loads. The writer refuses what the reader would refuse.
inline constexpr std::size_t kMaxTextBytes = std::size_t{32} << 20;

} // namespace zarv::archive
