#include "model/Money.h"

#include <cmath>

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
    auto magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    // Laid out from the right: two decimals, the point, the whole dollars, the sign.
    char digits[32];
    char* first = digits + sizeof digits;
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    *--first = '.';
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--first = '-';
    const auto length = static_cast<std::size_t>(digits + sizeof digits - first);
    const std::size_t pad = width > 0 && length < static_cast<std::size_t>(width)
                                ? static_cast<std::size_t>(width) - length
                                : 0;
    std::string text(pad, ' ');
    text.append(first, length);
    return text;
}

} // namespace zarv
