#pragma once

#include "model/Result.h"
#include "persist/LoadFailure.h"
#include "persist/SafeFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace zarv {

class Computer;

/// The bytes of a configuration file holding `record`, or why the format cannot hold it.
[[nodiscard]] Result<std::vector<std::uint8_t>> encodeConfiguration(const Computer& record);

/// The live, unmodified record that a configuration file's bytes hold, when they read cleanly.
[[nodiscard]] Result<std::unique_ptr<Computer>, LoadFailure>
decodeConfiguration(std::span<const std::uint8_t> bytes);

/// Saves `record` to `path` (the whole path): its bytes, then a safe replacement of the file.
/// On success the record counts as unmodified; on failure nothing changes.
[[nodiscard]] Done saveToFile(Computer& record, const std::filesystem::path& path,
                              FileSystem& fs = FileSystem::system());

/// Reads the whole file at `path`, which must be a regular file of at most 16 MiB, and decodes
/// it into a fresh record, a window of its bytes at a time, so that the file is never held in
/// memory whole. Anything else (a folder, FIFO, device or socket, also through a
/// symbolic link) is refused at once, with its kind named; so is a file whose texts, each repeat
/// counted, pass 32 MiB. Memory that runs out refuses the load too (`outOfMemory`): whatever
/// the file holds, loading it never ends the program.
[[nodiscard]] Result<std::unique_ptr<Computer>, LoadFailure>
readConfigFile(const std::filesystem::path& path);

/// Replaces `record` with the configuration at `path` only when the whole
/// file reads cleanly; otherwise `record` stays exactly as it was. A loaded
/// record is live and unmodified.
[[nodiscard]] Result<void, LoadFailure> loadFromFile(Computer& record,
                                                     const std::filesystem::path& path);

} // namespace zarv
