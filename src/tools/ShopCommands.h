#pragma once

#include "model/Computer.h"
#include "model/Result.h"
#include "model/ShopDetails.h"
#include "tools/Tool.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zarv::tools {

/// Whose taxes a command charges: the shop details of a register, and a scheme that overrides
/// them.
struct TaxChoice {
    /// Empty for Quorvane's own register.
    std::filesystem::path registerPath;
    /// A province's or territory's code, "1991" or "custom"; empty for the shop's own.
    std::string province;
};

/// Adds --register and --province to `command`.
void addTaxOptions(CLI::App& command, TaxChoice& choice);

/// The register `given` names, a file's path made absolute or a server's address as it is;
/// this machine's own when none is given, or why there is none.
[[nodiscard]] Result<std::filesystem::path> registerOr(const std::filesystem::path& given);

/// The shop details of the chosen register (none set while there is no register yet, which is
/// not made here), or why they cannot be read.
[[nodiscard]] Result<ShopDetails> shopDetailsFor(const std::filesystem::path& registerPath);

/// Gives `record` the taxes of `choice` (on today's date while the record's is no day); the shop
/// details they came from, or why not.
[[nodiscard]] Result<ShopDetails> taxesOf(Computer& record, const TaxChoice& choice);

/// The same with the shop details `shop` already read, and the taxes of `province` when one is
/// named.
[[nodiscard]] Result<ShopDetails> taxesOf(Computer& record, ShopDetails shop,
                                          const std::string& province);

/// `taxesOf`, saying why not on `streams.err`: the shop details, or the exit code.
[[nodiscard]] Result<ShopDetails, int> chargeTaxes(Computer& record, const TaxChoice& choice,
                                                   Streams& streams);

/// What a command that puts out a configuration's quotation is given.
struct QuotationArgs {
    std::string config;
    std::string out; ///< where the output goes; empty for a command that prints it
    TaxChoice taxes;
};

/// Adds a command reading FILE.CFG and, when `out` names one, writing the output `out` (both
/// required), then the tax options.
CLI::App& addQuotationCommand(Tool& tool, const char* name, const char* description,
                              const char* out, const char* outHelp,
                              std::function<int(const QuotationArgs&, Streams&)> command);

/// Loads `config`, charges the taxes `taxes` chooses and runs `command` on the record and its
/// quotation lines; a step that fails answers its exit code, having said why.
template <class Command>
int onQuotation(const std::filesystem::path& config, Streams& streams, const TaxChoice& taxes,
                Command command) {
    auto loaded = loadForCommand(config, streams);
    if (!loaded)
        return loaded.reason();
    if (const auto shop = chargeTaxes(**loaded, taxes, streams); !shop.ok())
        return shop.reason();
    const auto lines = quotationOf(**loaded, config, streams);
    if (!lines)
        return lines.reason();
    return command(**loaded, *lines);
}

/// Today, in the local time zone.
[[nodiscard]] Day localToday();

/// Adds "shop show", "shop set" and "taxes".
void addShopCommands(Tool& tool);
/// Adds "shop" with "show" and "set".
void addShopGroup(Tool& tool);
/// Adds "taxes".
void addTaxesCommand(Tool& tool);

} // namespace zarv::tools
