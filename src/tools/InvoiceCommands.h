#pragma once

#include "tools/Tool.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zarv::tools {

/// Adds register, invoices, invoice, credit and reprint; the documents are laid out by the
/// helper program `renderer`, or when none is given the one installed with zarv-cfg.
void addInvoiceCommands(Tool& tool, std::filesystem::path renderer = {});

/// The register `given` names, a file's path made absolute or a server's address as it is;
/// this machine's own when none is given, or why there is none.
[[nodiscard]] Result<std::filesystem::path> registerOr(const std::filesystem::path& given);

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
    /// Replace a file already at OUT.PDF.
    bool force = false;
    /// Invoice a configuration invoiced before.
    bool again = false;
    /// Date an invoice more than 30 days ahead.
    bool ahead = false;
};

/// What `zarv-cfg invoices` shows.
enum class Listing { Table, Json, Csv, Check };

/// Lists the register's invoices and credit notes.
[[nodiscard]] int invoicesCommand(const std::filesystem::path& registerPath, Listing listing,
                                  Streams& streams);

/// Makes the invoice of `config` as `out`, registered under the next number unless
/// `options.noRegister`.
[[nodiscard]] int invoiceCommand(const std::filesystem::path& config,
                                 const std::filesystem::path& out, const InvoiceOptions& options,
                                 Streams& streams, const std::filesystem::path& renderer = {});

/// What `zarv-cfg credit` takes besides the invoice's number and OUT.PDF.
struct CreditOptions {
    std::string reason;
    std::string date;
    std::filesystem::path registerPath;
    bool force = false;
};

/// Makes the credit note of invoice `number` as `out`.
[[nodiscard]] int creditCommand(std::int64_t number, const std::filesystem::path& out,
                                const CreditOptions& options, Streams& streams,
                                const std::filesystem::path& renderer = {});

/// Makes registered invoice ("123") or credit note ("CN000004") `which` again, from its
/// stored configuration, as `out`.
[[nodiscard]] int reprintCommand(const std::string& which, const std::filesystem::path& out,
                                 const std::filesystem::path& registerPath, Streams& streams,
                                 const std::filesystem::path& renderer = {});

} // namespace zarv::tools
