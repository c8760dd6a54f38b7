/*
 * Checks the conversion between Windows-1252 bytes and Unicode in both directions, including the
 * code points that have no byte.
 */
#include "model/CodePage.h"

#include <gtest/gtest.h>

namespace zarv::codepage {
namespace {

TEST(CodePageTest, DecodesEveryRangeToUtf8) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Shop 1", "Shop 1"},
        {"\x80", "\xE2\x82\xAC"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"\x9F", "\xC5\xB8"},
        {"\x99", "\xE2\x84\xA2"},
        {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(c.in), c.out);
}

TEST(CodePageTest, EveryByteComesBackFromItsCodePoint) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = toUnicode(static_cast<unsigned char>(byte));
        EXPECT_EQ(fromUnicode(c), static_cast<unsigned char>(byte)) << byte;
    }
    // The round trip alone would also pass if each byte mapped to the code point of the same
    // number; these two values rule that out.
    EXPECT_EQ(toUnicode(0x80), U'\u20AC');
    EXPECT_EQ(toUnicode(0x9F), U'\u0178');
}

TEST(CodePageTest, CodePointsTheCodePageLacksHaveNoByte) {
    // U+0080 and U+009F are C1 controls whose bytes the code page gives to other characters.
    for (char32_t c : {U'\u0080', U'\u009F', U'\u0100', U'\u0416', U'\u2192', U'\U0001F600'})
        EXPECT_EQ(fromUnicode(c), std::nullopt) << static_cast<unsigned>(c);
}

} // namespace
} // namespace zarv::codepage
