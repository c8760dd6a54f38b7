/*
 * Implements the commands around the invoice register: making, crediting, reprinting and listing
 * documents, and creating, backing up, checking, restoring and copying the register. Failures are
 * said through trouble, whose exit code the command returns; helpers hand back either their
 * product or that code. Commands that make a document start the render helper early, so that it
 * loads while the register is read. Issuing and crediting go through InvoiceService, which chooses
 * the number and calls back for the PDF; listing, reprinting, backup and check use the register
 * store directly. The last functions bind it all to the argument parser.
 */
#include "tools/InvoiceCommands.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "model/Invoice.h"
#include "model/ShopInvoice.h"
#include "persist/ConfigFile.h"
#include "persist/Customers.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterCopy.h"
#include "persist/RegisterListing.h"
#include "persist/RegisterMemory.h"
#include "persist/RegisterTables.h"
#include "persist/SafeFile.h"
#include "persist/Sha256.h"
#include "tools/CatalogueCommands.h"
#include "tools/Companion.h"
#include "tools/InvoiceRequest.h"
#include "tools/Io.h"
#include "tools/JsonText.h"
#include "tools/Messages.h"
#include "tools/RenderRequest.h"
#include "tools/ShopCommands.h"
#include "tools/TerminalText.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>

namespace zarv::tools {
namespace {

bool isIsoDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char end = 0;
    // sscanf must answer 3, not 4: the extra %c takes whatever is left after the day. "2024-01-1x"
    // has the right length and dashes, but its x makes a fourth conversion and the text is
    // refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &end) != 3)
        return false;
    // ok() knows the calendar: 2024-02-29 passes, 2023-02-29 and 2024-04-31 do not.
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                       std::chrono::day{d}}
        .ok();
}

/// The PDF of `invoice`, laid out by the helper program, whole.
Result<std::string> renderInvoice(const Invoice& invoice, DocumentHelper& helper) {
    // The number of rows sets the helper's time limit. A creditNumber other than 0 marks a credit
    // note, and the name chosen here appears in the messages of wholePdf.
    return helper.render(render::invoiceRequest(invoice).dump(), invoice.rows.size(),
                         invoice.creditNumber != 0 ? "credit note" : "invoice");
}

// Begins with a space because it is appended to the reason of a register that was not found.
constexpr const char* kHowToMake =
    " Make one with 'zarv-cfg register init', or restore a backup with 'zarv-cfg register "
    "restore BACKUP'.";

/// The service on the register, for issuing; or the exit code, its reason said.
Result<InvoiceService, int> openForIssue(const std::filesystem::path& given, Streams& streams,
                                         const char* nothingMade) {
    // Each failure in this function ends with nothingMade, so the user learns in every case that
    // no document came of it. Callers return the code and say nothing more.
    const auto path = registerOr(given);
    if (!path.ok())
        return Failed{trouble(streams, path.reason().plus(std::string(" ") + said(nothingMade)))};
    // The memory is this machine's own record of the highest numbers it has seen in a register,
    // the one highestKnown consults. Without a path for it nothing is issued.
    const auto memory = defaultMemoryPath();
    if (!memory.ok())
        return Failed{trouble(streams, memory.reason().plus(std::string(" ") + said(nothingMade)))};
    InvoiceService::Options options;
    options.memory = *memory;
    auto opened = InvoiceService::open(*path, options);
    if (!opened.ok()) {
        // The advice to make a register is given only when there is none. After another failure it
        // could lead to a second register beside numbers already in use.
        const OpenFailure& why = opened.reason();
        return Failed{trouble(
            streams, why.reason.plus((why.kind == OpenFailure::Kind::NoRegister ? said(kHowToMake)
                                                                                : std::string()) +
                                     " " + said(nothingMade)))};
    }
    return std::move(*opened);
}

/// The register itself, for reading.
Result<std::unique_ptr<RegisterStore>, int> openForReading(const std::filesystem::path& given,
                                                           Streams& streams) {
    const auto path = registerOr(given);
    if (!path.ok())
        return Failed{trouble(streams, path.reason())};
    // Needs no memory file, unlike openForIssue, as no number is taken through what it returns.
    auto opened = openRegisterStore(*path);
    if (!opened.ok()) {
        const OpenFailure& why = opened.reason();
        return Failed{trouble(streams, why.reason.plus(why.kind == OpenFailure::Kind::NoRegister
                                                           ? said(kHowToMake)
                                                           : std::string()))};
    }
    return std::move(*opened);
}

/// Says what was issued; when standard output cannot take it, standard error does, for the
/// document is issued either way and a script that retried would bill twice.
int reportIssued(Streams& streams, const std::string& what, const std::string& warning) {
    // On standard error, so that standard output carries nothing but the line saying what was
    // issued.
    if (!warning.empty())
        streams.err << "zarv-cfg: " << warning << '\n';
    streams.out << what << '\n';
    // The flush brings out a full disk or a closed pipe now, while the line can still be said
    // elsewhere.
    if (!streams.out.flush()) {
        streams.err << "zarv-cfg: " << what << said(" (standard output could not take this line)")
                    << '\n';
        // Noted in the streams, since the exit code below remains that of a success.
        streams.outputLost = true;
    }
    return kExitOk;
}

