#pragma once

#include "persist/RegisterStore.h"

#include <string>
#include <vector>

namespace zarv {

/// Every invoice, then every credit note, in number order; or why they cannot be read.
[[nodiscard]] Result<std::vector<RegisteredInvoice>> allDocuments(RegisterStore& store);

/// "000123" for an invoice, "CN000004" for a credit note.
[[nodiscard]] std::string documentNumberText(const RegisteredInvoice& document);

/// "issued", "credited", "credit note", or "unfinished" while its file is not known in place.
[[nodiscard]] std::string documentStatus(const RegisteredInvoice& document);

/// The documents as comma-separated values for the accountant, one a line ended by CR LF, with
/// a line of column names first.
[[nodiscard]] std::string registerCsv(const std::vector<RegisteredInvoice>& documents);

} // namespace zarv
