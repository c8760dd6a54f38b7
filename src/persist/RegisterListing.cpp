/*
 * Turns a register's documents into words and CSV text. allDocuments gathers both series through
 * the store, and registerCsv writes one line for each document it is given. It takes the number
 * and status from the same helpers that are offered to other callers.
 */
#include "persist/RegisterListing.h"

#include "model/Invoice.h"
#include "model/Money.h"

namespace zarv {

namespace {

// Quotes a field only when it holds a comma, quote or line break, doubling inner quotes: Lee "A",
// Ltd becomes "Lee ""A"", Ltd".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

Result<std::vector<RegisteredInvoice>> allDocuments(RegisterStore& store) {
    std::vector<RegisteredInvoice> all;
    for (const Series series : {Series::Invoice, Series::CreditNote}) {
        auto some = store.list(series);
        // One unreadable series fails the whole call, so a partial list is never returned.
        if (!some.ok())
            return Failed{some.reason()};
        all.insert(all.end(), some->begin(), some->end());
    }
    return all;
}

std::string documentNumberText(const RegisteredInvoice& d) {
    return (d.series == Series::CreditNote ? "CN" : "") + invoiceNumberText(d.number);
}

std::string documentStatus(const RegisteredInvoice& d) {
    // Tested first, so an unfinished credit note is "unfinished" too.
    if (d.pending)
        return "unfinished";
    if (d.series == Series::CreditNote)
        return "credit note";
    return d.creditedBy != 0 ? "credited" : "issued";
}

std::string registerCsv(const std::vector<RegisteredInvoice>& documents) {
    std::string csv = "number,kind,date,customer,total,status,credits,credited_by,reason,file,"
                      "sha256,issued\r\n";
    // The order must match the header line above. A credits or creditedBy of 0 means none and
    // leaves the cell empty.
    for (const RegisteredInvoice& d : documents)
        csv += documentNumberText(d) + ',' +
               (d.series == Series::Invoice ? "invoice" : "credit note") + ',' + d.date + ',' +
               csvField(d.customer) + ',' + formatMoney(d.totalCents, 0) + ',' + documentStatus(d) +
               ',' + (d.credits != 0 ? invoiceNumberText(d.credits) : "") + ',' +
               (d.creditedBy != 0 ? "CN" + invoiceNumberText(d.creditedBy) : "") + ',' +
               csvField(d.reason) + ',' + csvField(d.file) + ',' + d.sha256 + ',' + d.issued +
               "\r\n";
    return csv;
}

} // namespace zarv
