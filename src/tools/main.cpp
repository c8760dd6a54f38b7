#include "tools/ConfigCommands.h"
#include "tools/Tool.h"
#ifdef ZARV_PDF_COMMAND
#include "tools/PdfCommand.h"
#endif

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    zarv::tools::Tool tool;
    zarv::tools::addConfigCommands(tool);
#ifdef ZARV_PDF_COMMAND
    zarv::tools::addPdfCommand(tool);
#endif
    // Further subcommands are added here, one call each.
    return tool.run(
        argc, argv,
        zarv::tools::Streams{std::cout, std::cerr, std::cin, ::isatty(STDOUT_FILENO) == 1});
}
