#pragma once

#include "persist/ArchiveReader.h"
#include "persist/ArchiveWriter.h"
#include "persist/SafeFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zarv {

/// The one way to put an archive on a named file, for writing or for reading.
class Archiver final {
public:
    Archiver() = delete;

    /// A writer whose bytes `ArchiveWriter::close` puts at `path` (the whole
    /// path), replacing the file there safely through `fs`.
    [[nodiscard]] static ArchiveWriter openForWriting(std::filesystem::path path,
                                                      FileSystem& fs = FileSystem::system());

    /// A reader over the whole file at `path`; none, with `error` set to the
    /// path and the system's reason, when it cannot be read.
    [[nodiscard]] static std::unique_ptr<ArchiveReader>
    openForReading(const std::filesystem::path& path, std::string& error);
};

} // namespace zarv
