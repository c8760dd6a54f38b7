#pragma once

#include "tools/ShopCommands.h"
#include "tools/Tool.h"

namespace zarv::tools {

/// Adds quote, report, dump, check and copy.
void addConfigCommands(Tool& tool);
/// Each adds the one command it names.
void addQuoteCommand(Tool& tool);
void addReportCommand(Tool& tool);
void addDumpCommand(Tool& tool);
void addCheckCommand(Tool& tool);
void addCopyCommand(Tool& tool);

/// The quotation, header then body, one UTF-8 line each ended by LF; control characters in
/// caret notation when the output is a terminal.
[[nodiscard]] int quoteCommand(const std::filesystem::path& config, Streams& streams,
                               const TaxChoice& taxes = {});
/// The report file: every line whole, ended by CR LF, Windows-1252.
[[nodiscard]] int reportCommand(const std::filesystem::path& config,
                                const std::filesystem::path& report, Streams& streams,
                                const TaxChoice& taxes = {});
/// Every field as JSON.
[[nodiscard]] int dumpCommand(const std::filesystem::path& config, Streams& streams);
/// Whether the file reads cleanly.
[[nodiscard]] int checkCommand(const std::filesystem::path& config, Streams& streams);
/// Loads one file and saves it as another.
[[nodiscard]] int copyCommand(const std::filesystem::path& from, const std::filesystem::path& to,
                              Streams& streams);

} // namespace zarv::tools
