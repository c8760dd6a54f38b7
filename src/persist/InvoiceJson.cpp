#include "persist/InvoiceJson.h"

#include "model/Computer.h"
#include "model/Said.h"

namespace zarv {
namespace {

// Raised when what a document shows changes its meaning, so that an older program refuses
// rather than misreads it. A document in another language than English is of the second: an
// older program would make it again in English.
constexpr int kIssuedAsVersion = 1;
constexpr int kIssuedInLanguageVersion = 2;

} // namespace

nlohmann::json invoiceJson(const Invoice& invoice) {
    nlohmann::json json = invoice;
    if (!invoice.language.empty())
        json["language"] = invoice.language;
    return json;
}

Invoice invoiceFromJson(const nlohmann::json& json) {
    Invoice invoice = json.get<Invoice>();
    invoice.language = json.value("language", std::string());
    return invoice;
}

std::string issuedAsText(const Invoice& invoice) {
    const int version = invoice.language.empty() ? kIssuedAsVersion : kIssuedInLanguageVersion;
    const nlohmann::json text{{"version", version}, {"invoice", invoiceJson(invoice)}};
    // The texts are the dealer's; anything that is not UTF-8 is kept readable.
    return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<Invoice> invoiceIssuedAs(const std::string& text) {
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        const int version = parsed.value("version", 0);
        if (version != kIssuedAsVersion && version != kIssuedInLanguageVersion)
            return Failed{std::string(said("it was issued by a newer version of this program"))};
        return invoiceFromJson(parsed.at("invoice"));
    } catch (const nlohmann::json::exception& error) {
        return Failed{said("what was kept of it is damaged (%1)", {error.what()})};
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
