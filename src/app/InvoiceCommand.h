#pragma once

#include <filesystem>

namespace zarv {

class ZARVView;

/// This machine's own register, where zarv-cfg finds it too (`defaultRegisterPath`); empty
/// where there is no home to keep one in. The program issues into `registerPlace()`, which is
/// that one unless the dealer set another.
[[nodiscard]] std::filesystem::path invoiceRegisterPath();

/// "To Invoice": asks for the invoice's details, issues it through the invoice service as
/// NAME-INV000123.PDF in the working folder, then offers it to print.
void issueInvoice(ZARVView& view);

} // namespace zarv
