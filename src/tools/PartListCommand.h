#pragma once

#include "tools/Tool.h"

#include <filesystem>

namespace zarv::tools {

/// Adds import-list.
void addPartListCommand(Tool& tool);

/// Turns the part list `list` into the configuration `out`; with `partial`, also when some
/// lines could not be read (they are listed either way).
[[nodiscard]] int importListCommand(const std::filesystem::path& list,
                                    const std::filesystem::path& out, bool partial,
                                    Streams& streams);

} // namespace zarv::tools
