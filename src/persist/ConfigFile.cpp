#include "persist/ConfigFile.h"

#include "model/Computer.h"
#include "model/Said.h"
#include "persist/ArchiveFormat.h"
#include "persist/ArchiveReader.h"
#include "persist/ArchiveWriter.h"
#include "persist/FieldVisitor.h"
#include "persist/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zarv {

namespace {

// Every file the program writes starts with the company name, the file's first String; a
// record may also begin without one.
bool beginsLikeConfiguration(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty() && bytes[0] == archive::kTagNone)
        return true;
    constexpr std::string_view kStart("cString\0", 8);
    const std::size_t n = std::min(bytes.size(), kStart.size());
    // The reader looks class names up ignoring case, and so does this.
    return std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), kStart.begin(),
                      [](std::uint8_t byte, char expected) {
                          const auto lower = [](int c) {
                              return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
                          };
                          return lower(byte) == lower(static_cast<unsigned char>(expected));
                      });
}

// Why a file of this kind and size is not read, or nothing when it may be.
std::string refusal(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) {
        const char* kind = fileKindName(info.st_mode);
        return kind ? said("it is %1, not a regular file", {kind})
                    : std::string(said("it is not a regular file"));
    }
    if (static_cast<std::uintmax_t>(info.st_size) > archive::kMaxFileSize)
        return said("it is %1 bytes long, more than a configuration file can be (%2 bytes)",
                    {std::to_string(info.st_size), std::to_string(archive::kMaxFileSize)});
    return {};
}

Failed<LoadFailure> unreadable(const std::filesystem::path& path, std::string why) {
    LoadFailure failure;
    failure.path = path;
    failure.unreadable = std::move(why);
    return Failed{std::move(failure)};
}

// The whole file; only a regular file of a size the format can hold is read, so that neither
// a FIFO nor a device can block or flood the reader.
Result<std::vector<std::uint8_t>, LoadFailure> readWholeFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return unreadable(path, std::strerror(errno));
    if (std::string why = refusal(info); !why.empty())
        return unreadable(path, std::move(why));

    // Not blocking, in case something else was put at the path in the meantime.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return unreadable(path, std::strerror(errno));
    const auto fail = [&](std::string why) {
        ::close(fd);
        return unreadable(path, std::move(why));
    };
    if (::fstat(fd, &info) != 0)
        return fail(std::strerror(errno));
    if (std::string why = refusal(info); !why.empty())
        return fail(std::move(why));

    // One byte more than the file holds, so that the end is seen without growing.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // The file grew since it was looked at (or tells no size, as some system files).
            if (got > archive::kMaxFileSize)
                return fail(said("it is more than a configuration file can be (%1 bytes)",
                                 {std::to_string(archive::kMaxFileSize)}));
            bytes.resize(std::min(got + 65536, archive::kMaxFileSize + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(std::strerror(errno));
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

Failed<LoadFailure> outOfMemory(const std::filesystem::path& path) {
    LoadFailure failure = unreadable(path, said("not enough memory")).reason;
    failure.outOfMemory = true;
    return Failed{std::move(failure)};
}

Result<std::unique_ptr<Computer>, LoadFailure> decodeWithin(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > archive::kMaxFileSize)
        return unreadable({}, said("it holds more than a configuration file can be (%1 bytes)",
                                   {std::to_string(archive::kMaxFileSize)}));
    ArchiveReader reader(bytes);
    // A fresh record, so that a damaged file never touches the caller's one.
    auto record = std::make_unique<Computer>();
    reader.record(*record);
    if (reader.tooMuchText())
        return unreadable({}, said("its texts come to more than a configuration can hold (%1 "
                                   "bytes, each repeat counted)",
                                   {std::to_string(archive::kMaxTextBytes)}));
    if (!reader.messages().empty()) {
        LoadFailure failure;
        failure.messages = reader.messages();
        failure.size = bytes.size();
        failure.firstProblemAt = reader.firstProblemAt();
        failure.beginsLikeConfiguration = beginsLikeConfiguration(bytes);
        return Failed{std::move(failure)};
    }
    record->setModified(0);
    record->setActive(1);
    return record;
}

} // namespace

Result<std::vector<std::uint8_t>> encodeConfiguration(const Computer& record) {
    ArchiveWriter writer;
    writer.reserveForParts(record.drives().size() + record.otherUpgrades().size());
    visitFields(record, writer);
    if (!writer.error().empty())
        return Failed{writer.error()};
    return std::move(writer).take();
}

Result<std::unique_ptr<Computer>, LoadFailure>
decodeConfiguration(std::span<const std::uint8_t> bytes) {
    // Whatever the bytes, the record they make is bounded; should the memory still run out, the
    // load is refused and nothing else is touched.
    try {
        return decodeWithin(bytes);
    } catch (const std::bad_alloc&) {
        return outOfMemory({});
    }
}

Done saveToFile(Computer& record, const std::filesystem::path& path, FileSystem& fs) {
    const auto bytes = encodeConfiguration(record);
    if (!bytes)
        return Failed{bytes.reason().after(said("Cannot save %1: ", {pathText(path)}))};
    Done saved = writeFileSafely(path, *bytes, fs);
    if (saved)
        record.setModified(0);
    return saved;
}

Result<std::unique_ptr<Computer>, LoadFailure> readConfigFile(const std::filesystem::path& path) {
    try {
        auto bytes = readWholeFile(path);
        if (!bytes)
            return Failed{std::move(bytes.reason())};
        auto decoded = decodeConfiguration(*bytes);
        if (!decoded)
            decoded.reason().path = path;
        return decoded;
    } catch (const std::bad_alloc&) {
        return outOfMemory(path);
    }
}

Result<void, LoadFailure> loadFromFile(Computer& record, const std::filesystem::path& path) {
    auto read = readConfigFile(path);
    if (!read)
        return Failed{std::move(read.reason())};
    record.takeContents(std::move(**read));
    return {};
}

} // namespace zarv
