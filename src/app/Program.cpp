/*
 * Starts the program and winds it up: it names the application, chooses its language and icon,
 * reads the command line, and runs the event loop around the main window. runProgram restores the
 * stored settings before the window shows, leaves the catalogue, the shop's details and the named
 * file until after the first paint, and stores the settings when the loop ends. setUpApplication
 * works on qApp, so the application object must exist before it is called. asksForHelpOrVersion
 * and hasDisplay look through the raw arguments themselves and need no such object.
 */
#include "app/Program.h"

#include "IconImages.h"
#include "Identity.h"
#include "app/ConfigureCommands.h"
#include "app/RegisterPlace.h"
#include "app/ShopCommand.h"
#include "app/ZARVView.h"
#include "model/Computer.h"
#include "model/Said.h"
#include "persist/RegisterMemory.h"
#include "platform/Boxes.h"
#include "platform/SessionLanguage.h"
#include "platform/Text.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QSettings>
#include <QTimer>

#include <memory>
#include <system_error>

namespace zarv {
namespace {

// restoreSettings and storeSettings both go by these keys; renaming one abandons what users have
// stored under the old name.
constexpr auto geometryKey = "window/geometry";
constexpr auto folderKey = "files/workingFolder";
constexpr auto recentKey = "files/recent";
constexpr auto keepKey = "catalogue/keepInCatalogue";

// Passes the length along, because a string_view need not end in a null character.
QString latin1(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QIcon programIcon() {
    // Installed, the desktop's theme has the icon; run from the build tree, the copies built in.
    QIcon builtIn;
    // An image that does not decode is left out, and the others still make up the icon.
    for (const IconImage& image : iconImages) {
        QPixmap pixmap;
        if (pixmap.loadFromData(image.data, static_cast<uint>(image.size), "PNG"))
            builtIn.addPixmap(pixmap);
    }
    return QIcon::fromTheme(latin1(kDesktopId), builtIn);
}

/// Gives the windows their icon once the first paint is done: the images are decoded after it
/// reached the display, not before. Watches the application's events until then.
class IconAfterFirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    // Passes every event on through the base class; it only takes note of the first paint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !armed_) {
            armed_ = true;
            // Queued behind the paint in progress, which ends in the flush to the display.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(programIcon());
                // The filter's work is over: it stops watching, then is deleted from the event
                // loop, since its own lambda is still running here.
                qApp->removeEventFilter(this);
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Stays set after the first paint event, so that further paints arriving before the timer
    // fires do not start a second one.
    bool armed_ = false;
};

// The shop's details are read once at start-up, after the first paint; a new record is headed
// by them, and without them the dealer is told once whose taxes the quotation charges.
void useShopDetails(ZARVView& view) {
    // With no home to keep a register in, there is none, and no shop details; a register's
    // place set that cannot be used is said.
    const auto path = registerPlace();
    // Starts as a successful but empty result. With no place for a register and none set, it stays
    // so and ends in the note about missing shop details, not in an error.
    Result<ShopDetails> shop = ShopDetails{};
    if (path.ok())
        shop = readShopDetails(*path);
    else if (!registerSetting().empty())
        shop = Failed{path.reason()};
    if (!shop.ok()) {
        // Added to what the message pane already shows, so that earlier start-up messages are not
        // lost.
        view.setMessage(
            view.messageText() +
            QCoreApplication::translate("zarv::Program", "\n\n The shop details cannot be read:\n ")
                .toStdString() +
            shop.reason().text);
        return;
    }
    view.setShopDetails(*shop);
    if (shop->empty()) {
        view.setMessage(view.messageText() + "\n" + noShopDetailsNote());
        return;
    }
    takeShopTexts(view.record(), *shop);
    // The program filled in these texts, not the dealer; without this, closing an untouched record
    // could ask whether to save it.
    view.record().setModified(0);
    view.redrawStatusPanel();
}

} // namespace

void nameApplication() {
    QCoreApplication::setApplicationName(latin1(kProgramName));
    QCoreApplication::setOrganizationName(latin1(kOrganisation));
    QCoreApplication::setApplicationVersion(latin1(kVersion));
}

void setUpApplication(IconTiming icon) {
    nameApplication();
    QGuiApplication::setDesktopFileName(latin1(kDesktopId));
    // The filter is a child of qApp, so it goes with the application even if nothing is ever
    // painted.
    if (icon == IconTiming::Now)
        QApplication::setWindowIcon(programIcon());
    else
        qApp->installEventFilter(new IconAfterFirstPaint(qApp));
}

// Compares whole arguments, starting after the program's name. A "--" ends the options: in
// "quorvane -- -h" the -h is a file name, and the answer is false.
bool asksForHelpOrVersion(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            return false;
        for (const char* asked : {"-h", "--help", "--help-all", "-v", "--version"})
            if (argument == QLatin1String(asked))
                return true;
    }
    return false;
}

// Returns an empty string when the texts are to stay in English. The variables come through a
// function, so a caller can supply values other than the environment's. With LANG=fr_CA.UTF-8 and
// nothing else set, the result is fr_CA.
QString uiLanguage(const std::function<QByteArray(const char* name)>& variable) {
    QByteArray locale;
    // The first variable that is not empty decides, so LC_ALL=C wins over LANG=fr_CA.UTF-8.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty())
            break;
    }
    const auto bare = [](QByteArray name) {
        // "fr_CA.UTF-8@euro" names the language fr_CA.
        for (const char end : {'.', '@'})
            if (const qsizetype at = name.indexOf(end); at >= 0)
                name.truncate(at);
        return QString::fromLatin1(name);
    };
    const QString chosen = bare(locale);
    // Comes before LANGUAGE is read: with LC_ALL=C, even LANGUAGE=fr gives no translation.
    if (chosen.isEmpty() || chosen == QLatin1String("C") || chosen == QLatin1String("POSIX"))
        return {};
    QString language = chosen;
    // Only the first entry that is not empty counts: ":fr:de" gives fr, and de is not tried. An
    // unset LANGUAGE leaves the locale's own language.
    for (const QByteArray& entry : variable("LANGUAGE").split(':')) {
        if (!entry.isEmpty()) {
            language = bare(entry);
            break;
        }
    }
    // The underscore keeps the test to English and its regional forms; a code that merely begins
    // with "en", such as enm, is not taken for English.
    if (language == QLatin1String("en") || language.startsWith(QLatin1String("en_")))
        return {};
    return language;
}

