#include "persist/ConfigFile.h"

#include "model/Computer.h"
#include "persist/ArchiveReader.h"
#include "persist/ArchiveWriter.h"
#include "persist/Archiver.h"
#include "persist/FieldVisitor.h"

namespace zarv {

Encoded encodeConfiguration(const Computer& record) {
    ArchiveWriter writer;
    visitFields(record, writer);
    return {writer.bytes(), writer.error()};
}

Decoded decodeConfiguration(std::span<const std::uint8_t> bytes) {
    ArchiveReader reader(bytes);
    auto record = std::make_unique<Computer>();
    reader.record(*record);
    return {std::move(record), reader.messages()};
}

SaveResult saveToFile(Computer& record, const std::filesystem::path& path, FileSystem& fs) {
    ArchiveWriter archive = Archiver::openForWriting(path, fs);
    visitFields(record, archive);
    SaveResult saved = archive.close();
    if (saved.ok())
        record.setModified(0);
    return saved;
}

ReadResult readConfigFile(const std::filesystem::path& path) {
    ReadResult result;
    const std::unique_ptr<ArchiveReader> archive =
        Archiver::openForReading(path, result.outcome.error);
    if (!archive)
        return result;
    // A fresh record, so that a damaged file never touches the caller's one.
    auto record = std::make_unique<Computer>();
    archive->record(*record);
    if (!archive->messages().empty()) {
        result.outcome.messages = archive->messages();
        return result;
    }
    record->setModified(0);
    record->setActive(1);
    result.record = std::move(record);
    return result;
}

LoadResult loadFromFile(Computer& record, const std::filesystem::path& path) {
    ReadResult read = readConfigFile(path);
    if (read.record)
        record = std::move(*read.record);
    return std::move(read.outcome);
}

} // namespace zarv
