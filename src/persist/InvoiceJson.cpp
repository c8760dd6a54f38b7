#include "persist/InvoiceJson.h"

#include "model/Computer.h"

namespace zarv {
namespace {

// Raised when what a document shows changes its meaning, so that an older program refuses
// rather than misreads it.
constexpr int kIssuedAsVersion = 1;

} // namespace

std::string issuedAsText(const Invoice& invoice) {
    const nlohmann::json text{{"version", kIssuedAsVersion}, {"invoice", invoice}};
    // The texts are the dealer's; anything that is not UTF-8 is kept readable.
    return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<Invoice> invoiceIssuedAs(const std::string& text) {
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        if (parsed.value("version", 0) != kIssuedAsVersion)
            return Failed{std::string("it was issued by a newer version of this program")};
        return parsed.at("invoice").get<Invoice>();
    } catch (const nlohmann::json::exception& error) {
        return Failed{std::string("what was kept of it is damaged (") + error.what() + ")"};
    }
}

Result<Invoice> reprintedInvoice(const Computer& record, const InvoiceDetails& details,
                                 const std::string& issuedAs) {
    // The record of a stored configuration charges 1991's taxes, as every invoice did then.
    if (issuedAs.empty())
        return invoiceOf(record, details);
    auto invoice = invoiceIssuedAs(issuedAs);
    if (!invoice.ok())
        return invoice;
    invoice->details = details;
    invoice->proof = false;
    return invoice;
}

} // namespace zarv
