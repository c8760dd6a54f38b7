#include "app/Program.h"
#include "app/RegisterPlace.h"
#include "platform/SessionLanguage.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>

namespace {

int answer(const zarv::CommandLine& line) {
    std::fputs(line.text.c_str(), *line.exitCode == 0 ? stdout : stderr);
    return *line.exitCode;
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    // Help and version are answered on a terminal without a display too.
    if (zarv::asksForHelpOrVersion(argumentsOf(argc, argv))) {
        const QCoreApplication app(argc, argv);
        zarv::nameApplication();
        zarv::SessionLanguage language;
        zarv::installTranslations(language);
        // Qt's own options are only known to the full application below.
        const zarv::CommandLine line = zarv::readCommandLine(QCoreApplication::arguments());
        if (line.exitCode == 0)
            return answer(line);
    }
    // Without a display Qt would abort with its plugin message.
    if (!zarv::hasDisplay(argumentsOf(argc, argv))) {
        const QCoreApplication app(argc, argv);
        zarv::nameApplication();
        zarv::SessionLanguage language;
        zarv::installTranslations(language);
        std::fputs(zarv::noDisplayMessage().toLocal8Bit().constData(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    zarv::setUpApplication(zarv::IconTiming::AfterFirstPaint);
    zarv::SessionLanguage language;
    zarv::installTranslations(language);
    const zarv::CommandLine line = zarv::readCommandLine(QApplication::arguments());
    if (line.exitCode)
        return answer(line);
    QSettings settings = zarv::programSettings();
    return zarv::runProgram(line, settings);
}
