/*
 * Carries out the commands that import, export and list the parts catalogue and those that list
 * and remove customers. Each command opens its store through `keptIn`, checks every Result before
 * using it, and ends in an exit code that becomes the program's. Listings take one of two paths
 * from the same records: a JSON array, or rows of cells that `tableText` lines up. The functions
 * at the end declare the options; the parser fills a `Given` struct, and the run callback reads it
 * to choose the command. Input is read and checked before the register is opened, so a bad
 * catalogue file fails without touching it.
 */
#include "tools/CatalogueCommands.h"
#include "tools/ShopCommands.h"

#include "model/Invoice.h"
#include "persist/Catalogue.h"
#include "persist/CatalogueCsv.h"
#include "persist/Customers.h"
#include "persist/RegisterMemory.h"
#include "tools/InvoiceCommands.h"
#include "tools/Io.h"
#include "tools/JsonText.h"
#include "tools/Messages.h"
#include "tools/TerminalText.h"
#include "tools/TextInput.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

namespace zarv::tools {
namespace {

// Far more than any shop's catalogue; a file beyond it is no catalogue.
constexpr std::size_t kLargestCatalogue = 256 * 1024 * 1024;

/// The catalogue or the customers, as `open` opens them, of the register `given` names, or of
/// this machine's own.
template <class Store>
Result<std::unique_ptr<Store>>
keptIn(const std::filesystem::path& given,
       Result<std::unique_ptr<Store>> (*open)(const std::filesystem::path&)) {
    // `Store` is deduced from the opener passed in, so `openCatalogue` and `openCustomers` share
    // this one path. A failure to settle on a register is handed on with its own reason, and the
    // opener is not called.
    const auto place = registerOr(given);
    if (!place.ok())
        return Failed{place.reason()};
    return open(*place);
}

/// The catalogue's entries, of `kind` or all, or the exit code of why there are none, said.
Result<std::vector<CatalogueEntry>, int> catalogueEntries(const std::filesystem::path& registerPath,
                                                          std::optional<PartKind> kind,
                                                          Streams& streams) {
    auto store = keptIn(registerPath, openCatalogue);
    // The failure carries an exit code rather than a reason, because `trouble` has already been
    // given the message here. Callers return that code as it is; reporting it again would say the
    // same thing twice.
    if (!store.ok())
        return Failed{trouble(streams, store.reason())};
    auto entries = (*store)->entries(kind);
    if (!entries.ok())
        return Failed{trouble(streams, entries.reason())};
    // The entries are moved out of the Result, which saves a copy of the whole list. The store
    // closes on return, and the caller holds the entries by themselves.
    return std::move(*entries);
}

/// One line of a table cell: its first line, control characters shown as blanks.
std::string cellText(const std::string& text) {
    // Without a line feed `find` gives npos, and `substr` then takes the whole text. "Disk\nfast"
    // is cut to "Disk".
    std::string shown = text.substr(0, text.find('\n'));
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61, pass as less than
    // 0x20 and be blanked, breaking the character. As unsigned it is 195 and stays. A tab or a
    // carriage return does become a blank.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return shown;
}

// Only a count of exactly 1 takes `one`, so an empty list reads "0 entries". Both forms hold %1,
// which `said` fills with the count.
std::string plural(std::size_t count, const char* one, const char* many) {
    return said(count == 1 ? one : many, {std::to_string(count)});
}

// An unknown cost becomes null, which keeps it apart from a known cost of 0. The help of `--json`
// promises these keys to scripts, so a change here needs the same change there.
nlohmann::json jsonOf(const CatalogueEntry& e) {
    return {{"id", e.id},
            {"kind", kindName(e.kind)},
            {"name", e.name},
            {"manufacturer", e.manufacturer},
            {"cost_cents", e.cost ? nlohmann::json(*e.cost) : nlohmann::json(nullptr)},
            {"price_cents", e.price},
            {"fields", e.fields},
            {"note", e.note},
            {"changed", e.changed}};
}

} // namespace

// Works in two passes, because no cell can be padded before the widest one in its column is known.
// Rows may differ in length.
std::string tableText(const std::vector<std::vector<std::string>>& rows,
                      const std::vector<bool>& right) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        // Taking the larger of the two sizes keeps a short row from dropping columns already
        // measured. Columns that are new start at width 0.
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], columnsOf(row[c]));
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The first pass measured this same cell, so its width is at most `widths[c]` and the
            // unsigned subtraction cannot wrap round.
            const std::string pad(widths[c] - columnsOf(row[c]), ' ');
            const bool last = c + 1 == row.size();
            // A column beyond the end of `right` is aligned on the left. In a right-aligned column
            // 5 wide, "9.50" becomes " 9.50". A left-aligned cell that ends its row gets no
            // padding, so lines carry no trailing blanks from it.
            line += c < right.size() && right[c] ? pad + row[c] : row[c] + (last ? "" : pad);
            if (!last)
                line += "  ";
        }
        text += line + '\n';
    }
    return text;
}

