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
    invoice.gstCents = record.gstCents();
    invoice.pstCents = record.pstCents();
    invoice.totalCents = record.totalCents();
    return invoice;
}

Invoice creditNoteOf(Invoice invoice, std::int64_t number, std::string date, std::string reason) {
    invoice.creditNumber = number;
    invoice.creditDate = std::move(date);
    invoice.creditReason = std::move(reason);
    invoice.subtotalCents = -invoice.subtotalCents;
    invoice.gstCents = -invoice.gstCents;
    invoice.pstCents = -invoice.pstCents;
    invoice.totalCents = -invoice.totalCents;
    return invoice;
}

std::string billedCustomer(const Computer& record) {
    const std::string& name = record.customerName();
    if (name.find_first_not_of(" *") == std::string::npos)
        return {};
    return codepage::toUtf8(name);
}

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
        if (!continues && characters++ == kMaxCharacters)
            break;
        const auto next = i + 1 < customer.size() ? static_cast<unsigned char>(customer[i + 1]) : 0;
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
    if (stem == "." || stem == "..")
        return "INVOICE";
    return stem;
}

std::string invoiceNumberText(std::int64_t number) {
    char text[32];
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(number));
    return text;
}

} // namespace zarv
