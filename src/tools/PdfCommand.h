#pragma once

#include "tools/Tool.h"

#include <filesystem>

namespace zarv::tools {

/// Adds pdf.
void addPdfCommand(Tool& tool);

/// The quotation, header then body, laid out as the printer gets it and written as a PDF.
[[nodiscard]] int pdfCommand(const std::filesystem::path& config, const std::filesystem::path& pdf,
                             Streams& streams);

} // namespace zarv::tools
