#pragma once

#include "model/Result.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class QWidget;

namespace zarv {

/// Answer of a Yes/No/Cancel question; closing the box counts as Cancel.
enum class Answer { Cancel = 0, Yes = 1, No = 2 };

/// The longest text a text input takes.
inline constexpr int kMaxInputLength = 254;

/// Warning box: caption "ALERT!", exclamation icon, OK.
void showAlert(QWidget* owner, std::string_view message);
/// The same for a message that names characters Windows-1252 lacks.
void showAlert(QWidget* owner, const QString& message);
inline void showAlert(QWidget* owner, const char* message) {
    showAlert(owner, std::string_view(message));
}
/// What `read` holds; when it holds a failure, an empty value once the alert said why.
template <class T> T valueOrAlert(QWidget* owner, Result<T> read) {
    if (read.ok())
        return std::move(*read);
    showAlert(owner, toQt(read.reason()));
    return T{};
}
/// A box without an icon: the caller's caption, `message` and OK.
void showNote(QWidget* owner, std::string_view caption, std::string_view message);
/// The same as a pause in a longer run: true for OK, false when Escape or closing the box asks
/// to stop.
[[nodiscard]] bool showPause(QWidget* owner, std::string_view caption, std::string_view message);
/// Error box with the caller's caption, `message`, OK, and `details` under "Show Details"
/// (none when empty); the message and the details are UTF-8, as the system's reasons are.
void showDetailedError(QWidget* owner, const QString& caption, std::string_view message,
                       std::string_view details);
/// Yes/No question (caption a single blank): true for Yes.
[[nodiscard]] bool askYesNo(QWidget* owner, std::string_view question);
/// The same for a question that names characters Windows-1252 lacks.
[[nodiscard]] bool askYesNo(QWidget* owner, const QString& question);
[[nodiscard]] inline bool askYesNo(QWidget* owner, const char* question) {
    return askYesNo(owner, std::string_view(question));
}
/// Yes/No/Cancel question (caption a single blank).
[[nodiscard]] Answer askYesNoCancel(QWidget* owner, std::string_view question);

/// What a text input asks: the prompt it shows, the name of what is typed, for messages, and
/// how many characters it takes.
struct TextQuestion {
    std::string_view prompt;
    std::string_view field;
    int maxLength = kMaxInputLength;
};

/// Text input under the question's prompt, pre-filled with `initial` (all selected), OK and
/// Cancel.
///
/// Answers the typed text (at most the question's maxLength characters, or the length of
/// `initial` when that is longer; possibly empty) for OK and nothing for Cancel or closing.
/// OK on a character Windows-1252 lacks says so and leaves the box open with the text as
/// typed. `placement`, when given, is the box's outer rectangle in screen coordinates;
/// otherwise it is centred on `owner`.
[[nodiscard]] std::optional<std::string> askText(QWidget* owner, TextQuestion question,
                                                 std::string_view initial = {},
                                                 std::optional<QRect> placement = {});

/// As `askText`, for a file's path or an address: `initial` and the answer are in the file
/// system's encoding, and any character may be typed.
[[nodiscard]] std::optional<std::string> askSystemText(QWidget* owner, TextQuestion question,
                                                       std::string_view initial = {});

/// File selection under `prompt` in `folder` (the current folder when empty), listing names
/// that match `pattern` ("*.CFG") in any letter case. Answers the chosen file, nothing when
/// cancelled.
[[nodiscard]] std::optional<std::filesystem::path>
chooseFile(QWidget* owner, std::string_view prompt, std::string_view pattern,
           const std::filesystem::path& folder = {});

/// What the dealer is told when memory ran out in the middle of something.
inline constexpr std::string_view kOutOfMemory = QT_TRANSLATE_NOOP(
    "zarv::Boxes", "There is not enough memory to finish this, so it was stopped. Files it was to "
                   "write were left as they were. Close other programs, then try again.");

/// Runs `work`. Memory that runs out stops it there, with the alert kOutOfMemory owned by
/// `owner`, instead of ending the program (Qt must never see an exception). True when `work`
/// ran to its end.
bool runShortOfMemory(QWidget* owner, const std::function<void()>& work) noexcept;

/// Folder selection titled `prompt`, opening at `folder` (or the nearest folder above it that
/// still exists). Answers the chosen folder, nothing when cancelled.
[[nodiscard]] std::optional<std::filesystem::path>
chooseFolder(QWidget* owner, const QString& prompt, const std::filesystem::path& folder);

/// The caption of question boxes.
inline constexpr std::string_view kQuestionCaption = " ";
/// The caption of alert boxes.
inline constexpr std::string_view kAlertCaption = QT_TRANSLATE_NOOP("zarv::Boxes", "ALERT!");

} // namespace zarv