void installTranslations(SessionLanguage& language) {
    // Needs the application object, which knows where the program lies. The folders are looked for
    // relative to it, so the program can be moved together with its translations.
    const QString here = QCoreApplication::applicationDirPath();
    language.choose(uiLanguage([](const char* name) { return qgetenv(name); }),
                    {{here + QStringLiteral("/translations"),
                      here + QStringLiteral("/../share/quorvane/translations")},
                     catalogueFolder()});
}

bool hasDisplay(const QStringList& arguments) {
    // A platform chosen here or by -platform below is taken at its word, since it may need neither
    // DISPLAY nor WAYLAND_DISPLAY, as with Qt's offscreen platform.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // Ends the search for options only; the display variables below still decide.
        if (arguments[i] == QLatin1String("--"))
            break;
        if (arguments[i] == QLatin1String("-platform") ||
            arguments[i].startsWith(QLatin1String("-platform=")))
            return true;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString noDisplayMessage() {
    return QCoreApplication::translate(
               "zarv::Program",
               "quorvane: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is "
               "set); zarv-cfg works on saved configurations without one.") +
           QLatin1Char('\n');
}

// Prints nothing and ends nothing itself. A refusal sets exitCode 1 and help or version sets 0,
// each with the text to show; otherwise exitCode is left alone and `file` is set if one was named.
CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "zarv::Program", "Configure a PC for a customer and quote its price."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE.CFG"),
        QCoreApplication::translate(
            "zarv::Program", "The configuration to load at start-up, as Load Default loads one."),
        QStringLiteral("[FILE.CFG]"));
    CommandLine line;
    const auto refuse = [&line](const QString& why) {
        line.exitCode = 1;
        line.text =
            (QCoreApplication::translate(
                 "zarv::Program", "quorvane: %1\nTry 'quorvane --help' for more information.\n")
                 .arg(why))
                .toStdString();
        return line;
    };
    // parse() reports errors to the caller, where QCommandLineParser's process() would print them
    // and end the program.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Tested before the version, so help wins when both are asked for.
    if (parser.isSet(help)) {
        line.exitCode = 0;
        line.text = parser.helpText().toStdString();
        return line;
    }
    if (parser.isSet(version)) {
        line.exitCode = 0;
        line.text = "quorvane " + std::string(kVersion) + "\n";
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refuse(
            QCoreApplication::translate("zarv::Program", "only one FILE.CFG can be loaded, not %1.")
                .arg(files.size()));
    if (!files.isEmpty())
        line.file = toPath(files.constFirst());
    return line;
}

void restoreSettings(ZARVView& view, const QSettings& settings) {
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    if (!geometry.isEmpty())
        view.restoreGeometry(geometry);
    const QString folder = settings.value(folderKey).toString();
    std::error_code unknown;
    // A folder that has since gone is passed over. The error_code form is used because the other
    // one throws when the folder cannot be examined.
    if (!folder.isEmpty() && std::filesystem::is_directory(toPath(folder), unknown))
        view.places().setWorkingFolder(toPath(folder));
    std::vector<std::filesystem::path> recent;
    // Recent files are taken over without checking that they still exist.
    for (const QString& file : settings.value(recentKey).toStringList())
        recent.push_back(toPath(file));
    view.places().setRecentFiles(std::move(recent));
    view.setKeepInCatalogue(settings.value(keepKey, false).toBool());
}

void storeSettings(const ZARVView& view, QSettings& settings) {
    settings.setValue(geometryKey, view.saveGeometry());
    settings.setValue(folderKey, fromPath(view.places().workingFolder()));
    QStringList recent;
    for (const std::filesystem::path& file : view.places().recentFiles())
        recent.append(fromPath(file));
    settings.setValue(recentKey, recent);
    settings.setValue(keepKey, view.keepInCatalogue());
    // Writes the settings out now instead of waiting for the QSettings object to be destroyed.
    settings.sync();
}

// The view works on the record by reference, so the record is made first and released last, after
// the view has gone at the end of the if block.
int runProgram(const CommandLine& line, QSettings& settings) {
    auto record = std::make_unique<Computer>();
    record->initialize();
    int code = 0;
    if (auto view = ZARVView::open(kProgramTitle, *record)) {
        restoreSettings(*view, settings);
        // The window shows before the register is read: the catalogue, the shop's details, then
        // the file named on the command line, in the order a new record needs them.
        view->startUp().afterFirstPaint([&view = *view, file = line.file] {
            view.reloadCatalogue();
            useShopDetails(view);
            // `file` was copied into the lambda, while the view is held by reference; it outlives
            // the event loop in which this runs.
            if (file)
                runShortOfMemory(&view, [&] { view.configure().loadFile(*file); });
        });
        view->show();
        view->update();
        code = QApplication::exec();
        // The view must still exist here, as its geometry, folders and recent files are read from
        // it.
        storeSettings(*view, settings);
    }
    record.reset();
    return code;
}

} // namespace zarv
