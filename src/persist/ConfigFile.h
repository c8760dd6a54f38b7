#pragma once

#include "persist/ReadMessage.h"
#include "persist/SafeFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zarv {

class Computer;

/// The outcome of reading a configuration file.
struct [[nodiscard]] LoadResult {
    /// Set when the file could not be read: its path and the system's reason.
    std::string error;
    /// The reader's complaints about a damaged file, in order; kept compact and
    /// turned into text only where shown, as a damaged file can give millions.
    std::vector<ReadMessage> messages;

    /// Whether the file was read cleanly.
    [[nodiscard]] bool ok() const { return error.empty() && messages.empty(); }
    /// Whether the file was read but is damaged.
    [[nodiscard]] bool damaged() const { return error.empty() && !messages.empty(); }
};

/// A configuration read into a fresh record.
struct [[nodiscard]] ReadResult {
    LoadResult outcome;
    /// The record read; only set when `outcome.ok()`.
    std::unique_ptr<Computer> record;
};

/// A configuration record decoded from bytes, with every complaint.
struct Decoded {
    std::unique_ptr<Computer> record;
    std::vector<ReadMessage> messages;
};

/// The bytes of a configuration file holding `record`; `error` says why
/// the record cannot be held, and then the bytes must not be saved.
struct Encoded {
    std::vector<std::uint8_t> bytes;
    std::string error;
};

/// Writes `record` as a configuration file's bytes.
[[nodiscard]] Encoded encodeConfiguration(const Computer& record);

/// Reads a configuration record from a file's bytes, however damaged.
[[nodiscard]] Decoded decodeConfiguration(std::span<const std::uint8_t> bytes);

/// Saves `record` to `path` (the whole path), replacing the file safely.
/// On success the record counts as unmodified; on failure nothing changes.
SaveResult saveToFile(Computer& record, const std::filesystem::path& path,
                      FileSystem& fs = FileSystem::system());

/// Reads the file at `path` into a fresh record.
ReadResult readConfigFile(const std::filesystem::path& path);

/// Replaces `record` with the configuration at `path` only when the whole
/// file reads cleanly; otherwise `record` stays exactly as it was. A loaded
/// record is live and unmodified.
LoadResult loadFromFile(Computer& record, const std::filesystem::path& path);

} // namespace zarv
