#include "tools/Commands.h"
#include "tools/Messages.h"
#include "tools/RegisterModule.h"
#include "tools/Tool.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <string_view>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace zarv::tools;
    try {
        chooseMessageLanguage();
        const Streams streams{std::cout, std::cerr, std::cin, ::isatty(STDOUT_FILENO) == 1};
        // A command that needs no database library, or --version alone, runs without the
        // register module and without setting up the other commands.
        if (argc == 2 && std::string_view(argv[1]) == "--version")
            return Tool().run(argc, argv, streams);
        if (Tool few; argc >= 2 && addCommandsFor(few, argv[1]))
            return few.run(argc, argv, streams);
        // Help, the register's commands and a mistyped word get every command, as one program.
        const auto module = registerModule();
        if (!module.ok()) {
            std::cerr << "zarv-cfg: " << module.reason() << '\n';
            return kExitTrouble;
        }
        Tool whole;
        addCommands(whole, &(*module)->commands);
        return whole.run(argc, argv, streams);
    } catch (const std::bad_alloc&) {
        // Even the commands could not be set up; fputs needs no memory of its own.
        std::fputs(kOutOfMemory, stderr);
        return kExitTrouble;
    }
}
