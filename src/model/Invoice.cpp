/*
 * Builds an invoice from a configuration record and derives a credit note from an invoice, with
 * the labels, number text and file name stem that go with them. invoiceOf first makes sure the
 * record has a total, then turns each part into a row through rowOf, and works out taxes and total
 * for the invoice's own date. Texts taken from the record are converted to UTF-8 on the way in.
 */
#include "model/Invoice.h"

#include "model/CodePage.h"
#include "model/Computer.h"

#include <charconv>
#include <cstdio>

namespace zarv {
namespace {

// A price of 0.125 sold three times comes to 0.38, not three times 0.13; the row shows the price
// as typed, which gives its amount.
std::string unitTextOf(const InvoiceRow& row, double unitPrice) {
    // An overflowing product counts as a mismatch, so the price is then shown as typed. For 0.125
    // sold three times, 3 x 13 is 39, not 38 cents, which also leads there.
    Cents times = 0;
    const bool overflows = __builtin_mul_overflow(row.quantity, row.unitCents, &times);
    if (!overflows && times == row.amountCents)
        return formatMoney(row.unitCents, 0);
    // The shortest fixed text that reads back as the price: no binary digits past those typed.
    char text[400];
    // The longest fixed form of a double, a tiny one with its leading zeros, stays under 400
    // characters.
    const auto written =
        std::to_chars(text, text + sizeof text, unitPrice, std::chars_format::fixed);
    std::string shown(text, written.ptr);
    // Pads to at least two decimals and never cuts: 7 becomes 7.00, 12.5 becomes 12.50, and 0.125
    // stays.
    const std::size_t point = shown.find('.');
    if (point == std::string::npos)
        shown += ".00";
    else if (shown.size() - point < 3)
        shown.append(3 - (shown.size() - point), '0');
    return shown;
}

// Only for parts whose amounts the record's subtotal has already taken.
InvoiceRow rowOf(const Component& part) {
    InvoiceRow row;
    row.amountCents = part.amount().value();
    row.unitCents = row.amountCents;
    row.description = codepage::toUtf8(part.description());
    row.manufacturer = codepage::toUtf8(part.manufacturer());
    // Only a part sold in a quantity has a price of one apart from its amount.
    if (const auto* other = dynamic_cast<const OtherParts*>(&part)) {
        row.quantity = other->quantity();
        row.unitCents = centsOf(other->unitPrice()).value();
        row.unitText = unitTextOf(row, other->unitPrice());
    }
    // Still empty for parts not sold in a quantity, whose unit price is their amount.
    if (row.unitText.empty())
        row.unitText = formatMoney(row.unitCents, 0);
    return row;
}

} // namespace

Result<Invoice> invoiceOf(const Computer& record, InvoiceDetails details) {
    // Asked for before anything else: a record without a subtotal has no total either, so past
    // this check the value() calls on the amounts and the subtotal rest on a result that exists.
    const Result<Cents> total = record.totalCents();
    if (!total)
        return Failed{total.reason()};
    Invoice invoice;
    invoice.details = std::move(details);
    invoice.company = codepage::toUtf8(record.companyName());
    invoice.telephoneFax = codepage::toUtf8(record.telephoneFax());
    record.forEachPart([&](const Component& part) { invoice.rows.push_back(rowOf(part)); });
    invoice.subtotalCents = record.subtotalCents().value();
    // The invoice's date decides the taxes, and the record's tax day only steps in when that date
    // cannot be parsed. The taxes may thus differ from the record's, which is why the total is
    // summed again from these lines instead of reusing the one above.
    const Day day = parseDay(invoice.details.date).value_or(record.taxDay());
    const std::vector<TaxLine> lines =
        taxLinesOn(invoice.subtotalCents, taxesInForce(record.taxScheme(), day));
    for (const TaxLine& line : lines)
        invoice.taxes.push_back({taxLabel(line.tax), {}, line.cents});
    invoice.totalCents = totalWith(invoice.subtotalCents, lines);
    return invoice;
}

// Works on its own copy and negates the subtotal, each tax and the total together, so they still
// add up: 10000 + 700 = 10700 becomes -10000 - 700 = -10700. The rows keep their amounts and
// signs.
Invoice creditNoteOf(Invoice invoice, std::int64_t number, std::string date, std::string reason) {
    invoice.creditNumber = number;
    invoice.creditDate = std::move(date);
    invoice.creditReason = std::move(reason);
    invoice.subtotalCents = -invoice.subtotalCents;
    for (InvoiceTax& tax : invoice.taxes)
        tax.cents = -tax.cents;
    invoice.totalCents = -invoice.totalCents;
    return invoice;
}

std::string totalLabel(const Invoice& invoice) {
    return invoice.currency.empty() ? std::string(kInvoiceTotal)
                                    : std::string(kInvoiceTotal) + " (" + invoice.currency + ")";
}

std::string billedCustomer(const Computer& record) {
    // A name that is empty or made only of spaces and asterisks counts as no customer and gives an
    // empty text.
    const std::string& name = record.customerName();
    if (name.find_first_not_of(" *") == std::string::npos)
        return {};
    return codepage::toUtf8(name);
}

// Takes the customer's first word, up to eight characters, with ASCII letters in capitals and
// control characters and slashes as dashes: " Ann/Lee Shop" gives "ANN-LEE". A blank name gives
// "INVOICE".
std::string invoiceFileStem(std::string_view customer) {
    constexpr std::size_t kMaxCharacters = 8;
    const auto start = customer.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return "INVOICE";
    customer.remove_prefix(start);
    customer = customer.substr(0, customer.find(' '));
    std::string stem;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < customer.size(); ++i) {
        const auto c = static_cast<unsigned char>(customer[i]);
        const bool continues = (c & 0xC0) == 0x80;
        // Only bytes that start a character are counted, and the loop stops at the ninth such
        // byte, so the eighth character keeps all its bytes.
        if (!continues && characters++ == kMaxCharacters)
            break;
        const auto next = i + 1 < customer.size() ? static_cast<unsigned char>(customer[i + 1]) : 0;
        // In UTF-8 these controls take two bytes, so the second is skipped and the pair yields one
        // dash.
        if (c == 0xC2 && next >= 0x80 && next < 0xA0) {
            // A C1 control, U+0080 to U+009F.
            stem += '-';
            ++i;
        } else if (c < 0x20 || c == 0x7F || c == '/')
            stem += '-';
        else if (c >= 'a' && c <= 'z')
            stem += static_cast<char>(c - 'a' + 'A');
        else
            stem += static_cast<char>(c);
    }
    // These two names mean directories, so they cannot serve as a stem.
    if (stem == "." || stem == "..")
        return "INVOICE";
    return stem;
}

std::string invoiceNumberText(std::int64_t number) {
    // Six digits are a minimum: 42 gives 000042, and a longer number is written in full, which 32
    // bytes hold for any 64-bit value.
    char text[32];
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(number));
    return text;
}

} // namespace zarv
