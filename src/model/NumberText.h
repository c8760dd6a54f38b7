#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarv {

// Numbers typed in dialogs arrive as texts and are read leniently: only the
// first kNumberTextChars characters count and anything that does not read as
// a number gives 0. A decimal is bounded to +-kNumberLimit, the largest value
// ten typed digits can spell, so no exponent ("1e99", "1e400") can make a
// number wider than its text when it is printed.

/// How many characters of a number text are read.
inline constexpr std::size_t kNumberTextChars = 10;

/// Bound on the magnitude of every decimal read from a text.
inline constexpr double kNumberLimit = 9'999'999'999.0;

/// A price or time: the longest leading decimal number (sign, digits, point,
/// digits, exponent) after white space; "inf", "nan" and hex forms are not
/// numbers. No number gives 0.0; "-0" gives 0.0; beyond the bound gives the bound.
[[nodiscard]] double readDecimal(std::string_view text);

/// A count: blanks and tabs, an optional sign and decimal digits, kept in its
/// low 16 bits ("65537" gives 1). No digits give 0.
[[nodiscard]] std::int16_t readCount(std::string_view text);

/// A quantity: read as a count but clamped to -32768..32767.
[[nodiscard]] std::int16_t readQuantity(std::string_view text);

/// A flag: 1 for exactly "TRUE", 0 for every other text.
[[nodiscard]] std::int16_t readFlag(std::string_view text);

/// `value` bounded to +-kNumberLimit, with -0.0 as 0.0, ready for a "%f"
/// conversion whose width must stay bounded (NaN and infinities pass as they are).
[[nodiscard]] double boundedForPrinting(double value);

} // namespace zarv