/// Says how an issue went.
int reportOutcome(const Result<Issued, IssueFailure>& issued, Series series, Streams& streams,
                  const char* title, const char* nothingMade) {
    if (!issued.ok()) {
        const IssueFailure& why = issued.reason();
        if (why.kind == IssueFailure::Kind::FileExists)
            return trouble(
                streams, why.reason.plus(said(" Give --force to replace it; no number was used.")));
        // This reason stands alone: the other endings claim that no number was used, which cannot
        // be said here.
        if (why.kind == IssueFailure::Kind::Unknown)
            return trouble(streams, why.reason);
        return trouble(streams, why.reason.plus(std::string(" ") + said(nothingMade) +
                                                said(" No number was used.")));
    }
    // Invoices and credit notes are numbered separately, so the same number can occur in both; the
    // CN tells them apart, as in CN000004.
    const std::string number = series == Series::Invoice ? invoiceNumberText(issued->number)
                                                         : "CN" + invoiceNumberText(issued->number);
    return reportIssued(streams, said(title, {number, issued->file.string()}), issued->warning);
}

} // namespace

namespace {

/// Lists the documents missing or changed since issue; kExitDamaged when there is one.
int checkDocuments(const std::vector<RegisteredInvoice>& all, Streams& streams) {
    int bad = 0;
    for (const RegisteredInvoice& d : all) {
        std::ifstream in(d.file, std::ios::binary);
        // The whole file is read, as the hash is taken over all of its bytes.
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string problem;
        // The iterators work on the buffer and leave the stream's state alone, so !in says that
        // the file could not be opened; an empty file is left to the hash comparison. This test
        // comes first, so that a document without a hash is still reported when its file is gone.
        if (!in && bytes.empty())
            problem = said("missing");
        else if (d.sha256.empty())
            continue; // issued before documents were known by their hash
        else if (sha256Hex(bytes) != d.sha256)
            problem = said("changed since issue");
        if (problem.empty())
            continue;
        ++bad;
        streams.out << documentNumberText(d) << "  " << problem << "  "
                    << shownOnTerminal(d.file, streams.terminal) << '\n';
    }
    if (bad == 0)
        streams.out << said("Every document is in place as it was issued.") << '\n';
    // One bad document is enough for kExitDamaged, so a script can go by the exit code alone.
    return bad == 0 ? kExitOk : kExitDamaged;
}

nlohmann::json documentJson(const RegisteredInvoice& d) {
    // The total stays in whole cents, which spares the reader of the JSON any rounding.
    nlohmann::json entry{{"number", d.number},     {"date", d.date},
                         {"customer", d.customer}, {"total_cents", d.totalCents},
                         {"file", d.file},         {"issued", d.issued},
                         {"sha256", d.sha256},     {"status", documentStatus(d)}};
    // The keys depend on the kind: credited_by is there for each invoice, while number_text,
    // credits and reason belong to credit notes.
    if (d.series == Series::Invoice) {
        entry["kind"] = "invoice";
        // A creditedBy of 0 means not credited, and becomes null instead of CN000000.
        entry["credited_by"] = d.creditedBy != 0
                                   ? nlohmann::json("CN" + invoiceNumberText(d.creditedBy))
                                   : nlohmann::json(nullptr);
    } else {
        entry["kind"] = "credit note";
        entry["number_text"] = "CN" + invoiceNumberText(d.number);
        entry["credits"] = d.credits;
        entry["reason"] = d.reason;
    }
    return entry;
}

/// The register as a table, numbers and amounts on the right.
std::string documentTable(const std::vector<RegisteredInvoice>& all, bool terminal) {
    // The headings are the first row, so tableText sizes them together with the cells.
    std::vector<std::vector<std::string>> rows{{said("Number"), said("Date"), said("Customer"),
                                                said("Total"), said("Status"), said("File"),
                                                said("Issued")}};
    // A status is completed by its counterpart: an invoice with creditedBy 4 ends in "by
    // CN000004", and a credit note whose credits is 12 ends in "of" and that invoice's number.
    for (const RegisteredInvoice& d : all)
        rows.push_back({documentNumberText(d), shownOnTerminal(d.date, terminal),
                        shownOnTerminal(d.customer, terminal), formatMoney(d.totalCents, 0),
                        said(documentStatus(d)) +
                            (d.creditedBy != 0 ? said(" by CN%1", {invoiceNumberText(d.creditedBy)})
                             : d.credits != 0  ? said(" of %1", {invoiceNumberText(d.credits)})
                                               : std::string()),
                        shownOnTerminal(d.file, terminal), d.issued});
    // One flag for each column, true for those set to the right, here Number and Total. A new
    // column needs a heading, a cell and a flag, all in the same place.
    return tableText(rows, {true, false, false, true, false, false, false});
}

} // namespace

int invoicesCommand(const std::filesystem::path& registerPath, Listing listing, Streams& streams) {
    auto opened = openForReading(registerPath, streams);
    if (!opened.ok())
        return opened.reason();
    // The documents are gathered before a line is written, so a register that fails midway leaves
    // no partial list that could pass for a full one.
    const auto documents = allDocuments(**opened);
    if (!documents.ok())
        return trouble(streams, documents.reason());
    const std::vector<RegisteredInvoice>& all = *documents;
    // Without a default, a compiler can warn of a Listing that is not handled. Table leaves the
    // switch for the code below it.
    switch (listing) {
    case Listing::Check:
        return checkDocuments(all, streams);
    case Listing::Json: {
        nlohmann::json list = nlohmann::json::array();
        for (const RegisteredInvoice& d : all)
            list.push_back(documentJson(d));
        streams.out << jsonText(list) << '\n';
        return kExitOk;
    }
    case Listing::Csv:
        streams.out << registerCsv(all);
        return kExitOk;
    case Listing::Table:
        break;
    }
    streams.out << documentTable(all, streams.terminal);
    return kExitOk;
}

