#include "model/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace zarv {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view readable(std::string_view text) {
    return text.substr(0, kNumberTextChars);
}

double bounded(double value) {
    if (value > kNumberLimit)
        return kNumberLimit;
    if (value < -kNumberLimit)
        return -kNumberLimit;
    return value + 0.0; // turns -0.0 into 0.0
}

// The digits of a count with its sign applied; at most ten characters, so it fits.
std::int64_t readInteger(std::string_view text) {
    text = readable(text);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

} // namespace

double readDecimal(std::string_view text) {
    text = readable(text);
    std::size_t i = 0;
    while (i < text.size() && isWhiteSpace(text[i]))
        ++i;
    std::string number; // the accepted prefix, without a '+' that from_chars refuses
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        number += text[i];
    if (i < text.size() && text[i] == '.') {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits)
            number += text[i];
    }
    if (digits == 0)
        return 0.0;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            number += 'e';
            if (negative)
                number += '-';
            for (; j < text.size() && isDigit(text[j]); ++j)
                number += text[j];
            negativeExponent = negative;
        }
    }
    double value = 0.0;
    const char* first = number.data();
    const auto [end, error] = std::from_chars(first, first + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is past the bound anyway.
        const bool negative = number.front() == '-';
        if (negativeExponent)
            return 0.0;
        return negative ? -kNumberLimit : kNumberLimit;
    }
    return bounded(value);
}

std::int16_t readCount(std::string_view text) {
    // The low 16 bits, read as a signed value (well defined since C++20).
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(readInteger(text)));
}

std::int16_t readQuantity(std::string_view text) {
    const std::int64_t value = readInteger(text);
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

std::int16_t readFlag(std::string_view text) {
    return text == "TRUE" ? 1 : 0;
}

double boundedForPrinting(double value) {
    if (std::isnan(value) || std::isinf(value))
        return value;
    return bounded(value);
}

} // namespace zarv
