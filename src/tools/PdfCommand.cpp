#include "tools/PdfCommand.h"

#include "model/Computer.h"
#include "platform/Printing.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <ostream>

namespace zarv::tools {
namespace {

// Laying text out needs Qt's font machinery, which lives in a GUI application; the tool needs
// no display, so it runs one on the offscreen platform for the length of the command.
class OffscreenGui final {
public:
    OffscreenGui() {
        if (QCoreApplication::instance() != nullptr)
            return;
        // Qt's notes about the session it sets up are no business of the tool's user.
        previous_ = qInstallMessageHandler(quiet);
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    ~OffscreenGui() {
        if (!app_)
            return;
        app_.reset();
        qInstallMessageHandler(previous_);
    }
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    // The application takes the options it knows out of these, so each run gets its own.
    char name_[9] = "zarv-cfg";
    char option_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {name_, option_, platform_, nullptr};
    int argc_ = 3;
    static void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "zarv-cfg: %s\n", qPrintable(message));
    }

    QtMessageHandler previous_ = nullptr;
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace

int pdfCommand(const std::filesystem::path& config, const std::filesystem::path& pdf,
               Streams& streams) {
    Loaded loaded = loadForCommand(config, streams);
    if (!loaded.record)
        return loaded.exitCode;
    const ReportLines lines = loaded.record->quotation();

    const OffscreenGui gui;
    const Done written = writePdf(pdf, lines, quotationInfo(*loaded.record));
    if (written.ok())
        return kExitOk;
    streams.err << "zarv-cfg: cannot write " << pdf.string() << ": " << written.reason() << '\n';
    return kExitTrouble;
}

void addPdfCommand(Tool& tool) {
    auto config = std::make_shared<std::string>();
    auto pdf = std::make_shared<std::string>();
    CLI::App& c = tool.addCommand(
        "pdf",
        "Write the quotation as the printer gets it (five lines per inch, a new page when the "
        "next line would pass the page) into a PDF file.",
        [config, pdf](Streams& s) { return pdfCommand(*config, *pdf, s); });
    c.add_option("FILE.CFG", *config, "configuration file")->required();
    c.add_option("OUT.PDF", *pdf, "PDF file to write")->required();
}

} // namespace zarv::tools
