#include "tools/InvoiceCommands.h"

#include "model/Computer.h"
#include "model/Invoice.h"
#include "persist/ConfigFile.h"
#include "persist/Customers.h"
#include "persist/InvoiceRegister.h"
#include "persist/SafeFile.h"
#include "tools/Companion.h"
#include "tools/InvoiceRequest.h"
#include "tools/Io.h"
#include "tools/RenderRequest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <span>

namespace zarv::tools {
namespace {

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "";
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool isIsoDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char end = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &end) != 3)
        return false;
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                       std::chrono::day{d}}
        .ok();
}

/// The UTF-8 text with its control characters in caret notation, for a terminal.
std::string shownOnTerminal(const std::string& utf8, bool terminal) {
    if (!terminal)
        return utf8;
    std::string shown;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (c < 0x20 || c == 0x7F) {
            shown += '^';
            shown += static_cast<char>(c ^ 0x40);
        } else if (c == 0xC2 && next >= 0x80 && next < 0xA0) {
            // A C1 control, U+0080 to U+009F.
            shown += "M-^";
            shown += static_cast<char>((next - 0x80) ^ 0x40);
            ++i;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

/// Characters a terminal gives the UTF-8 text (one per code point).
std::size_t columns(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

/// The PDF of `invoice`, laid out by the helper program.
Result<std::string> renderInvoice(const Invoice& invoice, const std::filesystem::path& renderer) {
    // Laying text out needs Qt, which zarv-cfg leaves to its helper.
    const Result<std::filesystem::path> program =
        renderer.empty() ? findCompanion(render::kProgram, runningFolder())
                         : Result<std::filesystem::path>(renderer);
    if (!program.ok())
        return Failed{program.reason()};
    return runProgram(*program, {std::string(render::kInvoicePdf)},
                      render::invoiceRequest(invoice).dump());
}

Done writePdfFile(const std::filesystem::path& out, const std::string& pdf) {
    return writeFileSafely(
        out, std::span(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size()));
}

int trouble(Streams& streams, const std::string& reason) {
    streams.err << "zarv-cfg: " << reason << '\n';
    return kExitTrouble;
}

std::filesystem::path registerOr(const std::filesystem::path& given) {
    return given.empty() ? defaultRegisterPath() : given;
}

} // namespace

std::filesystem::path defaultRegisterPath() {
    // Where QStandardPaths::AppDataLocation puts the program's data on Linux.
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path folder;
    if (data != nullptr && std::filesystem::path(data).is_absolute()) {
        folder = data;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home != nullptr ? home : "") / ".local" / "share";
    }
    return folder / "Velmoria" / "Quorvane" / "invoices.sqlite";
}

int invoicesCommand(const std::filesystem::path& registerPath, bool json, Streams& streams) {
    auto opened = InvoiceRegister::open(registerOr(registerPath), false);
    if (!opened.ok())
        return trouble(streams, opened.reason());
    const auto invoices = opened->list();
    if (!invoices.ok())
        return trouble(streams, invoices.reason());
    if (json) {
        nlohmann::json all = nlohmann::json::array();
        for (const RegisteredInvoice& i : *invoices)
            all.push_back({{"number", i.number},
                           {"date", i.date},
                           {"customer", i.customer},
                           {"total_cents", i.totalCents},
                           {"file", i.file},
                           {"issued", i.issued}});
        // Texts a dealer typed need not be valid UTF-8; JSON gets them readable anyway.
        streams.out << all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return kExitOk;
    }
    using Row = std::array<std::string, 6>;
    std::vector<Row> rows{{"Number", "Date", "Customer", "Total", "File", "Issued"}};
    for (const RegisteredInvoice& i : *invoices)
        rows.push_back({invoiceNumberText(i.number), shownOnTerminal(i.date, streams.terminal),
                        shownOnTerminal(i.customer, streams.terminal), formatMoney(i.totalCents, 0),
                        shownOnTerminal(i.file, streams.terminal), i.issued});
    std::array<std::size_t, 6> widths{};
    for (const Row& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], columns(row[c]));
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - columns(row[c]), ' ');
            // Numbers and amounts line up on the right.
            const bool right = c == 0 || c == 3;
            line += right ? pad + row[c] : row[c] + (c + 1 < row.size() ? pad : "");
            if (c + 1 < row.size())
                line += "  ";
        }
        streams.out << line << '\n';
    }
    return kExitOk;
}

