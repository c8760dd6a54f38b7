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

// The file open for reading, closed however the reading ends.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    [[nodiscard]] int fd() const { return fd_; }

private:
    int fd_;
};

// The bytes of an open file for the reader's window, and what went wrong reading them: a
// failed read, or a file that grew past the largest a configuration file can be.
class FileSource final : public ByteSource {
public:
    FileSource(int fd, std::size_t size) : fd_(fd), sizeHint_(size) {}

    std::size_t read(std::uint8_t* to, std::size_t room) override {
        if (!why_.empty())
            return 0;
        const std::size_t left = archive::kMaxFileSize - size_;
        if (left == 0) {
            // The file grew since it was looked at (or tells no size, as some system files).
            std::uint8_t beyond = 0;
            if (readSome(&beyond, 1) > 0)
                why_ = said("it is more than a configuration file can be (%1 bytes)",
                            {std::to_string(archive::kMaxFileSize)});
            return 0;
        }
        const std::size_t got = readSome(to, std::min(room, left));
        if (size_ < sizeof head_)
            std::memcpy(head_ + size_, to, std::min(got, sizeof head_ - size_));
        size_ += got;
        return got;
    }
    // Reads what the reader left, so that the whole file has been read as it would be whole.
    void readRest() {
        std::uint8_t rest[4096];
        while (read(rest, sizeof rest) > 0) {
        }
    }
    [[nodiscard]] std::size_t sizeHint() const override { return sizeHint_; }
    // Why the file could not be read; empty when it could.
    [[nodiscard]] const std::string& failure() const { return why_; }
    [[nodiscard]] std::size_t size() const { return size_; }
    // The first bytes of the file, at most eight.
    [[nodiscard]] std::span<const std::uint8_t> head() const {
        return {head_, std::min(size_, sizeof head_)};
    }

private:
    std::size_t readSome(std::uint8_t* to, std::size_t room) {
        for (;;) {
            const ssize_t n = ::read(fd_, to, room);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR) {
                why_ = std::strerror(errno);
                return 0;
            }
        }
    }

    int fd_;
    std::size_t sizeHint_;
    std::string why_;
    std::size_t size_ = 0;
    std::uint8_t head_[8] = {};
};

// Opens the file for reading; only a regular file of a size the format can hold is read, so
// that neither a FIFO nor a device can block or flood the reader.
struct Opened {
    int fd;
    std::size_t size;
};
Result<Opened, LoadFailure> openConfigFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return unreadable(path, std::strerror(errno));
    if (std::string why = refusal(info); !why.empty())
        return unreadable(path, std::move(why));
    // Not blocking, in case something else was put at the path in the meantime.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return unreadable(path, std::strerror(errno));
    if (::fstat(fd, &info) == 0) {
        if (std::string why = refusal(info); !why.empty()) {
            ::close(fd);
            return unreadable(path, std::move(why));
        }
        return Opened{fd, static_cast<std::size_t>(info.st_size)};
    }
    const int error = errno;
    ::close(fd);
    return unreadable(path, std::strerror(error));
}

Failed<LoadFailure> outOfMemory(const std::filesystem::path& path) {
    LoadFailure failure = unreadable(path, said("not enough memory")).reason;
    failure.outOfMemory = true;
    return Failed{std::move(failure)};
}

// The record the reader read from bytes of `size` bytes that begin with `head`, when it read
// cleanly; otherwise why it is not loaded.
Result<std::unique_ptr<Computer>, LoadFailure> outcome(ArchiveReader& reader,
                                                       std::unique_ptr<Computer> record,
                                                       std::size_t size,
                                                       std::span<const std::uint8_t> head) {
    if (reader.tooMuchText())
        return unreadable({}, said("its texts come to more than a configuration can hold (%1 "
                                   "bytes, each repeat counted)",
                                   {std::to_string(archive::kMaxTextBytes)}));
    if (!reader.messages().empty()) {
        LoadFailure failure;
        failure.messages = reader.messages();
        failure.size = size;
        failure.firstProblemAt = reader.firstProblemAt();
        failure.beginsLikeConfiguration = beginsLikeConfiguration(head);
        return Failed{std::move(failure)};
    }
    // The reader left the record and its parts unmodified.
    record->setActive(1);
    return record;
}

Result<std::unique_ptr<Computer>, LoadFailure> decodeWithin(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > archive::kMaxFileSize)
        return unreadable({}, said("it holds more than a configuration file can be (%1 bytes)",
                                   {std::to_string(archive::kMaxFileSize)}));
    ArchiveReader reader(bytes);
    // A fresh record, so that a damaged file never touches the caller's one.
    auto record = std::make_unique<Computer>();
    reader.record(*record);
    return outcome(reader, std::move(record), bytes.size(), bytes);
}

// The file read a window at a time, as decodeWithin reads its bytes; the whole file is read
// even when the record ends before it, so that a read that fails or a file that grew past the
// largest size refuses the load as it would were the file read first.
Result<std::unique_ptr<Computer>, LoadFailure> readOpenFile(const std::filesystem::path& path,
                                                            const Opened& opened) {
    FileSource source(opened.fd, opened.size);
    ArchiveReader reader(source);
    auto record = std::make_unique<Computer>();
    reader.record(*record);
    source.readRest();
    if (!source.failure().empty())
        return unreadable(path, source.failure());
    auto decoded = outcome(reader, std::move(record), source.size(), source.head());
    if (!decoded)
        decoded.reason().path = path;
    return decoded;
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
        auto opened = openConfigFile(path);
        if (!opened)
            return Failed{std::move(opened.reason())};
        const OpenFile file(opened->fd);
        return readOpenFile(path, *opened);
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
