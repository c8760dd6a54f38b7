#pragma once

#include "model/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zarv::tools {

/// The folder of the running program, empty when the system cannot tell.
[[nodiscard]] std::filesystem::path runningFolder();

/// The program `name` that is installed with the one in `folder`: beside it (as in the build
/// tree), or in `folder/../libexec/quorvane/` (as installed). The reason names both places.
[[nodiscard]] Result<std::filesystem::path> findCompanion(std::string_view name,
                                                          const std::filesystem::path& folder);

/// Runs `program` with `arguments` and `input` on its standard input. Answers what it wrote on
/// standard output when it exits with 0, or the reason: its last line on standard error, or
/// how it ended.
[[nodiscard]] Result<std::string> runProgram(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments,
                                             std::string_view input);

} // namespace zarv::tools
