#pragma once

#include "tools/Tool.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace zarv::tools {

/// The commands that work on the invoice register's service and catalogue. They need the
/// register's database libraries, which zarv-cfg loads only for a run that sets up every
/// command: one of these, help, or a word that names no command.
struct RegisterCommands {
    void (*addInvoiceCommands)(Tool& tool, std::filesystem::path renderer);
    void (*addCatalogueCommands)(Tool& tool);
};

/// Adds zarv-cfg's commands in the order its help lists them; without `registerCommands`, only
/// those that load no database library until they find a register to read.
void addCommands(Tool& tool, const RegisterCommands* registerCommands);

/// Adds `command` alone (a group with its subcommands), if it is one that loads no database
/// library before it finds a register; answers whether it is. Its run goes as in the whole
/// program: nothing else it is given can name another command.
bool addCommandsFor(Tool& tool, std::string_view command);

/// Runs `zarv-cfg check FILE`, given nothing else, as the parser would but without setting one
/// up: the exit code, or nothing when the arguments are any other.
[[nodiscard]] std::optional<int> runWithoutParser(int argc, const char* const* argv,
                                                  Streams& streams);

} // namespace zarv::tools