int invoiceCommand(const std::filesystem::path& config, const std::filesystem::path& out,
                   const InvoiceOptions& options, Streams& streams,
                   const std::filesystem::path& renderer) {
    if (options.noRegister && !options.number)
        return trouble(streams, "--no-register needs --number N, the number the copy shows");
    if (options.number && !options.noRegister)
        return trouble(streams, "--number is for a copy outside the register; add --no-register "
                                "(the register gives the next number itself)");
    if (options.number && *options.number < 1)
        return trouble(streams, "--number must be 1 or more");
    if (!options.noRegister && out == kStandardStream)
        return trouble(streams, "a registered invoice is kept as a file; name OUT.PDF");
    const std::string date = options.date.empty() ? today() : options.date;
    if (!isIsoDate(date))
        return trouble(streams, "--date " + date + " is no date of the form YYYY-MM-DD");

    auto loaded = loadForCommand(config, streams);
    if (!loaded)
        return loaded.reason();
    const Computer& record = **loaded;
    const std::string customer =
        options.customer.empty() ? billedCustomer(record) : options.customer;
    if (customer.empty())
        return trouble(streams, "the configuration names no customer; give --customer NAME");
    InvoiceDetails details{options.number.value_or(0), date, customer, options.address,
                           options.terms};

    if (options.noRegister) {
        const Result<std::string> pdf = renderInvoice(invoiceOf(record, details), renderer);
        if (!pdf.ok())
            return trouble(streams, "cannot write " + out.string() + ": " + pdf.reason());
        return writeOutput(out.string(), *pdf, streams, "a PDF");
    }

    auto opened = InvoiceRegister::open(registerOr(options.registerPath));
    if (!opened.ok())
        return trouble(streams, opened.reason() + " No invoice was made.");
    auto entry = registerEntry(record, details);
    if (!entry.ok())
        return trouble(streams, entry.reason());
    const auto issued = opened->issue(
        std::move(*entry), [&](std::int64_t) { return out.string(); },
        [&](std::int64_t number) -> Done {
            details.number = number;
            const Result<std::string> pdf = renderInvoice(invoiceOf(record, details), renderer);
            if (!pdf.ok())
                return Failed{"cannot write " + out.string() + ": " + pdf.reason()};
            return writePdfFile(out, *pdf);
        },
        [&](std::int64_t) {
            std::error_code ignored;
            std::filesystem::remove(out, ignored);
        });
    if (!issued.ok())
        return trouble(streams, issued.reason() + "; no invoice number was used");
    // The customer is kept for later invoices; the invoice made does not depend on it.
    if (const auto kept =
            keepInvoicedCustomer(registerOr(options.registerPath), customer, options.address);
        !kept.ok())
        streams.err << "zarv-cfg: the customer was not kept for later invoices: " << kept.reason()
                    << '\n';
    streams.out << "Invoice No. " << invoiceNumberText(*issued) << ": " << out.string() << '\n';
    return kExitOk;
}

