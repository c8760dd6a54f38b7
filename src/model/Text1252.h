#pragma once

#include "model/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zarv {

/// Why a UTF-8 text cannot become a configuration's Windows-1252 text.
struct Unheld1252 {
    /// Byte offset in the UTF-8 text of what is not held.
    std::size_t offset = 0;
    /// The character that the code page lacks, or NUL, which no configuration text holds.
    char32_t codePoint = 0;
    /// The bytes are no UTF-8 at all.
    bool malformed = false;

    /// In words, naming the character: "the character “≥” (U+2265) ...".
    [[nodiscard]] std::string describe() const;
};

/// Whether `text` is well-formed UTF-8.
[[nodiscard]] bool isUtf8(std::string_view text);

/// The UTF-8 text in Windows-1252, or what it holds that the code page or a configuration
/// cannot hold.
[[nodiscard]] Result<std::string, Unheld1252> utf8To1252(std::string_view utf8);

} // namespace zarv
