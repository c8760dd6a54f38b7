#pragma once

// The invoice as zarv-cfg sends it to zarv-render: every field of `Invoice`, texts in UTF-8 as
// the invoice holds them. Both programs include this one definition.

#include "model/Invoice.h"

#include <nlohmann/json.hpp>

namespace zarv {

// One list of names serves both ways, so the two programs cannot drift apart.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(InvoiceDetails, number, date, customer, address, terms)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(InvoiceRow, description, manufacturer, quantity, unitCents,
                                   unitText, amountCents)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Invoice, details, company, telephoneFax, rows, subtotalCents,
                                   gstCents, pstCents, totalCents, creditNumber, creditDate,
                                   creditReason)

} // namespace zarv

namespace zarv::tools::render {

inline nlohmann::json invoiceRequest(const Invoice& invoice) {
    return invoice;
}

/// The invoice a request holds; throws nlohmann::json::exception for a malformed one.
inline Invoice invoiceFromRequest(const nlohmann::json& request) {
    return request.get<Invoice>();
}

} // namespace zarv::tools::render