int reprintCommand(std::int64_t number, const std::filesystem::path& out,
                   const std::filesystem::path& registerPath, Streams& streams,
                   const std::filesystem::path& renderer) {
    const std::filesystem::path path = registerOr(registerPath);
    auto opened = InvoiceRegister::open(path, false);
    if (!opened.ok())
        return trouble(streams, opened.reason());
    const auto found = opened->find(number);
    if (!found.ok())
        return trouble(streams, found.reason());
    if (!found->has_value())
        return trouble(streams,
                       "there is no invoice " + invoiceNumberText(number) + " in " + path.string());
    const RegisteredInvoice& stored = **found;
    const auto record = decodeConfiguration(stored.configuration);
    if (!record.ok())
        return trouble(streams, "the configuration kept with invoice " + invoiceNumberText(number) +
                                    " cannot be read: " + briefly(record.reason()));
    const InvoiceDetails details{stored.number, stored.date, stored.customer, stored.address,
                                 stored.terms};
    const Result<std::string> pdf = renderInvoice(invoiceOf(**record, details), renderer);
    if (!pdf.ok())
        return trouble(streams, "cannot write " + out.string() + ": " + pdf.reason());
    return writeOutput(out.string(), *pdf, streams, "a PDF");
}

void addInvoiceCommands(Tool& tool, std::filesystem::path renderer) {
    constexpr const char* registerHelp =
        "invoice register to use (default: Quorvane's own, $XDG_DATA_HOME/Velmoria/"
        "Quorvane/invoices.sqlite)";
    {
        auto path = std::make_shared<std::string>();
        auto json = std::make_shared<bool>(false);
        CLI::App& c = tool.addCommand(
            "invoices",
            "List the invoice register: number, date, customer, total, file and when each "
            "invoice was issued.",
            [path, json](Streams& s) { return invoicesCommand(*path, *json, s); });
        c.add_option("--register", *path, registerHelp);
        c.add_flag("--json", *json,
                   "print an array of objects with the keys number, date, customer, "
                   "total_cents, file and issued");
    }
    {
        auto config = std::make_shared<std::string>();
        auto out = std::make_shared<std::string>();
        auto options = std::make_shared<InvoiceOptions>();
        auto registerPath = std::make_shared<std::string>();
        auto number = std::make_shared<std::int64_t>(0);
        auto numberGiven = std::make_shared<CLI::Option*>(nullptr);
        CLI::App& c = tool.addCommand(
            "invoice",
            "Make the invoice of the configuration as a PDF, numbered and kept in the invoice "
            "register, as \"To Invoice\" does.",
            [=](Streams& s) {
                InvoiceOptions given = *options;
                given.registerPath = *registerPath;
                if ((*numberGiven)->count() > 0)
                    given.number = *number;
                return invoiceCommand(*config, *out, given, s, renderer);
            });
        c.add_option("FILE.CFG", *config, kConfigHelp)->required();
        c.add_option("OUT.PDF", *out,
                     "PDF file to write (replaced if it exists); - for standard output with "
                     "--no-register")
            ->required();
        c.add_option("--customer", options->customer,
                     "customer to bill (default: the configuration's customer)");
        c.add_option("--date", options->date, "invoice date, YYYY-MM-DD (default: today)");
        c.add_option("--address", options->address, "billing address; lines apart by line feeds");
        c.add_option("--terms", options->terms, "payment terms, for example \"Net 30\"");
        c.add_option("--register", *registerPath, registerHelp);
        *numberGiven =
            c.add_option("--number", *number, "number of a copy or proof made with --no-register");
        c.add_flag("--no-register", options->noRegister,
                   "make the document without taking a number or writing to the register");
    }
    {
        auto number = std::make_shared<std::int64_t>(0);
        auto out = std::make_shared<std::string>();
        auto registerPath = std::make_shared<std::string>();
        CLI::App& c = tool.addCommand(
            "reprint", "Make a registered invoice again from the configuration kept with it.",
            [=](Streams& s) { return reprintCommand(*number, *out, *registerPath, s, renderer); });
        c.add_option("N", *number, "invoice number")->required();
        c.add_option("OUT.PDF", *out,
                     "PDF file to write (replaced if it exists), - for standard output")
            ->required();
        c.add_option("--register", *registerPath, registerHelp);
    }
}

} // namespace zarv::tools