namespace {

/// The exit code of options that do not go together, said; none when they do.
std::optional<int> refusedInvoiceOptions(const InvoiceOptions& options,
                                         const std::filesystem::path& out, Streams& streams) {
    // This test and the next pair the options: past both, number is set exactly when noRegister
    // is. invoiceCommand builds on that when it stores 0 for a number that the register has yet to
    // give.
    if (options.noRegister && !options.number)
        return trouble(streams, said("--no-register needs --number N, the number the copy shows"));
    if (options.number && !options.noRegister)
        return trouble(streams, "--number is for a copy outside the register; add --no-register "
                                "(the register gives the next number itself)");
    // A number of 0 would later pass for none at all, so it is refused here with the others out of
    // range.
    if (options.number && (*options.number < 1 || *options.number > kMaxInvoiceNumber))
        return trouble(streams, "--number must be from 1 to " + std::to_string(kMaxInvoiceNumber));
    // The register keeps the path of each document, and standard output has none.
    if (!options.noRegister && out == kStandardStream)
        return trouble(streams, said("a registered invoice is kept as a file; name OUT.PDF"));
    return std::nullopt;
}

constexpr const char* kInvoiceNotMade = "No invoice was made.";

/// The exit code of the first thing the register asks about `entry` that the options do not
/// answer, said with the option that would; none when every one is answered.
std::optional<int> unansweredConcern(InvoiceService& service, const RegisteredInvoice& entry,
                                     const std::string& now, const InvoiceOptions& options,
                                     Streams& streams) {
    // The service decides what is worth asking; this function only matches its questions with the
    // options given.
    const auto concerns = service.concerns(entry, now);
    if (!concerns.ok())
        return trouble(streams, concerns.reason().plus(std::string(" ") + said(kInvoiceNotMade)));
    for (const Concern& concern : *concerns) {
        // Each option answers just the concern it is about, and only one of the kind Ask. A
        // concern of another kind stops the invoice whatever options are given.
        const bool allowed = concern.kind == Concern::Kind::Ask &&
                             ((concern.about == Concern::About::MadeBefore && options.again) ||
                              (concern.about == Concern::About::FarAhead && options.ahead));
        if (allowed)
            continue;
        // An empty text stands for a concern that no option names; its first character is then 0
        // and no advice is added.
        const char* flag = concern.about == Concern::About::MadeBefore ? " Give --again to make it."
                           : concern.about == Concern::About::FarAhead ? " Give --ahead to make it."
                                                                       : "";
        // Returns at the first open concern, so another one may come up on the next try.
        return trouble(streams, concern.text + (*flag != 0 ? said(flag) : std::string()) + " " +
                                    said(kInvoiceNotMade));
    }
    return std::nullopt;
}

/// Issues `invoice` under the register's next number as the file `out`, and keeps its customer
/// for later invoices.
int issueInvoice(InvoiceService& service, RegisteredInvoice entry, Invoice& invoice,
                 const std::string& customer, const std::filesystem::path& out,
                 const InvoiceOptions& options, Streams& streams, DocumentHelper& helper) {
    DocumentRequest request;
    // Taken while details.number is still 0, as the number is not known before the service calls
    // render.
    entry.issuedAs = issuedAsText(invoice);
    request.entry = std::move(entry);
    // Made absolute because the register outlives this run: checkDocuments later opens the path
    // from whatever folder it is started in.
    const std::filesystem::path file = std::filesystem::absolute(out);
    // The number is ignored, since the user has named the file before it was known.
    request.fileFor = [file](std::int64_t) { return file; };
    request.mayReplace = [&options](const std::filesystem::path&) { return options.force; };
    // Called by the service with the number it has chosen. The number is set on the invoice first,
    // so that the PDF shows it, which is why `invoice` is not const. The references held here and
    // in mayReplace stay valid, as issue is called within this function.
    request.render = [&](std::int64_t number) -> Result<std::string> {
        invoice.details.number = number;
        return renderInvoice(invoice, helper);
    };
    const auto issued = service.issue(request);
    // The customer is kept for later invoices; the invoice made does not depend on it.
    if (issued.ok())
        if (const auto kept = keepInvoicedCustomer(service.store(), customer, options.address);
            !kept.ok())
            streams.err << "zarv-cfg: " << said("the customer was not kept for later invoices: ")
                        << terminalText(kept.reason(), streams.terminal) << '\n';
    return reportOutcome(issued, Series::Invoice, streams, "Invoice No. %1: %2", kInvoiceNotMade);
}

/// The shop's details, their taxes set on `record`: read from the register `service`
/// has open, or, for a proof, wherever `options` say.
Result<ShopDetails> invoicingShop(InvoiceService* service, Computer& record,
                                  const InvoiceOptions& options) {
    // A null service means a proof, which has no register open.
    if (!service)
        return taxesOf(record, {options.registerPath, options.province});
    auto read = service->store().shopDetails();
    if (!read.ok())
        return read;
    // The details are moved out of the result, as they are not needed here again.
    return taxesOf(record, std::move(*read), options.province);
}

} // namespace

