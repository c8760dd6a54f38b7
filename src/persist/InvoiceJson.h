#pragma once

// Every field of `Invoice` as JSON, texts in UTF-8 as the invoice holds them: what zarv-cfg
// sends its helper, and what the register keeps of an invoice as it was issued.

#include "model/Invoice.h"
#include "model/Result.h"

#include <nlohmann/json.hpp>

#include <string>

namespace zarv {

class Computer;

// One list of names serves both ways, so writer and reader cannot drift apart.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(InvoiceDetails, number, date, customer, address, terms)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(InvoiceRow, description, manufacturer, quantity, unitCents,
                                   unitText, amountCents)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(InvoiceTax, label, number, cents)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(InvoiceSeller, name, address, phone, email)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Invoice, details, company, telephoneFax, rows, subtotalCents,
                                   taxes, totalCents, seller, dueDate, currency, payment, reference,
                                   proof, creditNumber, creditDate, creditReason)

/// The invoice as JSON: its fields, and its language where that is not English.
[[nodiscard]] nlohmann::json invoiceJson(const Invoice& invoice);
/// The invoice `json` holds; throws nlohmann::json::exception for a malformed one.
[[nodiscard]] Invoice invoiceFromJson(const nlohmann::json& json);

/// The invoice as issued, for the register to keep with it.
[[nodiscard]] std::string issuedAsText(const Invoice& invoice);

/// The invoice a register kept as issued; why not when the text is damaged.
[[nodiscard]] Result<Invoice> invoiceIssuedAs(const std::string& text);

/// A registered invoice made again: the document kept as issued with the register's `details`,
/// or for one issued before documents were kept, the invoice of `record` as it was made then.
[[nodiscard]] Result<Invoice> reprintedInvoice(const Computer& record,
                                               const InvoiceDetails& details,
                                               const std::string& issuedAs);

} // namespace zarv
