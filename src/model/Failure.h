#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace zarv {

/// What kind of trouble stopped some work, so that a caller can decide by kind.
enum class FailureKind {
    /// A file, folder, record or server object that is not there.
    NotFound,
    /// The system refused access.
    Permission,
    /// What was read is not what this program wrote: damaged, cut short, another kind of file.
    Damaged,
    /// The disk, a quota or the memory is full.
    Full,
    /// Another program holds it: locked, busy, or in use.
    Busy,
    /// What was asked or typed cannot be done as given.
    InvalidInput,
    /// A server, a printer or a companion program cannot be reached or failed.
    Unavailable,
    Other,
};

/// Why some work failed: its kind, and its words in UTF-8, whatever encoding the pieces came in
/// (the system's for paths and error texts, Windows-1252 for what the dealer typed).
struct Failure {
    FailureKind kind = FailureKind::Other;
    /// The words, UTF-8.
    std::string text;

    Failure() = default;
    /// A failure told by the program's own words, which are ASCII or UTF-8.
    explicit Failure(std::string utf8, FailureKind what = FailureKind::Other)
        : kind(what), text(std::move(utf8)) {}
    explicit Failure(const char* utf8, FailureKind what = FailureKind::Other)
        : Failure(std::string(utf8), what) {}

    /// The same failure told after `lead` (UTF-8), which says what was not done.
    [[nodiscard]] Failure after(std::string_view lead) const {
        return Failure(std::string(lead) + text, kind);
    }

    /// The same failure with `more` (UTF-8) told after it.
    [[nodiscard]] Failure plus(std::string_view more) const {
        return Failure(text + std::string(more), kind);
    }

    friend bool operator==(const Failure&, const Failure&) = default;
};

/// Writes the words as they are, UTF-8; what a terminal shows goes through the tool's
/// `terminalText`, which also keeps a file name's control characters from it.
std::ostream& operator<<(std::ostream& out, const Failure& failure);

/// The kind of the system's error number `error` (errno).
[[nodiscard]] FailureKind kindOfError(int error);

/// A failure of the system: "`what`: the C library's text for `error`" (`what` UTF-8, often
/// made with `pathText`), of the error's kind. The one place where errno becomes words.
[[nodiscard]] Failure systemFailure(std::string_view what, int error);

/// The C library's text for the error number, as UTF-8.
[[nodiscard]] std::string errorText(int error);

/// A text of the system (a path's bytes, a library's message) as UTF-8: UTF-8 as it is, any
/// other bytes read in the encoding of the program's locale, and what neither reads as U+FFFD.
[[nodiscard]] std::string systemText(std::string_view bytes);

/// The path, as messages name it, in UTF-8.
[[nodiscard]] std::string pathText(const std::filesystem::path& path);

/// Windows-1252 text (what the dealer typed, what a file holds) as UTF-8, for a message.
[[nodiscard]] std::string textOf1252(std::string_view text1252);

} // namespace zarv
