#pragma once

#include "tools/Tool.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zarv::tools {

/// Adds invoices, invoice and reprint; the documents are laid out by the helper program
/// `renderer`, or when none is given the one installed with zarv-cfg.
void addInvoiceCommands(Tool& tool, std::filesystem::path renderer = {});

/// The register Quorvane itself keeps: invoices.sqlite in its data folder,
/// $XDG_DATA_HOME/Velmoria/Quorvane (by default ~/.local/share/Velmoria/Quorvane).
[[nodiscard]] std::filesystem::path defaultRegisterPath();

/// What `zarv-cfg invoice` takes besides its files. Empty texts take their defaults.
struct InvoiceOptions {
    std::string customer;
    std::string date;
    std::string address;
    std::string terms;
    std::filesystem::path registerPath;
    /// Whose taxes to charge instead of the shop's: a province's code, "1991" or "custom".
    std::string province;
    /// The number of a copy made outside the register.
    std::optional<std::int64_t> number;
    bool noRegister = false;
};

/// Lists the register as a table, or with `json` as an array of objects.
[[nodiscard]] int invoicesCommand(const std::filesystem::path& registerPath, bool json,
                                  Streams& streams);

/// Makes the invoice of `config` as `out`, registered under the next number unless
/// `options.noRegister`.
[[nodiscard]] int invoiceCommand(const std::filesystem::path& config,
                                 const std::filesystem::path& out, const InvoiceOptions& options,
                                 Streams& streams, const std::filesystem::path& renderer = {});

/// Makes registered invoice `number` again, from its stored configuration, as `out`.
[[nodiscard]] int reprintCommand(std::int64_t number, const std::filesystem::path& out,
                                 const std::filesystem::path& registerPath, Streams& streams,
                                 const std::filesystem::path& renderer = {});

} // namespace zarv::tools