int catalogueImportCommand(const std::filesystem::path& csv,
                           const std::filesystem::path& registerPath, Streams& streams) {
    const auto text = readTextInput(csv, streams.in, kLargestCatalogue);
    if (!text.ok())
        return trouble(streams, text.reason());
    // Names the input in the error message, where a bare "-" would tell the user little.
    const std::string name = csv == kStandardStream ? said("standard input") : csv.string();
    const auto entries = readCatalogueCsv(*text);
    // The whole text is parsed before the store is opened. A file that cannot be parsed has an
    // exit code of its own, apart from the failures that go through `trouble`.
    if (!entries.ok()) {
        streams.err << "zarv-cfg: " << name << ": " << entries.reason().describe()
                    << said("; nothing was imported") << '\n';
        return kExitDamaged;
    }
    auto store = keptIn(registerPath, openCatalogue);
    if (!store.ok())
        return trouble(streams, store.reason().plus(said(" Nothing was imported.")));
    const auto summary = (*store)->import(*entries);
    if (!summary.ok())
        return trouble(streams, summary.reason().plus(said(" Nothing was imported.")));
    // Only the count left alone changes the wording, since "added" and "updated" read the same for
    // any number: 3, 2 and 1 give "3 added, 2 updated, 1 left as it was."
    streams.out << said(summary->left == 1
                            ? "Catalogue: %1 added, %2 updated, %3 left as it was."
                            : "Catalogue: %1 added, %2 updated, %3 left as they were.",
                        {std::to_string(summary->added), std::to_string(summary->updated),
                         std::to_string(summary->left)})
                << '\n';
    return kExitOk;
}

int catalogueExportCommand(const std::filesystem::path& out,
                           const std::filesystem::path& registerPath, Streams& streams) {
    // No kind is given, so the export covers the whole catalogue. On failure the reason is already
    // an exit code, and the output has not been touched yet.
    const auto entries = catalogueEntries(registerPath, std::nullopt, streams);
    if (!entries.ok())
        return entries.reason();
    return writeOutput(out.string(), writeCatalogueCsv(*entries), streams);
}

int catalogueListCommand(std::optional<PartKind> kind, bool json,
                         const std::filesystem::path& registerPath, Streams& streams) {
    const auto entries = catalogueEntries(registerPath, kind, streams);
    if (!entries.ok())
        return entries.reason();
    if (json) {
        // Made an array explicitly, so that an empty catalogue prints [] and not null.
        nlohmann::json all = nlohmann::json::array();
        for (const CatalogueEntry& e : *entries)
            all.push_back(jsonOf(e));
        streams.out << jsonText(all) << '\n';
        return kExitOk;
    }
    // The heading is the first row of the table, so its words count towards the column widths. The
    // order of the cells here must match the rows below and the alignment flags passed to
    // `tableText`.
    std::vector<std::vector<std::string>> rows{{said("Kind"), said("Name"), said("Manufacturer"),
                                                said("Cost"), said("Price"), said("Changed")}};
    // A cost that is not known shows as "-", so it is not mistaken for a cost of zero.
    for (const CatalogueEntry& e : *entries)
        rows.push_back({std::string(kindName(e.kind)), cellText(e.name), cellText(e.manufacturer),
                        e.cost ? formatMoney(*e.cost, 0) : std::string("-"),
                        formatMoney(e.price, 0), e.changed});
    // Counts the entries and not `rows`, which holds the heading as well.
    streams.out << tableText(rows, {false, false, false, true, true, false})
                << plural(entries->size(), "%1 entry", "%1 entries") << '\n';
    return kExitOk;
}

