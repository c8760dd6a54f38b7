/*
 * Keeps the shop's details and settles which taxes a record is charged. The commands shop show,
 * shop set and taxes live here, with the options and helpers that quotation commands share. A
 * register path goes through `registerOr`, the details are read from that register, and `taxesOf`
 * turns them, or a province given instead, into the tax scheme set on the record. Failures travel
 * as a `Result` up to the command, where `trouble` reports them and gives the exit code;
 * `chargeTaxes` does that step for its callers.
 */
#include "tools/ShopCommands.h"

#include "model/Computer.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "tools/InvoiceCommands.h"
#include "tools/JsonText.h"
#include "tools/Messages.h"
#include "tools/TerminalText.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <optional>
#include <ostream>

namespace zarv::tools {
namespace {

constexpr const char* kRegisterHelp =
    "invoice register whose shop details to use (default: Quorvane's own, "
    "$XDG_DATA_HOME/Velmoria/Quorvane/invoices.sqlite)";

nlohmann::json shopJson(const ShopDetails& shop) {
    // Made an array from the start, so a shop without custom taxes prints [] and not null.
    nlohmann::json taxes = nlohmann::json::array();
    for (const CustomTax& tax : shop.customTaxes)
        taxes.push_back({{"name", tax.name},
                         {"rate", tax.rate},
                         {"compound", tax.compound},
                         {"number", tax.number}});
    nlohmann::json json{
        {"name", shop.name},         {"address", shop.address},      {"phone", shop.phone},
        {"email", shop.email},       {"gst_number", shop.gstNumber}, {"qst_number", shop.qstNumber},
        {"province", shop.province}, {"payment", shop.payment},      {"custom_taxes", taxes}};
    // An unset language is written out as the English default, so a reader of the JSON need not
    // know what an empty one means.
    json["language"] = shop.language.empty() ? std::string(kEnglishDocuments) : shop.language;
    return json;
}

/// The shop's details as "shop show" lists them, each with its label (English).
std::vector<std::pair<const char*, std::string>> shopFields(const ShopDetails& shop) {
    // Labels stay in English here because `showShop` passes each through `said` for both its width
    // and its text; translating them here would have them looked up twice.
    std::vector<std::pair<const char*, std::string>> fields{
        {"Name:", shop.name},
        {"Address:", shop.address},
        {"Telephone:", shop.phone},
        {"E-mail:", shop.email},
        {"G.S.T./H.S.T.:", shop.gstNumber},
        {"Q.S.T. No.:", shop.qstNumber},
        {"Taxes:", shop.province.empty() ? std::string(k1991Scheme) : shop.province}};
    // One row for each tax: name "Eco", rate "1.5", compound, with number "77" reads in English
    // "Eco 1.5 %, compound, No. 77".
    for (const CustomTax& tax : shop.customTaxes)
        fields.emplace_back(
            "Custom tax:",
            tax.name + " " + tax.rate + " %" + (tax.compound ? said(", compound") : "") +
                (tax.number.empty() ? std::string() : said(", No. %1", {tax.number})));
    fields.emplace_back("Payment:", shop.payment);
    if (!shop.language.empty())
        fields.emplace_back("Documents in:", shop.language);
    return fields;
}

int showShop(const std::filesystem::path& registerPath, bool json, Streams& streams) {
    const auto shop = shopDetailsFor(registerPath);
    if (!shop.ok())
        return trouble(streams, shop.reason());
    // JSON is answered before the test for empty details, so a program reading it gets an object
    // even when nothing is set.
    if (json) {
        streams.out << jsonText(shopJson(*shop)) << '\n';
        return kExitOk;
    }
    if (shop->empty()) {
        streams.out << said("No shop details are set: quotations charge the taxes of 1991 "
                            "(G.S.T. 7 %, P.S.T. 8 %). Set them with zarv-cfg shop set.\n");
        return kExitOk;
    }
    // Labels in one column, at least as wide as in English; a later address line starts under
    // the first.
    const std::vector<std::pair<const char*, std::string>> fields = shopFields(*shop);
    // Widths are counted in columns, not bytes, as translated labels may hold accented letters.
    // The added 1 keeps a blank after the longest label; at the least width of 16, "Name:" is
    // followed by 11 blanks.
    std::size_t width = 16;
    for (const auto& [label, value] : fields)
        width = std::max(width, columnsOf(said(label)) + 1);
    for (const auto& [label, value] : fields) {
        std::string shown = value;
        // The step of `width` lands on the last blank just put in, so the search goes on behind
        // the line break it has handled and does not find it again. With a width of 16, a break at
        // position 10 is followed by blanks at 11 to 26, and the search resumes at 26.
        for (std::size_t at = 0; (at = shown.find('\n', at)) != std::string::npos; at += width)
            shown.replace(at, 1, "\n" + std::string(width, ' '));
        const std::string_view named = said(label);
        streams.out << named << std::string(width - columnsOf(named), ' ')
                    << (value.empty() ? std::string(said("(not set)")) : shown) << '\n';
    }
    return kExitOk;
}

/// A custom tax given as NAME,RATE[,compound][,NUMBER].
std::optional<CustomTax> customTaxFrom(const std::string& text) {
    // Starts with one empty part, so there is always one more part than commas and empty parts are
    // kept. Blanks around a comma are not trimmed.
    std::vector<std::string> parts{""};
    for (char c : text)
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    if (parts.size() < 2 || parts.size() > 4)
        return std::nullopt;
    CustomTax tax{parts[0], parts[1], false, {}};
    // The word "compound" counts as the flag only before a number: "Eco,1.5,compound,77" is read
    // as a compound tax numbered 77, while "Eco,1.5,77,compound" is refused. Name and rate are
    // taken as typed; `setShop` has `shopFaults` judge them.
    for (std::size_t i = 2; i < parts.size(); ++i) {
        if (parts[i] == "compound" && !tax.compound && tax.number.empty())
            tax.compound = true;
        else if (tax.number.empty())
            tax.number = parts[i];
        else
            return std::nullopt;
    }
    return tax;
}

// What one shop set run asks to change. An absent optional leaves the stored value alone, while
// one holding an empty text clears it. An empty `customTaxes` means that none were given, so those
// stored stay.
struct ShopChange {
    std::filesystem::path registerPath;
    std::optional<std::string> name, address, phone, email, gstNumber, qstNumber, province, payment;
    std::vector<std::string> customTaxes;
    std::optional<std::string> language;
};

// Reads the stored details, lays the given changes over a copy, checks the result and writes it
// back in one call. Each return before that call leaves the register's details as they were.
int setShop(const ShopChange& change, Streams& streams) {
    const auto path = registerOr(change.registerPath);
    if (!path.ok())
        return trouble(streams, path.reason().plus(" The shop details were not changed."));
    auto opened = openRegisterStore(*path);
    if (!opened.ok())
        return trouble(streams, opened.reason().reason.plus(" The shop details were not changed."));
    // A reference into `opened`, which must stay in scope for as long as the store is used.
    RegisterStore& store = **opened;
    const auto values = store.shopValues();
    if (!values.ok())
        return trouble(streams, values.reason());
    ShopDetails shop = shopDetailsFrom(*values);
    const auto take = [](std::string& field, const std::optional<std::string>& given) {
        if (given)
            field = *given;
    };
    take(shop.name, change.name);
    take(shop.address, change.address);
    take(shop.phone, change.phone);
    take(shop.email, change.email);
    take(shop.gstNumber, change.gstNumber);
    take(shop.qstNumber, change.qstNumber);
    take(shop.province, change.province);
    take(shop.payment, change.payment);
    take(shop.language, change.language);
    // Custom taxes are replaced as a whole, not merged by name: giving one where three are stored
    // leaves one.
    if (!change.customTaxes.empty()) {
        shop.customTaxes.clear();
        for (const std::string& text : change.customTaxes) {
            const auto tax = customTaxFrom(text);
            if (!tax)
                return trouble(
                    streams,
                    said("--custom-tax \"%1\" is not NAME,RATE[,compound][,NUMBER]; the shop "
                         "details were not changed",
                         {text}));
            shop.customTaxes.push_back(*tax);
        }
    }
    // The merged details are checked, not just the new values, so a change that does not fit what
    // is already stored is found too. All faults are printed before giving up, so the user can
    // mend them in one go.
    const std::vector<std::string> faults = shopFaults(shop);
    if (!faults.empty()) {
        for (const std::string& fault : faults)
            streams.err << "zarv-cfg: " << fault << '\n';
        streams.err << "zarv-cfg: " << said("the shop details were not changed") << '\n';
        return kExitTrouble;
    }
    if (Done saved = store.setShopValues(shopValues(shop)); !saved.ok())
        return trouble(streams, saved.reason().plus(said(" The shop details were not changed.")));
    streams.out << said("The shop details of %1 were saved.", {store.where()}) << '\n';
    return kExitOk;
}

// The rate goes out both as the text people read and as the stored whole number, which programs
// can use without parsing.
nlohmann::json taxJson(const Tax& tax) {
    return {{"name", tax.name},
            {"label", taxLabel(tax)},
            {"rate", rateText(tax.rate)},
            {"rate_thousandths", tax.rate},
            {"compound", tax.compound}};
}

int showTaxes(const TaxChoice& choice, const std::string& date, bool json, Streams& streams) {
    const std::optional<Day> given =
        date.empty() ? std::optional<Day>(localToday()) : parseDay(date);
    // `parseDay` alone does not settle the form: the text must also have ten characters with a
    // dash after the year, so "01/07/2024" is refused for its fifth character. The length is
    // tested first, which keeps `date[4]` within the text.
    if (!given || (!date.empty() && (date.size() != 10 || date[4] != '-')))
        return trouble(streams, said("--date %1 is no date of the form YYYY-MM-DD", {date}));
    // There is no configuration here, so a blank record dated to the chosen day takes the scheme;
    // --province and the shop's details are then weighed by `chargeTaxes`, not by rules of this
    // command's own.
    Computer record;
    record.setDate(dayText(*given));
    const auto shop = chargeTaxes(record, choice, streams);
    // The failure has already been reported by `chargeTaxes`; its reason is the exit code itself.
    if (!shop.ok())
        return shop.reason();
    // Refers into `record`, which must outlive each use of the scheme below.
    const TaxScheme& scheme = record.taxScheme();
    const std::vector<Tax>& taxes = taxesInForce(scheme, *given);
    const Day from = periodStart(scheme, *given);
    if (json) {
        nlohmann::json all = nlohmann::json::array();
        for (const Tax& tax : taxes)
            all.push_back(taxJson(tax));
        streams.out << jsonText({{"scheme", scheme.code},
                                 {"name", scheme.name},
                                 {"date", dayText(*given)},
                                 {"from", dayText(from)},
                                 {"taxes", all}})
                    << '\n';
        return kExitOk;
    }
    streams.out << said("%1 (%2) on %3, in force from %4:",
                        {scheme.name, scheme.code, dayText(*given), dayText(from)})
                << '\n';
    // Order matters for a compound tax, which is charged on the price plus the taxes before it: on
    // 100.00 with a 5 % tax first, a compound 10 % tax is taken on 105.00 and comes to 10.50.
    for (const Tax& tax : taxes)
        streams.out << "  " << taxLabel(tax)
                    << (tax.compound ? said(", on the price with the taxes before it") : "")
                    << '\n';
    return kExitOk;
}

void addShopShow(Tool& tool, CLI::App& shop) {
    // Option values are filled in at parsing, after this function has returned, so the command's
    // lambda shares ownership of them. The other commands here keep theirs the same way.
    auto path = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    CLI::App& show =
        tool.addCommand(shop, "show", "Print the shop's details.",
                        [path, json](Streams& s) { return showShop(*path, *json, s); });
    show.add_option("--register", *path, kRegisterHelp);
    show.add_flag("--json", *json, "print them as one JSON object");
}

void addShopSet(Tool& tool, CLI::App& shop) {
    auto change = std::make_shared<ShopChange>();
    auto path = std::make_shared<std::string>();
    CLI::App* set = &tool.addCommand(
        shop, "set", "Change the shop's details; what is not given stays as it was.",
        [change, path](Streams& s) {
            // The path is parsed as plain text and joined to a copy of the change, so the parsed
            // options themselves stay untouched.
            ShopChange given = *change;
            given.registerPath = *path;
            return setShop(given, s);
        });
    set->add_option("--name", change->name, "the shop's legal name");
    set->add_option("--address", change->address, "its address; lines apart by line feeds");
    set->add_option("--phone", change->phone, "its telephone number");
    set->add_option("--email", change->email, "its e-mail address");
    set->add_option("--gst-number", change->gstNumber,
                    "G.S.T./H.S.T. registration number, 123456789RT0001");
    set->add_option("--qst-number", change->qstNumber, "Q.S.T. number, 1234567890TQ0001");
    set->add_option("--province", change->province,
                    "whose taxes to charge: AB, BC, MB, NB, NL, NS, NT, NU, ON, PE, QC, SK, "
                    "YT, 1991 or custom");
    set->add_option("--payment", change->payment, "payment instructions for invoices");
    set->add_option("--custom-tax", change->customTaxes,
                    "a tax of the custom scheme, NAME,RATE[,compound][,NUMBER]; up to three, "
                    "replacing those set");
    set->add_option("--register", *path, kRegisterHelp);
    set->add_option("--language", change->language, "invoices in en (English) or fr (French)");
}

} // namespace

// The options write into `choice` by reference, so it must live until the command has run. Both
// callers here keep it in shared storage that the command's lambda holds.
void addTaxOptions(CLI::App& command, TaxChoice& choice) {
    command.add_option("--register", choice.registerPath, kRegisterHelp);
    command.add_option("--province", choice.province,
                       "taxes of this province or territory (AB, BC, MB, NB, NL, NS, NT, NU, ON, "
                       "PE, QC, SK, YT), of 1991, or the shop's custom ones, instead of the shop "
                       "details'");
}

CLI::App& addQuotationCommand(Tool& tool, const char* name, const char* description,
                              const char* out, const char* outHelp,
                              std::function<int(const QuotationArgs&, Streams&)> command) {
    auto args = std::make_shared<QuotationArgs>();
    CLI::App& c = tool.addCommand(name, description,
                                  [args, command](Streams& s) { return command(*args, s); });
    c.add_option("FILE.CFG", args->config, kConfigHelp)->required();
    // A null `out` makes a command with no output argument. Otherwise it comes second on the
    // command line, after FILE.CFG, and is required.
    if (out != nullptr)
        c.add_option(out, args->out, outHelp)->required();
    addTaxOptions(c, args->taxes);
    return c;
}

Result<std::filesystem::path> registerOr(const std::filesystem::path& given) {
    if (given.empty())
        return defaultRegisterPath();
    // Must come before the path is made absolute: a server's address is not a file name, and the
    // working folder would be put in front of it.
    if (isRegisterServer(given))
        return given;
    // Worked out from the text alone, so the file need not exist: "books/../a.sqlite" given in
    // /srv becomes /srv/a.sqlite.
    return std::filesystem::absolute(given).lexically_normal();
}

Result<ShopDetails> shopDetailsFor(const std::filesystem::path& registerPath) {
    // Where there is no register yet, nor a home to keep one in, the shop has no details.
    const auto path = registerOr(registerPath);
    if (!path.ok())
        return ShopDetails{};
    // Unlike a missing path, a failure to read the register is passed on, so taxes are not quietly
    // charged as if the shop had no details.
    return readShopDetails(*path);
}

Result<ShopDetails> taxesOf(Computer& record, const TaxChoice& choice) {
    auto shop = shopDetailsFor(choice.registerPath);
    if (!shop.ok())
        return shop;
    // Splitting off the reading lets a caller that already holds the details use the other
    // overload without opening the register again.
    return taxesOf(record, std::move(*shop), choice.province);
}

Result<ShopDetails> taxesOf(Computer& record, ShopDetails shop, const std::string& province) {
    if (province.empty()) {
        record.setTaxes(shopTaxScheme(shop), localToday());
        return shop;
    }
    // The shop is passed along because the "custom" scheme is built from its own taxes. An unknown
    // province returns before `setTaxes`, leaving the record's taxes unchanged.
    auto scheme = taxSchemeFor(province, shop);
    if (!scheme.ok())
        return Failed{scheme.reason().after("--province " + province + ": ")};
    record.setTaxes(std::move(*scheme), localToday());
    // The details come back as the register has them: a province given on the command line changes
    // the record, not `shop.province`.
    return shop;
}

Result<ShopDetails, int> chargeTaxes(Computer& record, const TaxChoice& choice, Streams& streams) {
    auto shop = taxesOf(record, choice);
    if (!shop.ok())
        return Failed{trouble(streams, shop.reason())};
    // Moved out and wrapped anew, since the two results differ in their failure type: a reason to
    // print there, an exit code here.
    return std::move(*shop);
}

// The calendar day where the user is, not the day in UTC: at 21:00 on 1 July, four hours behind
// UTC, it is already 2 July there, yet this answers 1 July. If the local time cannot be had, the
// UTC day is used.
Day localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr)
        return Day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    // `tm` counts years from 1900 and months from 0, so 124 and 6 mean July 2024.
    return Day{std::chrono::year{local.tm_year + 1900},
               std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
               std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

void addShopGroup(Tool& tool) {
    CLI::App& shop =
        tool.addGroup("shop", "Show or set the shop's details, kept with the invoice register.");
    addShopShow(tool, shop);
    addShopSet(tool, shop);
}

void addTaxesCommand(Tool& tool) {
    auto choice = std::make_shared<TaxChoice>();
    auto date = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    CLI::App& c = tool.addCommand(
        "taxes", "Print the taxes in force on a date: those of --province, or the shop's.",
        [=](Streams& s) { return showTaxes(*choice, *date, *json, s); });
    addTaxOptions(c, *choice);
    c.add_option("--date", *date, "the date, YYYY-MM-DD (default: today)");
    c.add_flag("--json", *json, "print an object with the keys scheme, name, date, from and taxes");
}

void addShopCommands(Tool& tool) {
    addShopGroup(tool);
    addTaxesCommand(tool);
}

} // namespace zarv::tools
