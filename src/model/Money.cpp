#include "model/Money.h"

#include <cmath>
#include <cstdio>

namespace zarv {

Cents toCents(double dollars) {
    if (std::isnan(dollars))
        return 0;
    const double cents = dollars * 100.0;
    // Compared before llround, which is undefined past the range of long long.
    if (cents >= static_cast<double>(kMaxCents))
        return kMaxCents;
    if (cents <= -static_cast<double>(kMaxCents))
        return -kMaxCents;
    return std::llround(cents);
}

Cents addCents(Cents a, Cents b) {
    // Both are within +-kMaxCents, so the sum cannot overflow before it is bounded.
    const Cents sum = a + b;
    if (sum > kMaxCents)
        return kMaxCents;
    if (sum < -kMaxCents)
        return -kMaxCents;
    return sum;
}

Cents percentOf(Cents amount, int percent) {
    amount = addCents(amount, 0);
    const Cents scaled = amount * percent;
    const Cents magnitude = (scaled < 0 ? -scaled : scaled) + 50;
    const Cents rounded = magnitude / 100;
    return scaled < 0 ? -rounded : rounded;
}

std::string formatMoney(Cents amount, int width) {
    const bool negative = amount < 0;
    // Unsigned, so that even the lowest int64 has a magnitude.
    const auto magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%s%llu.%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    std::string text(digits);
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace zarv
