#include "tools/Commands.h"
#include "tools/Messages.h"
#include "tools/RegisterModule.h"
#include "tools/Tool.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string_view>
#include <unistd.h>

namespace {

using namespace zarv::tools;

// The leak checker of a sanitized build looks at what is left when the program exits.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeaksChecked = true;
#elif defined(__has_feature)
constexpr bool kLeaksChecked = __has_feature(address_sanitizer);
#else
constexpr bool kLeaksChecked = false;
#endif

int runCommand(int argc, char** argv) {
    try {
        chooseMessageLanguage();
        Streams streams{std::cout, std::cerr, std::cin, ::isatty(STDOUT_FILENO) == 1};
        // A command that needs no database library, or --version alone, runs without the
        // register module and without setting up the other commands.
        if (const auto code = runWithoutParser(argc, argv, streams))
            return *code;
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

} // namespace

int main(int argc, char** argv) {
    const int code = runCommand(argc, argv);
    if constexpr (kLeaksChecked)
        return code;
    // The command has finished its files and its output is flushed here; what the program's
    // destructors would do at exit is only to give memory back, at the cost of touching code
    // that a quick run never needed.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}
