#include "tools/CatalogueCommands.h"
#include "tools/ConfigCommands.h"
#include "tools/InvoiceCommands.h"
#include "tools/Messages.h"
#include "tools/PartListCommand.h"
#include "tools/PdfCommand.h"
#include "tools/ShopCommands.h"
#include "tools/Tool.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <unistd.h>

int main(int argc, char** argv) {
    try {
        zarv::tools::chooseMessageLanguage();
        zarv::tools::Tool tool;
        zarv::tools::addConfigCommands(tool);
        zarv::tools::addPdfCommand(tool);
        zarv::tools::addInvoiceCommands(tool);
        zarv::tools::addShopCommands(tool);
        zarv::tools::addPartListCommand(tool);
        zarv::tools::addCatalogueCommands(tool);
        // Further subcommands are added here, one call each.
        return tool.run(
            argc, argv,
            zarv::tools::Streams{std::cout, std::cerr, std::cin, ::isatty(STDOUT_FILENO) == 1});
    } catch (const std::bad_alloc&) {
        // Even the commands could not be set up; fputs needs no memory of its own.
        std::fputs(zarv::tools::kOutOfMemory, stderr);
        return zarv::tools::kExitTrouble;
    }
}
