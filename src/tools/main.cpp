#include "tools/ConfigCommands.h"
#include "tools/Tool.h"

#include <iostream>

int main(int argc, char** argv) {
    zarv::tools::Tool tool;
    zarv::tools::addConfigCommands(tool);
    // Further subcommands are added here, one call each.
    return tool.run(argc, argv, std::cout, std::cerr);
}
