#pragma once

// The invoice as zarv-cfg sends it to zarv-render: every field of `Invoice` and its language,
// texts in UTF-8 as the invoice holds them. Both programs include this one definition.

#include "persist/InvoiceJson.h"

#include <nlohmann/json.hpp>

namespace zarv::tools::render {

inline nlohmann::json invoiceRequest(const Invoice& invoice) {
    return invoiceJson(invoice);
}

/// The invoice a request holds; throws nlohmann::json::exception for a malformed one.
inline Invoice invoiceFromRequest(const nlohmann::json& request) {
    return invoiceFromJson(request);
}

} // namespace zarv::tools::render
