#include "dialogs/FieldText.h"

#include "model/Money.h"

#include <cstdio>

namespace zarv::fieldText {
namespace {

// A huge double prints hundreds of digits, so the buffer is sized by asking first.
template <typename T> std::string printed(const char* format, T value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

} // namespace

std::string price(double dollars) {
    // "%-7.2lf" would round 0.125 to 0.12 where the quotation shows 0.13; a price that is no
    // amount is shown as it is, never as one it is not.
    const auto cents = centsOf(dollars);
    std::string text = cents ? formatMoney(*cents, 0) : shortestText(dollars);
    if (text.size() < 7)
        text.append(7 - text.size(), ' ');
    return text;
}

std::string count(int value) {
    return printed("%d", value);
}
std::string accessTime(double milliseconds) {
    return printed("%3.1lf", milliseconds);
}
std::string dotPitch(double millimetres) {
    return printed("%4.2lf", millimetres);
}
std::string quantity(int value) {
    return printed("%-4d", value);
}

} // namespace zarv::fieldText
