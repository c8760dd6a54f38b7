#include "model/Invoice.h"

#include "model/CodePage.h"
#include "model/Computer.h"

#include <cmath>
#include <cstdio>

namespace zarv {
namespace {

// A price of 0.125 sold three times comes to 0.38, not three times 0.13; the row shows the price
// that gives its amount.
std::string unitTextOf(const InvoiceRow& row, double unitPrice) {
    Cents times = 0;
    const bool overflows = __builtin_mul_overflow(row.quantity, row.unitCents, &times);
    // Prices too large for cents to matter are held as every amount is.
    if ((!overflows && times == row.amountCents) || !std::isfinite(unitPrice) ||
        std::fabs(unitPrice) >= 1e12)
        return formatMoney(row.unitCents, 0);
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", unitPrice);
    std::string shown = text;
    while (shown.size() > 3 && shown.back() == '0' && shown[shown.size() - 3] != '.')
        shown.pop_back();
    return shown;
}

InvoiceRow rowOf(const Component& part) {
    InvoiceRow row;
    row.amountCents = part.amount();
    row.unitCents = row.amountCents;
    if (const auto* board = dynamic_cast<const MotherBoard*>(&part)) {
        row.description = board->type();
        row.manufacturer = board->manufacturer();
    } else if (const auto* monitor = dynamic_cast<const Monitor*>(&part)) {
        row.description = monitor->name();
        row.manufacturer = monitor->manufacturer();
    } else if (const auto* drive = dynamic_cast<const DiskDrive*>(&part)) {
        row.description = drive->name();
        row.manufacturer = drive->manufacturer();
    } else if (const auto* other = dynamic_cast<const OtherParts*>(&part)) {
        row.description = other->name();
        row.manufacturer = other->manufacturer();
        row.quantity = other->quantity();
        row.unitCents = toCents(other->unitPrice());
        row.unitText = unitTextOf(row, other->unitPrice());
    }
    if (row.unitText.empty())
        row.unitText = formatMoney(row.unitCents, 0);
    row.description = codepage::toUtf8(row.description);
    row.manufacturer = codepage::toUtf8(row.manufacturer);
    return row;
}

} // namespace

Invoice invoiceOf(const Computer& record, InvoiceDetails details) {
    Invoice invoice;
    invoice.details = std::move(details);
    invoice.company = codepage::toUtf8(record.companyName());
    invoice.telephoneFax = codepage::toUtf8(record.telephoneFax());
    record.forEachPart([&](const Component& part) { invoice.rows.push_back(rowOf(part)); });
    invoice.subtotalCents = record.subtotalCents();
    const Day day = parseDay(invoice.details.date).value_or(record.taxDay());
    const std::vector<TaxLine> lines =
        taxLinesOn(invoice.subtotalCents, taxesInForce(record.taxScheme(), day));
    for (const TaxLine& line : lines)
        invoice.taxes.push_back({taxLabel(line.tax), {}, line.cents});
    invoice.totalCents = totalWith(invoice.subtotalCents, lines);
    return invoice;
}

std::string totalLabel(const Invoice& invoice) {
    return invoice.currency.empty() ? std::string(kInvoiceTotal)
                                    : std::string(kInvoiceTotal) + " (" + invoice.currency + ")";
}

std::string billedCustomer(const Computer& record) {
    const std::string& name = record.customerName();
    if (name.find_first_not_of(" *") == std::string::npos)
        return {};
    return codepage::toUtf8(name);
}

std::string invoiceNumberText(std::int64_t number) {
    char text[32];
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(number));
    return text;
}

} // namespace zarv
