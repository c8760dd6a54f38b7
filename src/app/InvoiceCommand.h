#pragma once

#include <filesystem>

namespace zarv {

class ZARVView;

/// Where Qt puts the application's data: the register's folder, "invoices.sqlite" in it. The
/// register itself is found by `defaultRegisterPath`, which zarv-cfg uses too; the two agree.
[[nodiscard]] std::filesystem::path invoiceRegisterPath();

/// "To Invoice": asks for the invoice's details, issues it through the invoice service as
/// NAME-INV000123.PDF in the working folder, then offers it to print.
void issueInvoice(ZARVView& view);

} // namespace zarv
