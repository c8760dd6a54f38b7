/*
 * Adds up a configuration's parts, works out the taxes on them and writes the quotation. Each
 * part's amount goes through amountOf into subtotalCents, on which reportBody, taxLines and
 * totalCents build; a part without an amount, or too large a sum, becomes a failure that they hand
 * on. The taxes depend on the scheme and day given to setTaxes, though a date of the record's own
 * that can be read comes first. Edits are noted both in modified_ and in the parts, so the two
 * have to be read and cleared together.
 */
#include "model/Computer.h"

#include "model/Contact.h"
#include "model/Said.h"

#include <cmath>
#include <optional>
#include <utility>

namespace zarv {
namespace {

// The formats have 20 characters before the value and 2 after it, so with 58 for the value a line
// is 80 wide, like the rows of stars. A longer value is cut, or it would push the closing star
// out.
std::string headerLine(const char* format, const std::string& value) {
    return formatLine(format, firstChars(value, 58).c_str());
}

std::string largest() {
    return formatMoney(kMaxCents, 0);
}

std::string valueText(double value) {
    if (std::isnan(value))
        return said("NaN (not a number)");
    if (std::isinf(value))
        return value < 0 ? said("minus infinity") : said("infinity");
    return shortestText(value);
}

// Why `part`, whose amount is none for `why`, makes no amount, naming it and its price; UTF-8.
std::string notAnAmount(const Component& part, NotAnAmount why) {
    // The price is not part of Component, so it has to be fetched from whichever of the two
    // classes the part belongs to.
    const auto* priced = dynamic_cast<const PricedComponent*>(&part);
    const auto* other = dynamic_cast<const OtherParts*>(&part);
    const std::string kind(said(partWord(part.kind()))), described = textOf1252(part.description());
    const double price = priced != nullptr  ? priced->exactPrice()
                         : other != nullptr ? other->unitPrice()
                                            : 0.0;
    const std::string priceOf = other != nullptr ? said("unit price") : said("price");
    // Here the unit price is an amount by itself and only its product with the quantity is too
    // large, so the message shows both factors.
    if (why == NotAnAmount::TooLarge && other != nullptr && centsOf(price).ok())
        return said(
            "The %1 \"%2\" comes to %3 x %4, more than the largest amount (%5).",
            {kind, described, std::to_string(other->quantity()), shortestText(price), largest()});
    if (why == NotAnAmount::TooLarge)
        return said("The %1 of the %2 \"%3\" is %4, more than the largest amount (%5), which is "
                    "not an amount.",
                    {priceOf, kind, described, valueText(price), largest()});
    return said("The %1 of the %2 \"%3\" is %4, which is not an amount.",
                {priceOf, kind, described, valueText(price)});
}

// The label is set flush right to end in column 71, which lines up the dollar signs of the
// subtotal, the taxes and the total.
std::string amountLine(const char* label, Cents amount) {
    return formatLine("%71s %s", label, formatMoney(amount, 8).c_str());
}

// centsOf(price, quantity) for the usual price, the double nearest a whole number of cents n
// below 2^40 dollars, without writing its decimal text: there a cent is more than forty of the
// double's steps, so no other decimal of as few digits rounds to the price, its shortest text is
// n/100 itself and the amount n times the quantity (which cannot overflow). Anything else is
// left to centsOf.
std::optional<Cents> wholeCents(double price, std::int16_t quantity) {
    // Written as a negation so that NaN, for which every comparison is false, is turned away too.
    if (!(std::fabs(price) < 0x1p40))
        return std::nullopt;
    // Rounding absorbs the error of the multiplication, and dividing back proves the guess: 19.99
    // gives 1999, and 1999 / 100.0 is 19.99 again. 19.995 fails, since neither 1999 nor 2000
    // divides back to it.
    const auto cents = static_cast<std::int64_t>(std::llround(price * 100.0));
    if (static_cast<double>(cents) / 100.0 != price)
        return std::nullopt;
    // cents is at most about 1.1e14 and a quantity at most 32768 in size, so the product stays
    // near 3.6e18, below the 9.2e18 that 64 bits hold.
    const std::int64_t amount = cents * quantity;
    // Too large an amount is left to the slower path as well, because that one gives the reason.
    if (amount > kMaxCents || amount < -kMaxCents)
        return std::nullopt;
    return amount;
}

// A part's amount (`amount()`), the usual prices quickly: a save sums every part's.
Result<Cents, NotAnAmount> amountOf(const PricedComponent& part) {
    if (const auto cents = wholeCents(part.exactPrice(), 1))
        return *cents;
    return part.amount();
}
// Every kind of other part is quantity x unit price, rounded once.
Result<Cents, NotAnAmount> amountOf(const OtherParts& part) {
    if (const auto cents = wholeCents(part.unitPrice(), part.quantity()))
        return *cents;
    return part.amount();
}

} // namespace

// Drops the old contents first, so it also serves a record already in use. The tax scheme and
// today's date are not set here; they come from setTaxes.
void Computer::initialize() {
    releaseContents();
    companyName_ = std::string(contact::supplierName);
    telephoneFax_ = "Tel: " + std::string(contact::dealerTelephone) +
                    "  Fax: " + std::string(contact::dealerFax);
    customerName_ = "********";
    date_ = "DD/MM/YY";
    modified_ = 0;
    active_ = 1;
}

void Computer::releaseContents() {
    companyName_.clear();
    telephoneFax_.clear();
    customerName_.clear();
    date_.clear();
    releaseParts();
}

// The tax scheme and today's date belong to this record and not to the contents taken over. They
// must be put aside first, since the assignment overwrites every member with the other's.
void Computer::takeContents(Computer&& other) {
    TaxScheme scheme = std::move(taxScheme_);
    const Day today = today_;
    *this = std::move(other);
    taxScheme_ = std::move(scheme);
    today_ = today;
}

ReportLines Computer::reportHeader() const {
    const std::string stars(80, '*');
    return {stars,
            headerLine("*     Company Name: %-58s *", companyName_),
            headerLine("*  Telephone & Fax: %-58s *", telephoneFax_),
            headerLine("*             Date: %-58s *", date_),
            stars,
            ""};
}

// The body comes first because it alone can fail; its reason is passed on before any header is
// made.
Result<ReportLines> Computer::quotation() const {
    auto body = reportBody();
    if (!body)
        return Failed{std::move(body.reason())};
    ReportLines lines = reportHeader();
    lines.insert(lines.end(), std::make_move_iterator(body->begin()),
                 std::make_move_iterator(body->end()));
    return lines;
}

// The subtotal is taken before any part writes its block, so a configuration with a part that has
// no amount yields a failure and not half a report.
Result<ReportLines> Computer::reportBody() const {
    const Result<Cents> sub = subtotalCents();
    if (!sub)
        return Failed{sub.reason()};
    ReportLines lines;
    // Room for the usual five lines a part and the totals, so that a long quotation is not
    // moved as it grows.
    lines.reserve(5 * (drives_.size() + otherUpgrades_.size()) + 64);
    eachPart([&](const Component& component) { component.reportOn(lines); });
    // Each part's block ends in an empty line, so no lines at all means no parts, and the totals
    // are left out.
    if (lines.empty())
        return ReportLines{"Nothing to report."};
    const std::vector<TaxLine> taxes = taxLinesOn(*sub, taxesInForce(taxScheme_, taxDay()));
    // The quotation of 1991 named its taxes without their rates.
    const bool withRates = taxScheme_.code != k1991Scheme;
    // 19 blanks and 61 dashes make the same 80 columns as the header.
    lines.push_back(std::string(19, ' ') + std::string(61, '-'));
    lines.push_back(amountLine("Sub Total: $", *sub));
    for (const TaxLine& tax : taxes)
        lines.push_back(amountLine(((withRates ? taxLabel(tax.tax) : tax.tax.name) + ": $").c_str(),
                                   tax.cents));
    lines.push_back(amountLine("Total: $", totalWith(*sub, taxes)));
    lines.emplace_back();
    lines.emplace_back("Display format can be tailored to dealer specification.");
    return lines;
}

void Computer::forEachPart(const std::function<void(const Component&)>& visit) const {
    eachPart(visit);
}

// The visitor takes its part as auto so that amountOf is chosen by the part's own class, which the
// quick path needs.
Result<Cents> Computer::subtotalCents() const {
    Cents sum = 0;
    std::string refused;
    eachPart([&](const auto& component) {
        // A return ends only the visit to one part, so the later parts are skipped here and the
        // first reason found is the one reported.
        if (!refused.empty())
            return;
        const auto amount = amountOf(component);
        if (!amount) {
            refused = notAnAmount(component, amount.reason());
            return;
        }
        // Each amount is within the bound, so the sum cannot overflow before it is compared.
        sum += *amount;
        if (sum > kMaxCents || sum < -kMaxCents)
            refused = said("The parts come to more than the largest amount (%1).", {largest()});
    });
    if (!refused.empty())
        return Failed{Failure(refused, FailureKind::InvalidInput)};
    return sum;
}

// Unlike subtotalCents, this always answers a number. When there is no exact amount it adds the
// prices as doubles, so the result may be infinite or NaN.
double Computer::subtotal() const {
    if (const Result<Cents> sub = subtotalCents())
        return static_cast<double>(*sub) / 100.0;
    double sum = 0.0;
    eachPart([&](const Component& component) {
        if (const auto* priced = dynamic_cast<const PricedComponent*>(&component))
            sum += priced->exactPrice();
        else if (const auto* other = dynamic_cast<const OtherParts*>(&component))
            sum += other->quantity() * other->unitPrice();
    });
    return sum;
}

std::string Computer::subtotalText() const {
    const Result<Cents> sub = subtotalCents();
    return sub ? formatMoney(*sub, 7) : "no amount";
}

// Does not mark the record as modified: the taxes are a setting and not an edit.
void Computer::setTaxes(TaxScheme scheme, Day today) {
    taxScheme_ = std::move(scheme);
    today_ = today;
}

// A record whose date can be read is taxed by that day, so opening it later does not change its
// taxes; today's date serves only when the text is no date.
Day Computer::taxDay() const {
    return parseDay(date_).value_or(today_);
}

// Uses the same subtotal, scheme and day as totalCents and reportBody, so these lines add up to
// the total shown.
Result<std::vector<TaxLine>> Computer::taxLines() const {
    const Result<Cents> sub = subtotalCents();
    if (!sub)
        return Failed{sub.reason()};
    return taxLinesOn(*sub, taxesInForce(taxScheme_, taxDay()));
}

Result<Cents> Computer::totalCents() const {
    const Result<Cents> sub = subtotalCents();
    if (!sub)
        return sub;
    return totalWith(*sub, taxLinesOn(*sub, taxesInForce(taxScheme_, taxDay())));
}

// The parts' flags are cleared whatever v is. With 0 the whole record counts as unchanged; with
// any other value modified_ alone keeps it marked.
void Computer::setModified(std::int16_t v) {
    modified_ = v;
    eachPart([](Component& component) { component.setModified(false); });
}

// Parts edited in place note it only in themselves, so modified_ alone would miss those edits.
bool Computer::isModified() const {
    bool modified = modified_ != 0;
    eachPart([&](const Component& component) { modified = modified || component.isModified(); });
    return modified;
}

void Computer::setCompanyName(std::string v) {
    changeText(companyName_, std::move(v));
}

void Computer::setTelephoneFax(std::string v) {
    changeText(telephoneFax_, std::move(v));
}

void Computer::setCustomerName(std::string v) {
    changeText(customerName_, std::move(v));
}

void Computer::setDate(std::string v) {
    changeText(date_, std::move(v));
}

// Setting a text to what it already is leaves the record unmarked, so a dialog may write back all
// its fields.
void Computer::changeText(std::string& field, std::string v) {
    if (field != v)
        markModified();
    field = std::move(v);
}

} // namespace zarv