int customersCommand(bool json, const std::filesystem::path& registerPath, Streams& streams) {
    auto store = keptIn(registerPath, openCustomers);
    if (!store.ok())
        return trouble(streams, store.reason());
    const auto customers = (*store)->customers();
    if (!customers.ok())
        return trouble(streams, customers.reason());
    if (json) {
        nlohmann::json all = nlohmann::json::array();
        for (const CustomerRecord& r : *customers) {
            // A customer without invoices gets an empty array here, so readers of the JSON can
            // loop over the key without testing for null.
            nlohmann::json invoices = nlohmann::json::array();
            for (const CustomerInvoice& i : r.invoices)
                invoices.push_back(
                    {{"number", i.number}, {"date", i.date}, {"total_cents", i.totalCents}});
            all.push_back({{"id", r.customer.id},
                           {"name", r.customer.name},
                           {"address", r.customer.address},
                           {"email", r.customer.email},
                           {"changed", r.customer.changed},
                           {"invoices", invoices}});
        }
        streams.out << jsonText(all) << '\n';
        return kExitOk;
    }
    std::vector<std::vector<std::string>> rows{
        {said("Name"), said("E-mail"), said("Address"), said("Invoices"), said("Total")}};
    for (const CustomerRecord& r : *customers) {
        std::string numbers;
        Cents total = 0;
        for (const CustomerInvoice& i : r.invoices) {
            // The blank goes before each number but the first, so the list has none at either end.
            numbers += (numbers.empty() ? "" : " ") + invoiceNumberText(i.number);
            total = addCents(total, i.totalCents);
        }
        std::string address = r.customer.address;
        // Line feeds must go before `cellText` sees the address, since it keeps the first line
        // only: "1 High St\nLeeds" shows as "1 High St,Leeds" instead of losing the town.
        std::replace(address.begin(), address.end(), '\n', ',');
        rows.push_back({cellText(r.customer.name), cellText(r.customer.email), cellText(address),
                        numbers.empty() ? std::string("-") : numbers, formatMoney(total, 0)});
    }
    streams.out << tableText(rows, {false, false, false, false, true})
                << plural(customers->size(), "%1 customer", "%1 customers") << '\n';
    return kExitOk;
}

int customersRemoveCommand(const std::string& name, const std::filesystem::path& registerPath,
                           Streams& streams) {
    auto store = keptIn(registerPath, openCustomers);
    if (!store.ok())
        return trouble(streams, store.reason().plus(said(" Nothing was removed.")));
    // The lookup has three outcomes: it fails, it works but finds nobody, or it gives the
    // customer. The first two get different messages, and neither removes anything.
    const auto found = (*store)->find(name);
    if (!found.ok())
        return trouble(streams, found.reason().plus(said(" Nothing was removed.")));
    if (!found->has_value())
        return trouble(streams, said("no customer named %1 is kept; nothing was removed", {name}));
    // The first star opens the Result, the second the optional inside it; both were checked above.
    // The copy supplies the id to remove and the name as it was kept, which may differ in case
    // from what was typed.
    const Customer customer = **found;
    if (Done removed = (*store)->remove(customer.id); !removed.ok())
        return trouble(streams, removed.reason().plus(said(" Nothing was removed.")));
    // The invoices are the shop's book: they keep the name and address they showed.
    std::size_t invoices = 0;
    // Read after the removal, when a customer with invoices is still listed from them. If this
    // listing fails the removal still stands, so the command does not fail: the count stays 0 and
    // the sentence about invoices is left out.
    if (const auto all = (*store)->customers(); all.ok())
        for (const CustomerRecord& r : *all)
            if (customerKey(r.customer.name) == customerKey(name))
                invoices = r.invoices.size();
    streams.out << said("Removed the customer %1.", {customer.name});
    if (invoices == 1)
        streams.out << said(" Their invoice stays in the register as issued, with the name and "
                            "address it showed.");
    else if (invoices > 1)
        streams.out << said(" Their %1 invoices stay in the register as issued, with the name and "
                            "address each showed.",
                            {std::to_string(invoices)});
    streams.out << '\n';
    return kExitOk;
}

