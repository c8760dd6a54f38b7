#pragma once

#include "model/Invoice.h"
#include "model/Result.h"
#include "model/ShopDetails.h"

#include <string>

namespace zarv {

class Computer;

/// The due date that payment `terms` give an invoice dated `issued` (YYYY-MM-DD): "Net N" is N
/// days later, "Due on receipt" (or no terms) the issue date, a date YYYY-MM-DD itself; why not
/// for any other terms or a due date before the issue date.
[[nodiscard]] Result<std::string> dueDateFor(const std::string& issued, const std::string& terms);

/// Whether something was issued or is a proof outside the register.
enum class InvoiceUse { Issued, Proof };

/// The invoice `shop` sends for `record` (whose scheme gives the taxes): the seller block, each
/// tax with its registration number, the due date, CAD, the payment instructions and
/// `reference`. Refused with what is missing while the shop may not issue invoices, unless it is
/// a proof, which shows the record's company when the shop has no name.
[[nodiscard]] Result<Invoice> shopInvoice(const Computer& record, InvoiceDetails details,
                                          const ShopDetails& shop, std::string reference,
                                          InvoiceUse use);

/// "FILE.CFG, quotation of DATE": which configuration an invoice bills.
[[nodiscard]] std::string configurationReference(const std::string& fileName,
                                                 const std::string& quotationDate);

/// The amount with thousands separators, "12,345.67".
[[nodiscard]] std::string groupedMoney(Cents cents);

} // namespace zarv
