#pragma once

#include "model/PartKind.h"
#include "tools/Tool.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zarv::tools {

/// Adds catalogue (import, export, list) and customers (with remove).
void addCatalogueCommands(Tool& tool);

/// Imports the catalogue file `csv` into the register's catalogue, all or nothing.
[[nodiscard]] int catalogueImportCommand(const std::filesystem::path& csv,
                                         const std::filesystem::path& registerPath,
                                         Streams& streams);

/// Writes the catalogue as a catalogue file to `out` (standard output for "-").
[[nodiscard]] int catalogueExportCommand(const std::filesystem::path& out,
                                         const std::filesystem::path& registerPath,
                                         Streams& streams);

/// Lists the catalogue, or the entries of `kind`, as a table or with `json` as JSON.
[[nodiscard]] int catalogueListCommand(std::optional<PartKind> kind, bool json,
                                       const std::filesystem::path& registerPath, Streams& streams);

/// Lists the customers with their invoices, as a table or with `json` as JSON.
[[nodiscard]] int customersCommand(bool json, const std::filesystem::path& registerPath,
                                   Streams& streams);

/// Lays `rows` out in columns two blanks apart, the first row a heading; the columns in
/// `right` are aligned on the right. Widths count UTF-8 characters.
[[nodiscard]] std::string tableText(const std::vector<std::vector<std::string>>& rows,
                                    const std::vector<bool>& right);

} // namespace zarv::tools
