/*
 * Keeps, checks and applies what a shop says about itself. The details pass to and from the
 * register as keyed texts, shopFaults judges them, and taxSchemeFor turns the province or the
 * custom taxes into a scheme, from which an invoice gets its taxes and their registration numbers.
 * Nothing here stops unsound details from reaching the later steps, so those answer with a reason
 * or a fallback. The functions keep no state between calls, and faults and reasons come out in the
 * language `said` speaks at that moment.
 */
#include "model/ShopDetails.h"

#include "model/CodePage.h"
#include "model/Said.h"

#include <algorithm>
#include <cstdint>

namespace zarv {
namespace {

// The range is not checked here: `from + count` must not pass the end of `text`, which
// numberOfForm ensures by comparing the size first.
bool digits(const std::string& text, std::size_t from, std::size_t count) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The form is `leading` digits, two letters and four digits, hence leading + 6: 123456789RT0001
// has 9 + 6 = 15 characters. The size test must stay first, as the others index into the text.
// Small letters and blanks are refused.
bool numberOfForm(const std::string& text, std::size_t leading, std::string_view program) {
    return text.size() == leading + 6 && digits(text, 0, leading) &&
           text.compare(leading, 2, program) == 0 && digits(text, leading + 2, 4);
}

// Keys count from one, the vector from zero: index 0 with "rate" gives custom_tax1_rate. Writing
// and reading share this spelling, so changing it would lose the taxes a register already holds.
std::string customKey(std::size_t index, const char* field) {
    return "custom_tax" + std::to_string(index + 1) + "_" + field;
}

// A text of the configuration is Windows-1252; what it cannot hold shows as "?".
std::string to1252(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The top bits of the first byte give the length of the UTF-8 sequence: 110 means two
        // bytes, 1110 three, and other values from 0x80 up count as four.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // A sequence cut off by the end of the text is shortened, so the loop below does not read
        // past it.
        if (i + length > utf8.size())
            length = utf8.size() - i;
        // The mask drops the length bits of the first byte, and each further byte adds six bits.
        // For the two bytes C3 A9, C3 & 1F is 3, and 3 << 6 with 29 gives E9, the code point of é.
        char32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // A whole sequence becomes one byte, so a character outside the code page leaves a single
        // "?" however many bytes it had.
        const auto byte = codepage::fromUnicode(point);
        out += byte ? static_cast<char>(*byte) : '?';
        i += length;
    }
    return out;
}

bool chargesGstOrHst(const std::vector<Tax>& taxes) {
    return std::any_of(taxes.begin(), taxes.end(),
                       [](const Tax& tax) { return tax.number == TaxNumber::GstHst; });
}

} // namespace

// The eight plain keys are written even when their texts are empty; only the custom taxes and the
// language add keys as needed.
std::map<std::string, std::string> shopValues(const ShopDetails& shop) {
    std::map<std::string, std::string> values{
        {"name", shop.name},         {"address", shop.address},      {"phone", shop.phone},
        {"email", shop.email},       {"gst_number", shop.gstNumber}, {"qst_number", shop.qstNumber},
        {"province", shop.province}, {"payment", shop.payment}};
    for (std::size_t i = 0; i < shop.customTaxes.size(); ++i) {
        const CustomTax& tax = shop.customTaxes[i];
        values[customKey(i, "name")] = tax.name;
        values[customKey(i, "rate")] = tax.rate;
        values[customKey(i, "compound")] = tax.compound ? "1" : "0";
        values[customKey(i, "number")] = tax.number;
    }
    // A shop that never chose keeps the keys it had.
    if (!shop.language.empty())
        values["document_language"] = shop.language;
    return values;
}

ShopDetails shopDetailsFrom(const std::map<std::string, std::string>& values) {
    const auto value = [&](const std::string& key) {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    };
    ShopDetails shop{value("name"),     value("address"),    value("phone"),
                     value("email"),    value("gst_number"), value("qst_number"),
                     value("province"), value("payment"),    {}};
    // The taxes end at the first number without a name key, so they must be numbered without gaps.
    // An empty name still counts as present, which leaves it for shopFaults to report.
    for (std::size_t i = 0; i < kMaxCustomTaxes; ++i) {
        if (!values.contains(customKey(i, "name")))
            break;
        shop.customTaxes.push_back({value(customKey(i, "name")), value(customKey(i, "rate")),
                                    value(customKey(i, "compound")) == "1",
                                    value(customKey(i, "number"))});
    }
    shop.language = value("document_language");
    return shop;
}

bool isGstNumber(const std::string& text) {
    return numberOfForm(text, 9, "RT");
}

bool isQstNumber(const std::string& text) {
    return numberOfForm(text, 10, "TQ");
}

