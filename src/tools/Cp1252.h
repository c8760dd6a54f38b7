#pragma once

#include <string>
#include <string_view>

namespace zarv::tools {

/// The Windows-1252 text as UTF-8; the five bytes the code page leaves
/// undefined become the control characters of the same number.
[[nodiscard]] std::string cp1252ToUtf8(std::string_view text);

} // namespace zarv::tools