int invoiceCommand(const std::filesystem::path& config, const std::filesystem::path& out,
                   const InvoiceOptions& options, Streams& streams,
                   const std::filesystem::path& renderer) {
    // Tested before the helper is started or a file read, so a mistake in the options costs
    // nothing.
    if (const auto refused = refusedInvoiceOptions(options, out, streams))
        return *refused;
    // Taken once, so that the default date and the later question about concerns agree even when
    // midnight passes in between.
    const std::string now = localDate();
    const std::string date = options.date.empty() ? now : options.date;
    if (!isIsoDate(date))
        return trouble(streams, said("--date %1 is no date of the form YYYY-MM-DD", {date}));
    // Its start runs while the register is opened and the invoice made.
    DocumentHelper helper(renderer, render::kInvoicePdf);

    // From here on each early return destroys the helper, which stops the process started ahead
    // and waits for it.
    auto loaded = loadForCommand(config, streams);
    if (!loaded)
        return loaded.reason();
    Computer& record = **loaded;
    // Told before a register is opened or a number taken.
    if (const Result<Cents> total = record.totalCents(); !total)
        return trouble(streams, total.reason()
                                    .after(pathText(config) + ": ")
                                    .plus(std::string(" ") + said(kInvoiceNotMade)));
    constexpr const char* kNotMade = kInvoiceNotMade;
    // A registered invoice needs its register before anything else is asked of the shop.
    std::optional<InvoiceService> service;
    // The service stays empty for a proof. The code after the proof's return can therefore
    // dereference it without a test.
    if (!options.noRegister) {
        auto opened = openForIssue(options.registerPath, streams, kNotMade);
        if (!opened.ok())
            return opened.reason();
        service.emplace(std::move(*opened));
    }
    // Must come before shopInvoice and registerEntry, because it sets the taxes on the record that
    // both are given.
    const auto shop = invoicingShop(service ? &*service : nullptr, record, options);
    if (!shop.ok())
        return trouble(streams, shop.reason().plus(std::string(" ") + said(kNotMade)));
    // A customer given as an option goes before the one the configuration names. With neither, no
    // invoice can be addressed.
    const std::string customer =
        options.customer.empty() ? billedCustomer(record) : options.customer;
    if (customer.empty())
        return trouble(streams, said("the configuration names no customer; give --customer NAME"));
    // 0 holds the place of a number that the register has yet to give; issueInvoice fills it in.
    InvoiceDetails details{options.number.value_or(0), date, customer, options.address,
                           options.terms};
    // A configuration read from standard input has no file name, so an empty one is passed instead
    // of the stream's mark.
    const std::string reference = configurationReference(
        config == kStandardStream ? std::string() : config.filename().string(),
        codepage::toUtf8(record.date()));
    auto invoice = shopInvoice(record, details, *shop, reference,
                               options.noRegister ? InvoiceUse::Proof : InvoiceUse::Issued);
    if (!invoice.ok())
        return trouble(streams, invoice.reason().plus(said("; no invoice was made")));

    // A proof ends here: no number is taken, no concern is asked about and the customer is not
    // kept. Its PDF is rendered whole before writeOutput starts on the file.
    if (options.noRegister) {
        const Result<std::string> pdf = renderInvoice(*invoice, helper);
        if (!pdf.ok())
            return trouble(streams, pdf.reason().after(said("cannot write %1: ", {pathText(out)})));
        return writeOutput(out.string(), *pdf, streams, "a PDF");
    }

    auto entry = registerEntry(record, details);
    if (!entry.ok())
        return trouble(streams, entry.reason());
    // Asked once the entry exists, as the concerns are about that entry, and before issuing, so
    // that a refusal uses no number.
    if (const auto refused = unansweredConcern(*service, *entry, now, options, streams))
        return *refused;
    return issueInvoice(*service, std::move(*entry), *invoice, customer, out, options, streams,
                        helper);
}

int creditCommand(std::int64_t number, const std::filesystem::path& out,
                  const CreditOptions& options, Streams& streams,
                  const std::filesystem::path& renderer) {
    constexpr const char* kNotMade = "No credit note was made.";
    const std::string now = localDate();
    const std::string date = options.date.empty() ? now : options.date;
    if (!isIsoDate(date))
        return trouble(streams, said("--date %1 is no date of the form YYYY-MM-DD", {date}));
    if (out == kStandardStream)
        return trouble(streams, said("a credit note is kept as a file; name OUT.PDF"));
    // Started before the register is opened, as in invoiceCommand, so that the two waits overlap.
    DocumentHelper helper(renderer, render::kInvoicePdf);
    auto service = openForIssue(options.registerPath, streams, kNotMade);
    if (!service.ok())
        return service.reason();
    // Absolute for the same reason as in issueInvoice: the path is kept for later runs.
    const std::filesystem::path file = std::filesystem::absolute(out);
    // Unlike in issueInvoice, the render callback receives a finished document: the service makes
    // the note from the number, date and reason, so no configuration is loaded. The three
    // callbacks decide the file, whether it may be replaced, and the PDF.
    const auto issued = service->credit(
        number, date, options.reason, [file](std::int64_t) { return file; },
        [&options](const std::filesystem::path&) { return options.force; },
        [&helper](const Invoice& note) { return renderInvoice(note, helper); });
    return reportOutcome(issued, Series::CreditNote, streams, "Credit note %1: %2", kNotMade);
}

