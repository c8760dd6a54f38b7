#pragma once

#include <string_view>

namespace zarv {

/// The program's manual (Markdown, UTF-8), as docs/manual.md holds it.
[[nodiscard]] std::string_view manual();
/// Gives the help window the manual and the section each dialog's F1 opens.
void installManual();

} // namespace zarv
