#pragma once

#include "persist/ReadMessage.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zarv {

/// Why a configuration file was not loaded: it could not be read at all, or its bytes do not
/// read cleanly.
struct LoadFailure {
    /// The file, when one was read.
    std::filesystem::path path;
    /// Why the file could not be read ("No such file or directory", "it is a FIFO, not a regular
    /// file"), in the system's words and encoding; empty when it was read.
    std::string unreadable;
    /// Whether the memory ran out while the file was read; `unreadable` then says so too.
    bool outOfMemory = false;
    /// The reader's complaints about the bytes that were read, in order.
    ReadMessages messages;
    /// How many bytes were read.
    std::size_t size = 0;
    /// Where the first complaint arose.
    std::size_t firstProblemAt = 0;
    /// Whether the bytes begin as those of every saved configuration do.
    bool beginsLikeConfiguration = false;
};

/// What went wrong, as a dealer would tell it apart.
enum class LoadProblem {
    /// The file could not be read at all.
    Unreadable,
    /// It holds no bytes.
    Empty,
    /// It is the start of a configuration that the end cuts off.
    EndsEarly,
    /// Its first bytes are not those of a configuration: some other kind of file.
    NotAConfiguration,
    /// It begins as a configuration does, but its contents are damaged.
    Damaged,
};

/// Tells a failed load's problem from the failure.
[[nodiscard]] LoadProblem classify(const LoadFailure& failure);

/// A failed load told in plain words (UTF-8): one sentence, and the details under it.
struct PlainWords {
    /// What happened to `name` and that nothing was loaded, in one sentence.
    std::string sentence;
    /// The reader's first messages, one a line, or the file's path and the system's reason.
    std::string details;
};

/// How many of the reader's messages the details show.
inline constexpr std::size_t kDetailedMessages = 20;

/// The failed load of the file shown as `name` (UTF-8), in plain words.
[[nodiscard]] PlainWords inPlainWords(const LoadFailure& failure, std::string_view name);

/// The problem in a few words (UTF-8), for a line of a tool ("not a complete configuration (it
/// ends early at byte 812)"); for an unreadable file the path and the system's reason.
[[nodiscard]] std::string briefly(const LoadFailure& failure);

} // namespace zarv
