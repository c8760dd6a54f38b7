#pragma once

#include "tools/ShopCommands.h"
#include "tools/Tool.h"

#include <filesystem>

namespace zarv::tools {

/// Adds pdf; it runs the helper program `renderer`, or when none is given the one installed
/// with zarv-cfg.
void addPdfCommand(Tool& tool, std::filesystem::path renderer = {});

/// The quotation, header then body, laid out as the printer gets it and written as a PDF by the
/// helper program `renderer` (found beside the running program when empty).
[[nodiscard]] int pdfCommand(const std::filesystem::path& config, const std::filesystem::path& pdf,
                             Streams& streams, const std::filesystem::path& renderer = {},
                             const TaxChoice& taxes = {});

} // namespace zarv::tools
