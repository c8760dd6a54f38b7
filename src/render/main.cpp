// zarv-render: the work of zarv-cfg that needs Qt, run as a program of its own so that zarv-cfg
// itself never loads Qt. One command per document; each takes a JSON request on standard input
// and writes the document on standard output (see tools/RenderRequest.h).

#include "platform/InvoiceDocument.h"
#include "platform/Printing.h"
#include "platform/Text.h"
#include "tools/InvoiceRequest.h"
#include "tools/RenderRequest.h"

#include "Identity.h"

#include <CLI/CLI.hpp>
#include <QFontDatabase>
#include <QGuiApplication>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <string>

namespace zarv::tools::render {
namespace {

// Far beyond the request of any configuration; a stream that does not end is refused.
constexpr std::size_t kMaxRequestBytes = 512 * 1024 * 1024;

std::string toModel(const nlohmann::json& text) {
    return fromQt(QString::fromStdString(text.get<std::string>()));
}

Result<QByteArray> quotationPdf(const nlohmann::json& request) {
    DocumentInfo info{toModel(request.at(kTitle)), toModel(request.at(kAuthor))};
    if (const auto customer = request.find(kCustomer); customer != request.end())
        info.customer = toModel(*customer);
    ReportLines lines;
    for (const nlohmann::json& line : request.at(kLines))
        lines.push_back(toModel(line));
    KeptRuns kept;
    if (const auto keep = request.find(kKeep); keep != request.end())
        for (const nlohmann::json& run : *keep)
            kept.push_back({run.at(0).get<std::size_t>(), run.at(1).get<std::size_t>()});
    return renderPdf(lines, info, kept);
}

Result<QByteArray> invoicePdf(const nlohmann::json& request) {
    return renderInvoicePdf(invoiceFromRequest(request));
}

/// One kind of document: the request it reads, the bytes it writes.
struct Command {
    std::string_view name;
    const char* description;
    Result<QByteArray> (*render)(const nlohmann::json& request);
};

// Later documents are one more line here.
const Command kCommands[] = {
    {kQuotationPdf, "Quotation lines as a PDF, laid out as the printer gets them.", quotationPdf},
    {kInvoicePdf, "An invoice as a PDF.", invoicePdf},
};

// Laying text out needs Qt's font machinery, which lives in a GUI application; the helper
// needs no display, so it runs one on the offscreen platform.
class OffscreenGui final {
public:
    OffscreenGui() {
        qInstallMessageHandler(quiet);
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        // Every document lays text out; reading the system's fonts is the longest part of that.
        (void)QFontDatabase::families();
    }
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    // The application takes the options it knows out of these.
    char name_[12] = "zarv-render";
    char option_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {name_, option_, platform_, nullptr};
    int argc_ = 3;
    // Qt's notes about the session it sets up are no business of the user.
    static void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "zarv-render: %s\n", qPrintable(message));
    }

    std::unique_ptr<QGuiApplication> app_;
};

int fail(const std::string& reason) {
    std::fprintf(stderr, "zarv-render: %s\n", reason.c_str());
    return 2;
}

int serve(const Command& command) {
    // Qt's start and the font database take most of the helper's time and need nothing from
    // the request, so they run while zarv-cfg still prepares it.
    const OffscreenGui gui;
    std::string input;
    char chunk[64 * 1024];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;) {
        if (input.size() + got > kMaxRequestBytes)
            return fail("the request is too large");
        input.append(chunk, got);
    }
    if (std::ferror(stdin))
        return fail(std::string("cannot read the request: ") + std::strerror(errno));
    Result<QByteArray> document = Failed{"the request is empty"};
    try {
        Request request(nlohmann::json::parse(input));
        document = command.render(*request);
    } catch (const nlohmann::json::exception& error) {
        return fail(std::string("the request is not valid: ") + error.what());
    }
    if (!document.ok())
        return fail(document.reason().text);
    const auto size = static_cast<std::size_t>(document->size());
    if (std::fwrite(document->constData(), 1, size, stdout) != size || std::fflush(stdout) != 0)
        return fail(std::string("cannot write the document: ") + std::strerror(errno));
    // The document is out and zarv-cfg waits for the exit: Qt's teardown of its fonts and
    // plugins would only keep it waiting, and the system frees all of it at once.
    std::_Exit(0);
}

} // namespace
} // namespace zarv::tools::render

int main(int argc, char** argv) try {
    using namespace zarv::tools::render;
    CLI::App app("Lays out Quorvane documents for zarv-cfg: reads a JSON request on standard "
                 "input and writes the document on standard output.",
                 "zarv-render");
    app.require_subcommand(1);
    app.set_version_flag("--version", "zarv-render " + std::string(zarv::kVersion));
    const Command* chosen = nullptr;
    for (const Command& command : kCommands)
        app.add_subcommand(std::string(command.name), command.description)
            ->callback([&chosen, &command] { chosen = &command; });
    if (argc > 1 && argv[1][0] != '-' &&
        std::none_of(std::begin(kCommands), std::end(kCommands),
                     [&](const Command& c) { return c.name == argv[1]; }))
        return fail(std::string("unknown command ") + argv[1]);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& asked) {
        return app.exit(asked);
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }
    return serve(*chosen);
} catch (const std::bad_alloc&) {
    // Nothing was written to standard output: the document goes out whole or not at all.
    std::fputs("zarv-render: there is not enough memory to lay out the document\n", stderr);
    return 2;
}
