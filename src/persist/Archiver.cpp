/*
 * Opens archives on named files. For reading, the whole file is loaded into memory before a reader
 * exists, and the reader then owns the bytes it decodes. A failed open or read gives an error text
 * and no reader.
 */
#include "persist/Archiver.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <unistd.h>
#include <vector>

namespace zarv {

namespace {

// The whole file, or the system's reason why it cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "Cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    std::uint8_t block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        // A signal interrupted the read before any byte arrived, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // The message is built before close, which may change errno.
            error = "Cannot read " + path.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), block, block + got);
    }
    ::close(fd);
    return true;
}

} // namespace

ArchiveWriter Archiver::openForWriting(std::filesystem::path path, FileSystem& fs) {
    return ArchiveWriter(std::move(path), fs);
}

std::unique_ptr<ArchiveReader> Archiver::openForReading(const std::filesystem::path& path,
                                                        std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes, error))
        return nullptr;
    auto reader = std::make_unique<ArchiveReader>(std::span<const std::uint8_t>());
    reader->file_ = std::move(bytes);
    // The view is set only after the move, so that it covers the reader's own bytes and not the
    // local vector.
    reader->bytes_ = reader->file_;
    return reader;
}

} // namespace zarv