namespace {

/// The list of the kind `kind` names, or of every kind when it is empty.
int catalogueListNamed(const std::string& kind, bool json,
                       const std::filesystem::path& registerPath, Streams& streams) {
    if (kind.empty())
        return catalogueListCommand(std::nullopt, json, registerPath, streams);
    // An unknown word is refused here with the list of kinds, before any register is opened.
    const std::optional<PartKind> named = kindNamed(kind);
    if (!named) {
        streams.err << "zarv-cfg: "
                    << said("--kind %1 is no kind (motherboard, monitor, \"fixed drive\", "
                            "\"floppy drive\", keyboard, case, mouse, printer, modem, other)",
                            {kind})
                    << '\n';
        return kExitTrouble;
    }
    return catalogueListCommand(named, json, registerPath, streams);
}

// CLI11 keeps references to the fields bound below and writes them while parsing, after this
// function has returned. `given` must therefore refer to the object the tool keeps and hands to
// the callback, not to a local copy.
void addCatalogueCommand(Tool& tool, const char* registerHelp) {
    struct Given {
        std::string file;
        // The file of an export is optional, and this default sends the catalogue to standard
        // output when none is named.
        std::string out = std::string(kStandardStream);
        std::string registerPath;
        std::string kind;
        bool json = false;
        CLI::App* import = nullptr;
        CLI::App* exporting = nullptr;
    };
    auto [c, given] = tool.addCommandOn<Given>(
        "catalogue",
        "Import, export or list the parts catalogue kept with the register. The catalogue file "
        "is CSV (RFC 4180) in UTF-8 with a header row naming the columns: kind, name and price, "
        "and any of manufacturer, cost, note, changed and the kinds' own fields; prices are "
        "decimals with a point. A bad row refuses the whole import (exit 1), naming its row and "
        "column.",
        [](const Given& g, Streams& s) {
            // The stored pointers tell which subcommand was parsed. `list` needs none: exactly one
            // subcommand is required, so it is what remains. A further subcommand needs its own
            // test before the last return.
            if (g.import->parsed())
                return catalogueImportCommand(g.file, g.registerPath, s);
            if (g.exporting->parsed())
                return catalogueExportCommand(g.out, g.registerPath, s);
            return catalogueListNamed(g.kind, g.json, g.registerPath, s);
        });
    c.require_subcommand(1);
    given.import = c.add_subcommand(
        "import", "Add the parts of FILE.CSV to the catalogue and update those it has: all of "
                  "them, or none. Says how many were added, updated and left as they were.");
    given.import->add_option("FILE.CSV", given.file, "catalogue file, - for standard input")
        ->required();
    // The three subcommands bind `--register` to the same field, which works because only one of
    // them can be given in a run.
    given.import->add_option("--register", given.registerPath, registerHelp);
    given.exporting = c.add_subcommand(
        "export", "Write the whole catalogue as a catalogue file that import reads back the same.");
    given.exporting->add_option("FILE.CSV", given.out,
                                "file to write (replaced if it exists; default: standard output)");
    given.exporting->add_option("--register", given.registerPath, registerHelp);
    CLI::App* list = c.add_subcommand("list", "List the catalogue: kind, name, manufacturer, "
                                              "cost, price and when each entry last changed.");
    // Taken as plain text; `catalogueListNamed` checks the word when the command runs.
    list->add_option("--kind", given.kind, "only the entries of this kind");
    list->add_flag("--json", given.json,
                   "print an array of objects with the keys id, kind, name, manufacturer, "
                   "cost_cents (null when not known), price_cents, fields, note and changed");
    list->add_option("--register", given.registerPath, registerHelp);
}

void addCustomersCommand(Tool& tool, const char* registerHelp) {
    struct Given {
        bool json = false;
        std::string registerPath;
        std::string name;
        CLI::App* remove = nullptr;
    };
    auto [customers, given] = tool.addCommandOn<Given>(
        "customers",
        "List the customers kept with the register, with the numbers and total of their "
        "invoices; customers the invoices name who were never kept are listed too.",
        [](const Given& g, Streams& s) {
            if (g.remove->parsed())
                return customersRemoveCommand(g.name, g.registerPath, s);
            return customersCommand(g.json, g.registerPath, s);
        });
    customers.add_flag("--json", given.json,
                       "print an array of objects with the keys id (0 for a customer known "
                       "from invoices only), name, address, email, changed and invoices (number, "
                       "date, total_cents)");
    customers.add_option("--register", given.registerPath, registerHelp);
    // Unlike `catalogue`, this command may stand alone, and then it lists. That is why `--json`
    // and a `--register` sit on the command itself.
    customers.require_subcommand(0, 1);
    given.remove = customers.add_subcommand(
        "remove", "Forget the customer NAME (in any case): the name, address and e-mail kept "
                  "for later invoices. Their invoices stay in the register as issued, with the "
                  "name and address each showed, so the name is still listed from them.");
    given.remove->add_option("NAME", given.name, "the customer's name")->required();
    // Bound to the same field as the `--register` of `customers`, so the removal reads one path
    // whichever of the two set it.
    given.remove->add_option("--register", given.registerPath, registerHelp);
}

} // namespace

// Both groups take the same help text for `--register`, so the default register is described in
// one place.
void addCatalogueCommands(Tool& tool) {
    constexpr const char* registerHelp =
        "register the catalogue is kept in (default: Quorvane's own, $XDG_DATA_HOME/Velmoria/"
        "Quorvane/invoices.sqlite)";
    addCatalogueCommand(tool, registerHelp);
    addCustomersCommand(tool, registerHelp);
}

} // namespace zarv::tools
