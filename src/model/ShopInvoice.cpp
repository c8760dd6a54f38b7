/*
 * Turns a configuration and the shop's details into an invoice, and writes the texts that go with
 * it. shopInvoice settles the due date first, then for an issued invoice what the shop still
 * lacks, and only then has invoiceOf build the invoice, to which it adds the shop's part. A
 * failure at one step is handed back with its reason and ends the work.
 */
#include "model/ShopInvoice.h"

#include "model/CodePage.h"
#include "model/Said.h"

#include "model/Computer.h"

#include <charconv>

namespace zarv {
namespace {

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

Result<std::string> dueDateFor(const std::string& issued, const std::string& terms) {
    const auto day = parseDay(issued);
    // parseDay also reads dates with slashes, so the size and the dash are tested to let only
    // YYYY-MM-DD through.
    if (!day || issued.size() != 10 || issued[4] != '-')
        return Failed{said("the invoice date %1 is no date of the form YYYY-MM-DD", {issued})};
    const std::string given = trimmed(terms);
    const std::string low = lowered(given);
    if (given.empty() || low == "due on receipt")
        return dayText(*day);
    // Case does not matter, and blanks around the count are dropped. "Net 30" from 2024-01-31
    // gives 2024-03-01, as calendar days are added.
    if (low.starts_with("net ")) {
        const std::string count = trimmed(given.substr(4));
        int days = -1;
        const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), days);
        // The whole count must be read, so "30 days" is refused; from_chars accepts a minus sign,
        // hence the lower bound. 3650 is the longest term allowed.
        if (error == std::errc() && end == count.data() + count.size() && !count.empty() &&
            days >= 0 && days <= 3650)
            return dayText(std::chrono::sys_days(*day) + std::chrono::days(days));
    } else if (const auto due = parseDay(given); due && given.size() == 10 && given[4] == '-') {
        if (*due < *day)
            return Failed{said("the due date %1 is before the invoice date %2", {given, issued})};
        return dayText(*due);
    }
    return Failed{said("the payment terms \"%1\" are none of \"Net N\" (N days), \"Due on "
                       "receipt\" or a due date YYYY-MM-DD",
                       {given})};
}

Result<Invoice> shopInvoice(const Computer& record, InvoiceDetails details, const ShopDetails& shop,
                            std::string reference, InvoiceUse use) {
    const auto due = dueDateFor(details.date, details.terms);
    if (!due.ok())
        return Failed{due.reason()};
    // Parsing again cannot fail, because dueDateFor has accepted this date. It must happen before
    // `details` is moved away below.
    const Day day = *parseDay(details.date);
    if (use == InvoiceUse::Issued) {
        if (const std::string missing = missingForInvoice(shop, record.taxScheme(), day);
            !missing.empty())
            return Failed{missing};
    }
    Result<Invoice> made = invoiceOf(record, std::move(details));
    if (!made)
        return Failed{made.reason()};
    Invoice invoice = std::move(*made);
    const std::vector<Tax>& taxes = taxesInForce(record.taxScheme(), day);
    // Taxes are paired by position, so the invoice must list them in the order of the scheme's
    // period for the same day. The second bound guards against a shorter list.
    for (std::size_t i = 0; i < taxes.size() && i < invoice.taxes.size(); ++i)
        invoice.taxes[i].number = registrationNumber(taxes[i], shop);
    if (!shop.name.empty())
        invoice.seller = {shop.name, shop.address, shop.phone, shop.email};
    invoice.dueDate = *due;
    invoice.currency = "CAD";
    invoice.payment = shop.payment;
    invoice.reference = std::move(reference);
    invoice.proof = use == InvoiceUse::Proof;
    // Only French is passed on; "en" and an unset language both become empty, which stands for
    // English.
    invoice.language = shop.language == kFrenchDocuments ? shop.language : std::string();
    return invoice;
}

std::string configurationReference(const std::string& fileName, const std::string& quotationDate) {
    std::string reference = fileName.empty() ? std::string("unsaved configuration") : fileName;
    if (!quotationDate.empty())
        reference += ", quotation of " + quotationDate;
    return reference;
}

std::string groupedMoney(Cents cents) {
    const std::string plain = formatMoney(cents, 0);
    const bool negative = plain.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    // The plain text must end in a point and two digits, the three characters taken off here.
    const std::size_t point = plain.size() - 3;
    std::string grouped = plain.substr(0, first);
    for (std::size_t i = first; i < point; ++i) {
        grouped += plain[i];
        const std::size_t left = point - i - 1;
        // A comma follows a digit when a multiple of three digits is left before the point: in
        // 1234567.89 six are left after the 1 and three after the 4, giving 1,234,567.89.
        if (left > 0 && left % 3 == 0)
            grouped += ',';
    }
    return grouped + plain.substr(point);
}

} // namespace zarv
