#pragma once

#include <QByteArray>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QSettings;

namespace zarv {

class SessionLanguage;
class ZARVView;

/// Names the program and its version to Qt; needs no display.
void nameApplication();
/// When the program's icon is made: decoding its images and looking it up in the desktop's
/// theme takes milliseconds that the first window's paint need not wait for.
enum class IconTiming { Now, AfterFirstPaint };
/// Names the program to the desktop as well: its name and version, its desktop entry and its
/// icon, now or as soon as a window has been painted.
void setUpApplication(IconTiming icon = IconTiming::Now);

/// Whether `arguments` (as the program got them) ask only for the help or the version, which
/// are answered without a display.
[[nodiscard]] bool asksForHelpOrVersion(const QStringList& arguments);

/// The language the environment asks the program to speak ("fr_CA", "fr"), as gettext reads it:
/// the locale of LC_ALL, LC_MESSAGES or LANG, the first set; then LANGUAGE's first entry in its
/// place unless that locale is C or POSIX. Empty for English, which needs no catalogue.
[[nodiscard]] QString uiLanguage(const std::function<QByteArray(const char* name)>& variable);
/// Makes `language` the environment's: the program's catalogue and Qt's own, when there are
/// such, the French forms and the core's reasons; English is the program's own text and is left
/// as it is. Needs the application.
void installTranslations(SessionLanguage& language);

/// Whether Qt will find a platform to open windows on: one named by QT_QPA_PLATFORM or by a
/// -platform argument, or a desktop session's DISPLAY or WAYLAND_DISPLAY.
[[nodiscard]] bool hasDisplay(const QStringList& arguments);
/// The one line the program prints when it has no display.
[[nodiscard]] QString noDisplayMessage();

/// What the command line asks for.
struct CommandLine {
    /// The configuration to load at start-up.
    std::optional<std::filesystem::path> file;
    /// Set when the program ends at once with this code, after printing `text`.
    std::optional<int> exitCode;
    /// The help or the version, for standard output; or why the line was refused, for
    /// standard error when `exitCode` is not 0.
    std::string text;
};

/// Reads the program's `arguments` (Qt's own options already taken out): an optional FILE.CFG,
/// `--help` and `--version`.
[[nodiscard]] CommandLine readCommandLine(const QStringList& arguments);

/// Puts the view where `settings` last kept it and takes its working folder, its recent files
/// and the "Keep in catalogue" mark from them; what they lack, or a folder that is gone, stays
/// as the view has it.
void restoreSettings(ZARVView& view, const QSettings& settings);
/// Keeps the view's geometry, working folder, recent files and "Keep in catalogue" mark in
/// `settings` for the next run.
void storeSettings(const ZARVView& view, QSettings& settings);

/// Runs the program: the main view as `settings` left it, the file of the command line loaded
/// as "Load Default" loads one, the event loop, and the settings kept at the end. Answers the
/// exit code.
int runProgram(const CommandLine& line, QSettings& settings);

} // namespace zarv