int reprintCommand(const std::string& which, const std::filesystem::path& out,
                   const std::filesystem::path& registerPath, Streams& streams,
                   const std::filesystem::path& renderer) {
    // Both letters must be of the same case. "Cn000004" is taken for an invoice number and then
    // refused for its letters.
    const bool credit = which.starts_with("CN") || which.starts_with("cn");
    const std::string digits = credit ? which.substr(2) : which;
    std::int64_t number = 0;
    // The order matters: stoll would throw on letters or on a number too large, so it runs last,
    // after the tests for digits and for at most 9 of them. "CN000004" leaves "000004" and gives
    // 4; "000" is refused because it is below 1.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos ||
        (number = std::stoll(digits)) < 1)
        return trouble(streams,
                       said("%1 is no invoice number (123) or credit note (CN000004)", {which}));
    DocumentHelper helper(renderer, render::kInvoicePdf);
    auto opened = openForReading(registerPath, streams);
    if (!opened.ok())
        return opened.reason();
    const Series series = credit ? Series::CreditNote : Series::Invoice;
    // There are three outcomes: the register could not be read, it holds no such document, or the
    // document was found. The first two get different messages.
    const auto found = (*opened)->find(series, number);
    if (!found.ok())
        return trouble(streams, found.reason());
    if (!found->has_value())
        return trouble(streams, said(credit ? "there is no credit note CN%1 in %2"
                                            : "there is no invoice %1 in %2",
                                     {invoiceNumberText(number), (*opened)->where()}));
    // Built from what the register holds, so the configuration file is not needed and changes to
    // it since do not show.
    const auto invoice = documentOf(**opened, **found);
    if (!invoice.ok())
        return trouble(streams, invoice.reason());
    const Result<std::string> pdf = renderInvoice(*invoice, helper);
    if (!pdf.ok())
        return trouble(streams, pdf.reason().after(said("cannot write %1: ", {pathText(out)})));
    // Only OUT.PDF is written; a reprint takes no number and is not entered in the register.
    return writeOutput(out.string(), *pdf, streams, "a PDF");
}

namespace {

int registerInit(const std::filesystem::path& given, std::int64_t first, Streams& streams) {
    const auto path = registerOr(given);
    if (!path.ok())
        return trouble(streams, path.reason());
    const auto memory = defaultMemoryPath();
    if (!memory.ok())
        return trouble(streams, memory.reason());
    // The range of `first` is checked where the option is declared; here it is passed on as it is.
    // With 1200 the register's first invoice is No. 1200.
    if (Done made = InvoiceService::create(*path, first, *memory); !made.ok())
        return trouble(streams, made.reason());
    streams.out << said("Invoice register %1 made; its first invoice is No. %2.",
                        {path->string(), invoiceNumberText(first)})
                << '\n';
    return kExitOk;
}

int registerBackup(const std::filesystem::path& given, const std::filesystem::path& dest,
                   Streams& streams) {
    auto opened = openForReading(given, streams);
    if (!opened.ok())
        return opened.reason();
    std::error_code error;
    // symlink_status does not follow links, so a link that leads nowhere also counts as something
    // in the way.
    if (std::filesystem::exists(std::filesystem::symlink_status(dest, error)))
        return trouble(streams, said("%1 already exists; it was left as it was", {dest.string()}));
    // In the same folder as the target, because a hard link cannot reach across file systems. For
    // backups/r.sqlite the temporary file is backups/.r.sqlite.new.
    const std::filesystem::path temporary = (dest.has_parent_path() ? dest.parent_path() : ".") /
                                            ("." + dest.filename().string() + ".new");
    if (Done copied = (*opened)->backupTo(temporary); !copied.ok()) {
        std::filesystem::remove(temporary, error);
        return trouble(streams, copied.reason());
    }
    // link fails when the target exists, where rename would replace it, so a file that has
    // appeared since the test above is kept. The backup's name comes into being only once the copy
    // is complete.
    if (::link(temporary.c_str(), dest.c_str()) != 0) {
        // Saved before the removal, which may change errno.
        const int why = errno;
        std::filesystem::remove(temporary, error);
        return trouble(streams, systemFailure(said("cannot write %1", {pathText(dest)}), why));
    }
    // The backup is by now a second name of the same file, so removing this one leaves it in
    // place.
    std::filesystem::remove(temporary, error);
    streams.out << said("Backup of %1: %2", {(*opened)->where(), dest.string()}) << '\n';
    return kExitOk;
}

int registerCheck(const std::filesystem::path& given, Streams& streams) {
    auto opened = openForReading(given, streams);
    if (!opened.ok())
        return opened.reason();
    const auto problems = (*opened)->check();
    if (!problems.ok())
        return trouble(streams, problems.reason());
    // A problem found goes to standard output, as it is the answer asked for; a check that could
    // not be carried out is said through trouble.
    for (const std::string& problem : *problems)
        streams.out << problem << '\n';
    // Documents entered but not finished are listed as well, and one of them is enough for
    // kExitDamaged even when the check found no problem.
    const auto left = (*opened)->pending();
    if (left.ok())
        for (const RegisteredInvoice& d : *left)
            streams.out << said("%1 is recorded but unfinished: %2",
                                {documentNumberText(d), d.file})
                        << '\n';
    if (problems->empty() && (!left.ok() || left->empty())) {
        streams.out << said("The invoice register %1 is whole.", {(*opened)->where()}) << '\n';
        return kExitOk;
    }
    return kExitDamaged;
}

int registerCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                 Streams& streams) {
    // Asked for outright, because registerOr also accepts an empty path: the other register
    // commands pass it one when --register is not given.
    if (from.empty() || to.empty())
        return trouble(streams, said("register copy needs --from SRC and --to DEST"));
    const auto source = registerOr(from);
    const auto target = registerOr(to);
    // When both are wrong, the source's reason is the one told.
    if (!source.ok() || !target.ok())
        return trouble(streams, source.ok() ? target.reason() : source.reason());
    const auto copied = copyRegister(*source, *target);
    if (!copied.ok())
        return trouble(streams, copied.reason());
    // The warning matters because both registers now go on from the same numbers: issuing from
    // each would give one number to two invoices.
    streams.out << said("Copied %1 invoices (total %2) and %3 credit notes (total %4) from %5 to "
                        "%6. Point every seat at the copy and issue from the original no more.",
                        {std::to_string(copied->invoices), formatMoney(copied->invoiceTotal, 0),
                         std::to_string(copied->creditNotes), formatMoney(copied->creditTotal, 0),
                         source->string(), target->string()})
                << '\n';
    return kExitOk;
}