// The checks do not stop at the first fault, so the user sees them together. Empty numbers,
// e-mail, province and language pass, since a shop may leave them unset.
std::vector<std::string> shopFaults(const ShopDetails& shop) {
    std::vector<std::string> faults;
    if (!shop.gstNumber.empty() && !isGstNumber(shop.gstNumber))
        faults.push_back(said("The G.S.T./H.S.T. registration number \"%1\" is not nine "
                              "digits, RT and four digits (123456789RT0001).",
                              {shop.gstNumber}));
    if (!shop.qstNumber.empty() && !isQstNumber(shop.qstNumber))
        faults.push_back(said("The Q.S.T. number \"%1\" is not ten digits, TQ and four digits "
                              "(1234567890TQ0001).",
                              {shop.qstNumber}));
    if (!shop.email.empty()) {
        // Only the outline is tested: something before the first "@", something after it, and no
        // blank, tab or line feed. "a@b" passes, "@b" and "a@" do not.
        const std::size_t at = shop.email.find('@');
        if (at == 0 || at == std::string::npos || at + 1 == shop.email.size() ||
            shop.email.find_first_of(" \t\n") != std::string::npos)
            faults.push_back(said("The e-mail address \"%1\" is not an address.", {shop.email}));
    }
    // "custom" needs its own test because the table findTaxScheme searches has no such entry;
    // 1991's scheme is in the table.
    const bool known = shop.province.empty() || shop.province == kCustomScheme ||
                       findTaxScheme(shop.province) != nullptr;
    if (!known)
        faults.push_back(said("\"%1\" is no province or territory code (AB, BC, MB, NB, NL, NS, "
                              "NT, NU, ON, PE, QC, SK, YT), nor 1991 or custom.",
                              {shop.province}));
    if (shop.customTaxes.size() > kMaxCustomTaxes)
        faults.push_back(said("A custom scheme has at most three taxes."));
    // The custom taxes are checked whichever province is chosen, so a fault shows before the shop
    // switches to them.
    for (std::size_t i = 0; i < shop.customTaxes.size(); ++i) {
        const CustomTax& tax = shop.customTaxes[i];
        const std::string which = std::to_string(i + 1);
        if (tax.name.empty())
            faults.push_back(said("Custom tax %1 has no name.", {which}));
        if (!parseRate(tax.rate))
            faults.push_back(said("Custom tax %1's rate \"%2\" is not a percentage below 100 "
                                  "with up to three decimals.",
                                  {which, tax.rate}));
    }
    if (shop.province == kCustomScheme && shop.customTaxes.empty())
        faults.push_back(said("The custom scheme has no tax; give at least one."));
    if (!shop.language.empty() && shop.language != kEnglishDocuments &&
        shop.language != kFrenchDocuments)
        faults.push_back(said("The document language \"%1\" is neither en (English) nor fr "
                              "(French).",
                              {shop.language}));
    return faults;
}

TaxScheme shopTaxScheme(const ShopDetails& shop) {
    auto scheme =
        taxSchemeFor(shop.province.empty() ? std::string(k1991Scheme) : shop.province, shop);
    // A code or custom tax that taxSchemeFor refuses ends in 1991's taxes without a word, so check
    // the details with shopFaults before relying on the result.
    return scheme.ok() ? std::move(*scheme) : defaultTaxScheme();
}

// Codes must match exactly, capitals included. The result is a copy, so a caller may change or
// keep it without touching the table.
Result<TaxScheme> taxSchemeFor(const std::string& code, const ShopDetails& shop) {
    if (code == kCustomScheme) {
        std::vector<Tax> taxes;
        for (const CustomTax& custom : shop.customTaxes) {
            const auto rate = parseRate(custom.rate);
            // One unsound tax refuses the whole scheme; leaving it out would charge the customer
            // too little.
            if (!rate || custom.name.empty())
                return Failed{said("the custom scheme's taxes are not sound; set them again")};
            taxes.push_back({custom.name, *rate, custom.compound, TaxNumber::Own, custom.number});
        }
        if (taxes.empty())
            return Failed{said("the shop has set no custom taxes")};
        return customTaxScheme(std::move(taxes));
    }
    if (const TaxScheme* scheme = findTaxScheme(code))
        return *scheme;
    return Failed{said("\"%1\" is no province or territory code (AB, BC, MB, NB, NL, NS, NT, NU, "
                       "ON, PE, QC, SK, YT), nor 1991 or custom",
                       {code})};
}

// The G.S.T./H.S.T. and Q.S.T. numbers are looked up in the shop at the time of the call, while a
// custom tax carries the number it was given when its scheme was built.
std::string registrationNumber(const Tax& tax, const ShopDetails& shop) {
    switch (tax.number) {
    case TaxNumber::GstHst:
        return shop.gstNumber;
    case TaxNumber::Qst:
        return shop.qstNumber;
    case TaxNumber::Own:
        return tax.ownNumber;
    case TaxNumber::None:
        break;
    }
    return {};
}

std::string missingForInvoice(const ShopDetails& shop, const TaxScheme& scheme, Day day) {
    std::vector<std::string> missing;
    if (shop.name.empty())
        missing.emplace_back(said("the shop's name"));
    // An address of nothing but blanks, tabs and line feeds counts as missing.
    if (shop.address.find_first_not_of(" \t\n") == std::string::npos)
        missing.emplace_back(said("its address"));
    // The number is needed only if the scheme charges G.S.T. or H.S.T. on that very day; a custom
    // scheme's taxes are marked Own and do not ask for it.
    if (chargesGstOrHst(taxesInForce(scheme, day)) && shop.gstNumber.empty())
        missing.emplace_back(said("its G.S.T./H.S.T. registration number"));
    if (missing.empty())
        return {};
    std::string sentence;
    // Three items read "a, b and c", two read "a and b". The joining word carries its own blanks
    // and is translated with them.
    for (std::size_t i = 0; i < missing.size(); ++i)
        sentence += (i == 0 ? "" : i + 1 == missing.size() ? said(" and ") : ", ") + missing[i];
    return said("An invoice needs %1; set them in Setup > Shop Details.", {sentence});
}

std::string shopCompanyText(const ShopDetails& shop) {
    return to1252(shop.name);
}

// The label stays as it is in every language; only the number goes through the code page.
std::string shopTelephoneText(const ShopDetails& shop) {
    return shop.phone.empty() ? std::string() : "Tel: " + to1252(shop.phone);
}

} // namespace zarv
