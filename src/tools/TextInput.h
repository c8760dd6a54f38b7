#pragma once

#include "model/Result.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>

namespace zarv::tools {

/// The whole text of `path`, standard input for "-", of at most `limit` bytes; or why there is
/// none, in words that name the file.
[[nodiscard]] Result<std::string> readTextInput(const std::filesystem::path& path, std::istream& in,
                                                std::size_t limit);

} // namespace zarv::tools
