#pragma once

// zarv-cfg run inside the test's process, with every command the program has.

#include "tools/CatalogueCommands.h"
#include "tools/ConfigCommands.h"
#include "tools/InvoiceCommands.h"
#include "tools/ShopCommands.h"
#include "tools/Tool.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace zarv::test {

/// What a run of zarv-cfg answered: its exit code and what it wrote.
struct Ran {
    int code;
    std::string out;
    std::string err;
};

/// Runs `zarv-cfg args...` with `input` as standard input and no terminal; the invoice
/// commands make their documents with the helper program `renderer`.
inline Ran runZarvCfg(std::vector<std::string> args, const std::filesystem::path& renderer = {},
                      const std::string& input = {}) {
    args.insert(args.begin(), "zarv-cfg");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    tools::Tool tool;
    tools::addConfigCommands(tool);
    tools::addInvoiceCommands(tool, renderer);
    tools::addShopCommands(tool);
    tools::addCatalogueCommands(tool);
    std::ostringstream out, err;
    std::istringstream in(input);
    const int code =
        tool.run(static_cast<int>(argv.size()), argv.data(), tools::Streams{out, err, in});
    return {code, out.str(), err.str()};
}

} // namespace zarv::test