/// The highest numbers known of the register `id`: what this machine remembers, and what the
/// register at `path` holds now.
std::pair<std::int64_t, std::int64_t> highestKnown(const RegisterMemory& memory,
                                                   const std::filesystem::path& path,
                                                   const std::string& id) {
    // 0 stands for nothing known; a backup is then not judged older than anything.
    std::int64_t known = 0, knownCredit = 0;
    if (const auto same = memory.byId(id)) {
        known = same->highestInvoice;
        knownCredit = same->highestCreditNote;
    }
    // A register that is missing or cannot be opened adds nothing and is no error here, since
    // replacing it may be the very purpose of the restore.
    if (auto current = InvoiceRegister::open(path); current.ok()) {
        const auto currentId = current->identity();
        const auto next = current->nextNumber(Series::Invoice);
        const auto cn = current->nextNumber(Series::CreditNote);
        // The numbers of another register say nothing about this one, so they count only when the
        // ids match.
        if (currentId.ok() && next.ok() && cn.ok() && currentId->id == id) {
            // nextNumber is one beyond the last number given: a next of 13 means that 12 is the
            // highest. The larger value is taken, as either source may be behind the other.
            known = std::max(known, *next - 1);
            knownCredit = std::max(knownCredit, *cn - 1);
        }
    }
    return {known, knownCredit};
}

/// What restoring a register whose last numbers are `restored` loses of one whose last are
/// `known`.
std::string restoreLoses(std::int64_t known, std::int64_t knownCredit, std::int64_t restored,
                         std::int64_t restoredCredit) {
    // Going back from 12 to 9 adds that invoices 10 to 12 would be missing, for the first one lost
    // is restored + 1. The clause on credit notes is added only when that series falls back as
    // well.
    return said("it goes back from Invoice No. %1 to %2",
                {invoiceNumberText(known), invoiceNumberText(restored)}) +
           (restored < known ? said(": invoices %1 to %2 would be missing from the register, and "
                                    "their numbers would be given again",
                                    {invoiceNumberText(restored + 1), invoiceNumberText(known)})
                             : "") +
           (restoredCredit < knownCredit ? said("; credit notes after CN%1 would be missing",
                                                {invoiceNumberText(restoredCredit)})
                                         : "");
}

/// Keeps the register now at `path` beside its backups, then puts `backup` in its place: a
/// restore loses nothing.
Done replaceRegister(InvoiceRegister& backup, const std::filesystem::path& path) {
    std::error_code error;
    // A failure here is not examined, as it shows when the copy below cannot be written.
    std::filesystem::create_directories(path.parent_path(), error);
    if (std::filesystem::exists(path, error)) {
        std::filesystem::create_directories(backupFolder(path), error);
        // The seconds since the epoch keep the names of two restores on the same day apart.
        const std::filesystem::path kept =
            backupFolder(path) / ("before-restore-" + localDate() + "-" +
                                  std::to_string(std::time(nullptr)) + ".sqlite");
        std::filesystem::copy_file(path, kept, error);
        // The register has not been touched up to here. If it cannot be kept, it is not replaced
        // either.
        if (error)
            return Failed{Failure(said("the register now at %1 cannot be kept at %2 (%3).",
                                       {path.string(), kept.string(), error.message()}))};
    }
    // Beside the register, so that the rename stays within one file system and swaps the files in
    // a single step: the path holds either the old register or the complete new one.
    const std::filesystem::path temporary =
        path.parent_path() / ("." + path.filename().string() + ".restore");
    // Clears away what an interrupted restore may have left; it is no error when there is nothing.
    std::filesystem::remove(temporary, error);
    Done copied = backup.backupTo(temporary);
    // rename replaces an existing file, which is wanted here, whereas registerBackup uses link to
    // avoid just that.
    if (copied.ok() && ::rename(temporary.c_str(), path.c_str()) != 0)
        copied = Failed{systemFailure(said("cannot write %1", {pathText(path)}), errno)};
    if (!copied.ok())
        std::filesystem::remove(temporary, error);
    return copied;
}

int registerRestore(const std::filesystem::path& given, const std::filesystem::path& source,
                    bool force, Streams& streams) {
    const auto path = registerOr(given);
    if (!path.ok())
        return trouble(streams, path.reason());
    // replaceRegister works by copying and renaming files, which a server's address does not
    // allow.
    if (isRegisterServer(*path))
        return trouble(streams, said("a register on a database server is restored on the server "
                                     "(pg_restore); nothing was restored"));
    const auto memoryFile = defaultMemoryPath();
    if (!memoryFile.ok())
        return trouble(streams, memoryFile.reason());
    auto backup = InvoiceRegister::open(source);
    if (!backup.ok())
        return trouble(streams, backup.reason().plus(said(" Nothing was restored.")));
    // The backup is judged before the present register is touched, so a damaged one does not take
    // its place.
    const auto problems = backup->check();
    // The list's first entry is read only when the check itself went well, and then the list is
    // known not to be empty.
    if (!problems.ok() || !problems->empty())
        return trouble(streams, said("%1 is damaged (%2). Nothing was restored.",
                                     {source.string(),
                                      problems.ok() ? problems->front() : problems.reason().text}));
    const auto identity = backup->identity();
    const auto nextInvoice = backup->nextNumber(Series::Invoice);
    const auto nextCredit = backup->nextNumber(Series::CreditNote);
    if (!identity.ok() || !nextInvoice.ok() || !nextCredit.ok())
        return trouble(streams,
                       said("%1 cannot be read. Nothing was restored.", {source.string()}));
    auto memory = RegisterMemory::load(*memoryFile);
    if (!memory.ok())
        return trouble(streams, memory.reason());
    const auto [known, knownCredit] = highestKnown(*memory, *path, identity->id);
    // The last number given is one less than the next. The backup of an unused register that
    // starts at 1 gives 0.
    const std::int64_t restored = *nextInvoice - 1, restoredCredit = *nextCredit - 1;
    // One series falling behind is enough, because its lost numbers would be given out again and
    // then stand on two documents each.
    if (restored < known || restoredCredit < knownCredit) {
        const std::string loses = restoreLoses(known, knownCredit, restored, restoredCredit);
        if (!force)
            return trouble(streams, said("%1 is older than the register: %2. Give --force to "
                                         "restore it anyway. Nothing was restored.",
                                         {source.string(), loses}));
        // With --force the loss is still spelled out, on standard error, before the register is
        // replaced.
        streams.err << "zarv-cfg: " << said("restoring an older register: %1.", {loses}) << '\n';
    }
    if (Done replaced = replaceRegister(*backup, *path); !replaced.ok())
        return trouble(streams, replaced.reason().plus(said(" Nothing was restored.")));
    // Done last, when the register is in place. By then the restore has happened, so a failure
    // here is a warning and does not change the exit code.
    if (Done remembered = memory->remember({identity->id, *path, restored, restoredCredit}, force);
        !remembered.ok())
        streams.err << "zarv-cfg: " << terminalText(remembered.reason(), streams.terminal) << '\n';
    streams.out << said("Restored %1 from %2; its last invoice is No. %3.",
                        {path->string(), source.string(), invoiceNumberText(restored)})
                << '\n';
    return kExitOk;
}

