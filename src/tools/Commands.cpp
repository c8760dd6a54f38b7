#include "tools/Commands.h"

#include "tools/ConfigCommands.h"
#include "tools/PartListCommand.h"
#include "tools/PdfCommand.h"
#include "tools/ShopCommands.h"

#include <algorithm>
#include <array>

namespace zarv::tools {

namespace {

void addPdf(Tool& tool) {
    addPdfCommand(tool);
}

// The commands that need no database library, each with the function that adds it alone: a
// run of one of them sets up only its own options, most of what a quick check would cost.
struct Alone {
    std::string_view command;
    void (*add)(Tool&);
};
constexpr std::array kAlone{
    Alone{"quote", addQuoteCommand},
    Alone{"report", addReportCommand},
    Alone{"dump", addDumpCommand},
    Alone{"check", addCheckCommand},
    Alone{"copy", addCopyCommand},
    Alone{"pdf", addPdf},
    Alone{"shop", addShopGroup},
    Alone{"taxes", addTaxesCommand},
    Alone{"import-list", addPartListCommand},
};

} // namespace

void addCommands(Tool& tool, const RegisterCommands* registerCommands) {
    addConfigCommands(tool);
    addPdf(tool);
    if (registerCommands != nullptr)
        registerCommands->addInvoiceCommands(tool, {});
    addShopCommands(tool);
    addPartListCommand(tool);
    if (registerCommands != nullptr)
        registerCommands->addCatalogueCommands(tool);
    // Further subcommands are added here, one call each, and to kAlone when they load no
    // database library.
}

bool addCommandsFor(Tool& tool, std::string_view command) {
    const auto* const alone = std::find_if(kAlone.begin(), kAlone.end(),
                                           [&](const Alone& a) { return a.command == command; });
    if (alone == kAlone.end())
        return false;
    alone->add(tool);
    return tool.hasCommand(command);
}

std::optional<int> runWithoutParser(int argc, const char* const* argv, Streams& streams) {
    // Anything but one plain file after the command (an option, "--", a second word) is left to
    // the parser, which says what is wrong with it.
    if (argc != 3 || std::string_view(argv[1]) != "check" ||
        (argv[2][0] == '-' && argv[2][1] != '\0'))
        return std::nullopt;
    const std::filesystem::path config = argv[2];
    return Tool::finish([&config](Streams& s) { return checkCommand(config, s); }, streams);
}

} // namespace zarv::tools
