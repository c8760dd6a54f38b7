#pragma once

#include "tools/Tool.h"

#include <filesystem>
#include <string_view>

namespace zarv::tools {

/// The commands that work on the invoice register's service and catalogue. They need the
/// register's database libraries, which zarv-cfg loads only for a run of one of them.
struct RegisterCommands {
    void (*addInvoiceCommands)(Tool& tool, std::filesystem::path renderer);
    void (*addCatalogueCommands)(Tool& tool);
};

/// Adds zarv-cfg's commands in the order its help lists them; without `registerCommands`, only
/// those that load no database library until they find a register to read.
void addCommands(Tool& tool, const RegisterCommands* registerCommands);

/// Adds the few commands, `command` among them, that a run of `command` needs, if it is one
/// that loads no database library before it finds a register; answers whether it is. Its run
/// goes as in the whole program: nothing else it is given can name another command.
bool addCommandsFor(Tool& tool, std::string_view command);

} // namespace zarv::tools
