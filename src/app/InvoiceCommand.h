#pragma once

#include <filesystem>

namespace zarv {

class ZARVView;

/// Where Qt puts the application's data: the register's folder, "invoices.sqlite" in it. The
/// machine's own register is found by `defaultRegisterPath`, which zarv-cfg uses too; the two
/// agree. The program issues into `registerPlace()`, which is that one unless the dealer set
/// another.
[[nodiscard]] std::filesystem::path invoiceRegisterPath();

/// "To Invoice": asks for the invoice's details, issues it through the invoice service as
/// NAME-INV000123.PDF in the working folder, then offers it to print.
void issueInvoice(ZARVView& view);

} // namespace zarv
