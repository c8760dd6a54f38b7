#pragma once

#include <string>
#include <string_view>

namespace zarv {

/// The SHA-256 of `bytes` in 64 lower-case hexadecimal digits.
[[nodiscard]] std::string sha256Hex(std::string_view bytes);

} // namespace zarv
