#pragma once

#include "model/Result.h"

#include <cstdint>
#include <string>

namespace zarv {

/// A money amount in whole cents.
using Cents = std::int64_t;

/// Largest magnitude any amount, sum or tax is held at, so no arithmetic on
/// money can overflow and no printed part or subtotal is longer than 19
/// characters (a total, which adds its taxes to the subtotal, may be longer).
inline constexpr Cents kMaxCents = 99'999'999'999'999'999;

/// Why a price makes no amount.
enum class NotAnAmount {
    NotANumber, ///< NaN
    Infinite,   ///< plus or minus infinity
    TooLarge,   ///< beyond +-kMaxCents, by itself or times its quantity
};

/// What `quantity` units at `price` dollars come to, in cents: the price is taken as the shortest
/// decimal text that reads back as the same double (a typed 1.005 is 1.005, not its binary
/// neighbour 1.00499...), multiplied by `quantity` exactly, and rounded once, half away from
/// zero. No amount for NaN, an infinity, or a price or product beyond +-kMaxCents.
[[nodiscard]] Result<Cents, NotAnAmount> centsOf(double price, std::int64_t quantity = 1);

/// The shortest text that reads back as `value` ("1.005", "1e+300", "nan", "-inf").
[[nodiscard]] std::string shortestText(double value);

/// a + b, held within +-kMaxCents.
[[nodiscard]] Cents addCents(Cents a, Cents b);

/// amount * percent / 100, rounded half away from zero to the cent; `amount`
/// is held within +-kMaxCents first, and `percent` may be at most 92.
[[nodiscard]] Cents percentOf(Cents amount, int percent);

/// The amount as printf's "%W.2f" lays it out: right-aligned in `width`,
/// never cut, "-" for negative amounts and never "-0.00"; every amount is
/// printed as it is, so a total always shows the sum of what it adds.
[[nodiscard]] std::string formatMoney(Cents amount, int width);

/// An amount as `formatMoney` lays it out, or, right-aligned the same way, "no amount" for a
/// price that makes none (documents refuse such a price before any line is shown).
[[nodiscard]] std::string formatAmount(const Result<Cents, NotAnAmount>& amount, int width);

} // namespace zarv
