#include "model/CodePage.h"

#include <array>

namespace zarv::codepage {
namespace {

// Code points of the bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool inHighRange(char32_t c) {
    return c >= 0x80 && c < 0xA0;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // The table holds nothing beyond the basic plane.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        // Byte 0x80, for example, is U+20AC in the table and comes out as the three bytes E2 82
        // AC.
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

char toUpper(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    // a to z, and the accented small letters but the division sign.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char>(c - 0x20);
    switch (c) {
    case 0x9A: // s with caron
    case 0x9C: // oe
    case 0x9E: // z with caron
        return static_cast<char>(c - 0x10);
    case 0xFF: // y with diaeresis
        return static_cast<char>(0x9F);
    default:
        return byte;
    }
}

char32_t toUnicode(unsigned char byte) {
    return inHighRange(byte) ? kHigh[byte - 0x80] : char32_t{byte};
}

std::optional<unsigned char> fromUnicode(char32_t c) {
    // Code points 0x80 to 0x9F must go through the search as well: U+0081 is found at index 1 and
    // gives 0x81, but U+0080 is not in the table and gives none.
    if (c <= 0xFF && !inHighRange(c))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string toUtf8(std::string_view text1252) {
    std::string out;
    // This is the least the result can need; characters from 0x80 up take two or three bytes, and
    // the string then grows.
    out.reserve(text1252.size());
    for (char raw : text1252)
        appendUtf8(out, toUnicode(static_cast<unsigned char>(raw)));
    return out;
}

} // namespace zarv::codepage
