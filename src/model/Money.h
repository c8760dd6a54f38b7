#pragma once

#include <cstdint>
#include <string>

namespace zarv {

/// A money amount in whole cents.
using Cents = std::int64_t;

/// Largest magnitude any amount, sum or tax is held at, so no arithmetic on
/// money can overflow and no printed amount is longer than 19 characters (20
/// for a total, which adds both taxes to the subtotal).
inline constexpr Cents kMaxCents = 99'999'999'999'999'999;

/// Dollars rounded once to cents, half away from zero; clamped to
/// +-kMaxCents; NaN counts as 0.
[[nodiscard]] Cents toCents(double dollars);

/// a + b, held within +-kMaxCents.
[[nodiscard]] Cents addCents(Cents a, Cents b);

/// amount * percent / 100, rounded half away from zero to the cent; `amount`
/// is held within +-kMaxCents first, and `percent` may be at most 92.
[[nodiscard]] Cents percentOf(Cents amount, int percent);

/// The amount as printf's "%W.2f" lays it out: right-aligned in `width`,
/// never cut, "-" for negative amounts and never "-0.00"; every amount is
/// printed as it is, so a total always shows the sum of what it adds.
[[nodiscard]] std::string formatMoney(Cents amount, int width);

} // namespace zarv
