#include "model/Money.h"

#include <charconv>
#include <cmath>

namespace zarv {
namespace {

// Wide enough for 17 significant digits times any 64-bit quantity, and for 10^38.
__extension__ typedef unsigned __int128 Wide;

constexpr int kMostDigits = 38;

Wide powerOfTen(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// The shortest text in scientific form: its digits as a whole number and the power of ten that
// scales them ("1.005" gives 1005 and -3).
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;
};

Decimal decimalOf(double magnitude) {
    char text[40];
    const auto written =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    Decimal decimal;
    int fractionDigits = 0;
    bool inFraction = false;
    const char* c = text;
    for (; c != written.ptr && *c != 'e'; ++c) {
        if (*c == '.') {
            inFraction = true;
            continue;
        }
        decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(*c - '0');
        if (inFraction)
            ++fractionDigits;
    }
    // What follows the 'e' is a sign and two or three digits.
    int exponent = 0;
    const bool negative = c + 1 < written.ptr && c[1] == '-';
    for (c += 2; c < written.ptr; ++c)
        exponent = exponent * 10 + (*c - '0');
    decimal.exponent = (negative ? -exponent : exponent) - fractionDigits;
    return decimal;
}

} // namespace

Result<Cents, NotAnAmount> centsOf(double price, std::int64_t quantity) {
    if (std::isnan(price))
        return Failed{NotAnAmount::NotANumber};
    if (std::isinf(price))
        return Failed{NotAnAmount::Infinite};
    if (std::fabs(price) * 100.0 > static_cast<double>(kMaxCents))
        return Failed{NotAnAmount::TooLarge};
    const bool negative = (price < 0) != (quantity < 0);
    const Wide times = quantity < 0 ? 0 - static_cast<Wide>(quantity) : static_cast<Wide>(quantity);
    const Decimal decimal = decimalOf(std::fabs(price));
    // Cents are the digits times 10^(exponent + 2), rounded once.
    const int scale = decimal.exponent + 2;
    const Wide product = static_cast<Wide>(decimal.digits) * times;
    Wide cents = 0;
    if (product == 0) {
        cents = 0;
    } else if (scale >= 0) {
        // The price itself is within the bound, so the scale is small; the product may not be.
        if (scale > kMostDigits / 2 || product > static_cast<Wide>(kMaxCents) / powerOfTen(scale))
            return Failed{NotAnAmount::TooLarge};
        cents = product * powerOfTen(scale);
    } else if (-scale <= kMostDigits) {
        const Wide divisor = powerOfTen(-scale);
        cents = (product + divisor / 2) / divisor;
    }
    if (cents > static_cast<Wide>(kMaxCents))
        return Failed{NotAnAmount::TooLarge};
    const auto bounded = static_cast<Cents>(cents);
    return negative ? -bounded : bounded;
}

std::string shortestText(double value) {
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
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

std::string formatAmount(const Result<Cents, NotAnAmount>& amount, int width) {
    if (amount)
        return formatMoney(*amount, width);
    std::string text = "no amount";
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace zarv
