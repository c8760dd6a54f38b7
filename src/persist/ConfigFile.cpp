#include "persist/ConfigFile.h"

#include "model/Computer.h"
#include "persist/ArchiveReader.h"
#include "persist/ArchiveWriter.h"
#include "persist/Records.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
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

Encoded encodeConfiguration(const Computer& record) {
    ArchiveWriter writer;
    storeOn(writer, record);
    return {writer.bytes(), writer.error()};
}

Decoded decodeConfiguration(std::span<const std::uint8_t> bytes) {
    ArchiveReader reader(bytes);
    auto record = std::make_unique<Computer>();
    loadFrom(reader, *record);
    return {std::move(record), reader.messages()};
}

SaveResult saveToFile(Computer& record, const std::filesystem::path& path, FileSystem& fs) {
    Encoded encoded = encodeConfiguration(record);
    if (!encoded.error.empty())
        return {"Cannot save " + path.string() + ": " + encoded.error};
    SaveResult saved = writeFileSafely(path, encoded.bytes, fs);
    if (saved.ok())
        record.setModified(0);
    return saved;
}

ReadResult readConfigFile(const std::filesystem::path& path) {
    ReadResult result;
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes, result.outcome.error))
        return result;
    Decoded decoded = decodeConfiguration(bytes);
    if (!decoded.messages.empty()) {
        result.outcome.messages.reserve(decoded.messages.size());
        for (const ReadMessage& message : decoded.messages)
            result.outcome.messages.push_back(message.text());
        return result;
    }
    decoded.record->setModified(0);
    decoded.record->setActive(1);
    result.record = std::move(decoded.record);
    return result;
}

LoadResult loadFromFile(Computer& record, const std::filesystem::path& path) {
    ReadResult read = readConfigFile(path);
    if (read.record)
        record = std::move(*read.record);
    return std::move(read.outcome);
}

} // namespace zarv
