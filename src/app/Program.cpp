#include "app/Program.h"

#include "IconImages.h"
#include "Version.h"
#include "app/ZARVView.h"
#include "model/Computer.h"
#include "platform/Text.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPixmap>
#include <QSettings>

#include <memory>
#include <system_error>

namespace zarv {
namespace {

constexpr auto geometryKey = "window/geometry";
constexpr auto folderKey = "files/workingFolder";
constexpr auto keepKey = "catalogue/keepInCatalogue";

QIcon programIcon() {
    // Installed, the desktop's theme has the icon; run from the build tree, the copies built in.
    QIcon builtIn;
    for (const IconImage& image : iconImages) {
        QPixmap pixmap;
        if (pixmap.loadFromData(image.data, static_cast<uint>(image.size), "PNG"))
            builtIn.addPixmap(pixmap);
    }
    return QIcon::fromTheme(QString::fromLatin1(kDesktopId.data(), kDesktopId.size()), builtIn);
}

} // namespace

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmoria"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion.data(), kVersion.size()));
}

void setUpApplication() {
    nameApplication();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId.data(), kDesktopId.size()));
    QApplication::setWindowIcon(programIcon());
}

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

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configure a PC for a customer and quote its price."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE.CFG"),
        QStringLiteral("The configuration to load at start-up, as Load Default loads one."),
        QStringLiteral("[FILE.CFG]"));
    CommandLine line;
    const auto refuse = [&line](const QString& why) {
        line.exitCode = 1;
        line.text = (QStringLiteral("quorvane: ") + why +
                     QStringLiteral("\nTry 'quorvane --help' for more information.\n"))
                        .toStdString();
        return line;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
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
        return refuse(QStringLiteral("only one FILE.CFG can be loaded, not %1.").arg(files.size()));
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
    if (!folder.isEmpty() && std::filesystem::is_directory(toPath(folder), unknown))
        view.setWorkingFolder(toPath(folder));
    view.setKeepInCatalogue(settings.value(keepKey, false).toBool());
}

void storeSettings(const ZARVView& view, QSettings& settings) {
    settings.setValue(geometryKey, view.saveGeometry());
    settings.setValue(folderKey, fromPath(view.workingFolder()));
    settings.setValue(keepKey, view.keepInCatalogue());
    settings.sync();
}

int runProgram(const CommandLine& line, QSettings& settings) {
    auto record = std::make_unique<Computer>();
    record->initialize();
    int code = 0;
    if (auto view = ZARVView::open(ZARVView::kTitle, *record)) {
        restoreSettings(*view, settings);
        view->show();
        view->update();
        if (line.file)
            view->loadFile(*line.file);
        // The desktop may have ended the session while the load's box was open.
        if (!view->quitPosted())
            code = QApplication::exec();
        storeSettings(*view, settings);
    }
    record.reset();
    return code;
}

} // namespace zarv