// "invoice": its options gathered while the arguments are parsed.
void addInvoiceCommand(Tool& tool, const std::filesystem::path& renderer,
                       const char* registerHelp) {
    struct Given {
        std::string config;
        std::string out;
        InvoiceOptions options;
        std::int64_t number = 0;
        CLI::Option* numberGiven = nullptr;
    };
    // `given` is the object that the callback will receive. The options below bind references to
    // its members, so they must be added to this one and not to a copy.
    auto [c, given] = tool.addCommandOn<Given>(
        "invoice",
        "Make the invoice of the configuration as a PDF, numbered and kept in the invoice "
        "register, as \"To Invoice\" does.",
        [renderer](const Given& g, Streams& s) {
            // Copied because `g` is const. The number is carried over only when --number was on
            // the command line, so that a given 0 reaches the range test in refusedInvoiceOptions
            // and does not pass for no number.
            InvoiceOptions options = g.options;
            if (g.numberGiven->count() > 0)
                options.number = g.number;
            return invoiceCommand(g.config, g.out, options, s, renderer);
        });
    InvoiceOptions& options = given.options;
    c.add_option("FILE.CFG", given.config, kConfigHelp)->required();
    c.add_option("OUT.PDF", given.out,
                 "PDF file to write (never replaced without --force); - for standard "
                 "output with --no-register")
        ->required();
    c.add_option("--customer", options.customer,
                 "customer to bill (default: the configuration's customer)");
    c.add_option("--date", options.date, "invoice date, YYYY-MM-DD (default: today)");
    c.add_option("--address", options.address, "billing address; lines apart by line feeds");
    c.add_option("--terms", options.terms, "payment terms, for example \"Net 30\"");
    c.add_option("--register", options.registerPath, registerHelp);
    c.add_option("--province", options.province,
                 "charge the taxes of this province or territory, of 1991, or the shop's "
                 "custom ones, instead of the shop details'");
    // The option itself is kept, as the plain integer cannot show whether it was given.
    given.numberGiven =
        c.add_option("--number", given.number, "number of a copy or proof made with --no-register");
    // The parser does not tie this flag to --number; refusedInvoiceOptions does, with messages
    // that name the missing option.
    c.add_flag("--no-register", options.noRegister,
               "make the document without taking a number or writing to the register");
    c.add_flag("--force", options.force, "replace a file already at OUT.PDF");
    c.add_flag("--again", options.again, "invoice a configuration that was invoiced before");
    c.add_flag("--ahead", options.ahead, "date the invoice more than 30 days ahead");
}

// "credit": its options gathered while the arguments are parsed.
void addCreditCommand(Tool& tool, const std::filesystem::path& renderer, const char* registerHelp) {
    struct Given {
        std::int64_t number = 0;
        std::string out;
        CreditOptions options;
    };
    auto [c, given] = tool.addCommandOn<Given>(
        "credit",
        "Cancel an issued invoice in full with a credit note of its own series (CN000001), "
        "as a PDF.",
        [renderer](const Given& g, Streams& s) {
            return creditCommand(g.number, g.out, g.options, s, renderer);
        });
    c.add_option("N", given.number, "number of the invoice to credit")->required();
    c.add_option("OUT.PDF", given.out, "PDF file to write (never replaced without --force)")
        ->required();
    // Required by the parser; the reason is entered with the credit note and shows in the JSON
    // listing.
    c.add_option("--reason", given.options.reason, "why the invoice is credited")->required();
    c.add_option("--date", given.options.date, "credit note date, YYYY-MM-DD (default: today)");
    c.add_option("--register", given.options.registerPath, registerHelp);
    c.add_flag("--force", given.options.force, "replace a file already at OUT.PDF");
}

