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

// The commands that need no database library, by the function that adds them. A run of one of
// them builds only its own group: setting up every command's options is most of what a quick
// check would cost.
struct Group {
    std::array<std::string_view, 5> commands;
    void (*add)(Tool&);
};
constexpr std::array kGroups{
    Group{{"quote", "report", "dump", "check", "copy"}, addConfigCommands},
    Group{{"pdf"}, addPdf},
    Group{{"shop", "taxes"}, addShopCommands},
    Group{{"import-list"}, addPartListCommand},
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
    // Further subcommands are added here, one call each, and to kGroups when they load no
    // database library.
}

bool addCommandsFor(Tool& tool, std::string_view command) {
    const auto* const group = std::find_if(kGroups.begin(), kGroups.end(), [&](const Group& g) {
        return !command.empty() &&
               std::find(g.commands.begin(), g.commands.end(), command) != g.commands.end();
    });
    if (group == kGroups.end())
        return false;
    group->add(tool);
    return tool.hasCommand(command);
}

} // namespace zarv::tools
