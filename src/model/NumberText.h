#pragma once

#include "model/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarv {

// Numbers typed in dialogs arrive as texts and are read strictly: the whole text must be the
// number, with blanks around it allowed, or it is refused, so that nothing the dealer typed
// is read as something else.

/// Bound on the magnitude of a number printed from a file's values.
inline constexpr double kNumberLimit = 9'999'999'999.0;

/// The largest magnitude a typed price, time or size may have: with any quantity a part's
/// amount stays exact to the cent, and no sum of a quotation comes near its bound.
inline constexpr double kLargestDecimal = 99'999'999.99;

/// Why a typed number was refused.
enum class NumberProblem {
    NotANumber, ///< the text is not a number of its kind at all
    NotWhole,   ///< a count with a fraction or a point
    OutOfRange, ///< a number beyond what its field holds
};

/// A price, time or size: optional sign, digits with an optional point and an optional
/// exponent, blanks around it; a blank text is 0.0. Within +-kLargestDecimal; "-0" is 0.0.
[[nodiscard]] Result<double, NumberProblem> readDecimal(std::string_view text);

/// A count or quantity: optional sign and decimal digits, blanks around it; a blank text is
/// 0. Within the 16 bits a file holds it in.
[[nodiscard]] Result<std::int16_t, NumberProblem> readCount(std::string_view text);

/// What a refused number text most likely means, written so that it reads ("1,299.00" gives
/// 1299.00, "25,50" gives 25.50, "$499" gives 499); nothing when there is no clear reading.
[[nodiscard]] std::optional<std::string> numberMeant(std::string_view text, bool whole);

/// A flag: 1 for YES or TRUE, 0 for NO, FALSE or a blank text, in any letter case and with
/// blanks around it; none for any other text, which says neither.
[[nodiscard]] std::optional<std::int16_t> readFlag(std::string_view text);

/// `value` bounded to +-kNumberLimit, with -0.0 as 0.0, ready for a "%f"
/// conversion whose width must stay bounded (NaN and infinities pass as they are).
[[nodiscard]] double boundedForPrinting(double value);

} // namespace zarv
