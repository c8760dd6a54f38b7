#pragma once

#include <filesystem>

namespace zarv {

class ZARVView;

/// Where the invoice register lives: the application's data folder, "invoices.sqlite".
[[nodiscard]] std::filesystem::path invoiceRegisterPath();

/// "To Invoice": asks for the invoice's details, takes the register's next number, writes
/// NAME-INV000123.PDF into the working folder, then offers it to print.
void issueInvoice(ZARVView& view, const std::filesystem::path& registerPath);

} // namespace zarv
