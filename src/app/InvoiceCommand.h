#pragma once

#include <filesystem>

namespace zarv {

class ZARVView;

/// "To Invoice": asks for the invoice's details, issues it through the invoice service as
/// NAME-INV000123.PDF in the working folder, then offers it to print.
void issueInvoice(ZARVView& view);

} // namespace zarv