void addRegisterCommand(Tool& tool, const char* registerHelp) {
    // The subcommands share these values. The callback captures copies of the pointers, which keep
    // the values alive after this function has returned.
    auto path = std::make_shared<std::string>();
    auto first = std::make_shared<std::int64_t>(1);
    auto dest = std::make_shared<std::string>();
    auto source = std::make_shared<std::string>();
    auto force = std::make_shared<bool>(false);
    auto chosen = std::make_shared<std::string>();
    auto from = std::make_shared<std::string>();
    auto to = std::make_shared<std::string>();
    CLI::App& c = tool.addCommand(
        "register", "Make, back up, restore, check or copy the invoice register.", [=](Streams& s) {
            // `chosen` must be set by now: CLI11 runs the callback of a subcommand before that of
            // its parent.
            if (*chosen == "init")
                return registerInit(*path, *first, s);
            if (*chosen == "backup")
                return registerBackup(*path, *dest, s);
            if (*chosen == "restore")
                return registerRestore(*path, *source, *force, s);
            if (*chosen == "copy")
                return registerCopy(*from, *to, s);
            // What remains is check, since a call without a subcommand is turned away below. A new
            // subcommand needs its own test above, or it would run as a check.
            return registerCheck(*path, s);
        });
    c.require_subcommand(1);
    // The option is accepted before the subcommand's name and, for all but copy, after it as well;
    // both write to the same string.
    c.add_option("--register", *path, registerHelp);
    CLI::App* init = c.add_subcommand("init", "Make a new, empty invoice register.");
    init->add_option("--register", *path, registerHelp);
    // Uses the same bounds as refusedInvoiceOptions, from 1 to kMaxInvoiceNumber.
    init->add_option("--first", *first,
                     "number of the first invoice, to go on from paper numbering (default 1)")
        ->check(CLI::Range(std::int64_t{1}, kMaxInvoiceNumber));
    CLI::App* backup = c.add_subcommand("backup", "Copy the register, whole, to DEST.");
    backup->add_option("DEST", *dest, "file to write; it must not exist")->required();
    backup->add_option("--register", *path, registerHelp);
    CLI::App* restore = c.add_subcommand(
        "restore", "Put a checked backup in the register's place; the register there now is "
                   "kept in its backups folder.");
    restore->add_option("SRC", *source, "backup to restore")->required();
    restore->add_option("--register", *path, registerHelp);
    restore->add_flag("--force", *force,
                      "restore a backup older than the last number known, losing what "
                      "came after");
    CLI::App* check =
        c.add_subcommand("check", "Read the whole register and say whether it is whole.");
    check->add_option("--register", *path, registerHelp);
    CLI::App* copy = c.add_subcommand(
        "copy", "Copy a register, whole, into a new or empty one: onto a PostgreSQL server, "
                "or back into a file.");
    copy->add_option("--from", *from, "register to copy: a file or a postgresql:// address")
        ->required();
    copy->add_option("--to", *to, "register to fill: a new file, or an empty database")->required();
    // A subcommand left out of this list would leave `chosen` empty.
    for (CLI::App* sub : {init, backup, restore, check, copy})
        sub->callback([chosen, sub] { *chosen = sub->get_name(); });
}

void addInvoicesCommand(Tool& tool, const char* registerHelp) {
    auto path = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto csv = std::make_shared<bool>(false);
    auto check = std::make_shared<bool>(false);
    CLI::App& c = tool.addCommand(
        "invoices",
        "List the invoice register: invoices and credit notes with their number, date, "
        "customer, total, status, file and when each was issued.",
        [=](Streams& s) {
            // The order of the tests decides nothing, as the exclusions below let at most one of
            // the flags through.
            const Listing listing = *check  ? Listing::Check
                                    : *json ? Listing::Json
                                    : *csv  ? Listing::Csv
                                            : Listing::Table;
            return invoicesCommand(*path, listing, s);
        });
    c.add_option("--register", *path, registerHelp);
    auto* j = c.add_flag("--json", *json,
                         "print an array of objects with the keys number, kind, date, "
                         "customer, total_cents, status, file, sha256, issued, and "
                         "credited_by (invoices) or credits and reason (credit notes)");
    auto* v = c.add_flag("--csv", *csv, "print comma-separated values for the accountant");
    auto* k = c.add_flag("--check", *check, "list the documents missing or changed since issue");
    // CLI11 applies an exclusion in both directions, so naming each of the three pairs once is
    // enough.
    j->excludes(v)->excludes(k);
    v->excludes(k);
}

void addReprintCommand(Tool& tool, const std::filesystem::path& renderer,
                       const char* registerHelp) {
    // Kept as text because it may begin with CN; reprintCommand takes it apart.
    auto which = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto registerPath = std::make_shared<std::string>();
    CLI::App& c = tool.addCommand(
        "reprint", "Make a registered invoice or credit note again from what the register keeps.",
        [=](Streams& s) { return reprintCommand(*which, *out, *registerPath, s, renderer); });
    c.add_option("N", *which, "invoice number (123), or credit note (CN000004)")->required();
    c.add_option("OUT.PDF", *out,
                 "PDF file to write (replaced if it exists), - for standard output")
        ->required();
    c.add_option("--register", *registerPath, registerHelp);
}

} // namespace

// An empty renderer leads DocumentHelper to the installed one. The parameter ends with this call,
// but the commands run later, so each callback that makes a document holds its own copy of the
// path.
void addInvoiceCommands(Tool& tool, std::filesystem::path renderer) {
    constexpr const char* registerHelp =
        "invoice register to use (default: Quorvane's own, $XDG_DATA_HOME/Velmoria/"
        "Quorvane/invoices.sqlite)";
    addRegisterCommand(tool, registerHelp);
    addInvoicesCommand(tool, registerHelp);
    addInvoiceCommand(tool, renderer, registerHelp);
    addCreditCommand(tool, renderer, registerHelp);
    addReprintCommand(tool, renderer, registerHelp);
}

} // namespace zarv::tools
