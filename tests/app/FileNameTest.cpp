/*
 * Checks how typed text is turned into a file name: the first word is taken and upper-cased, then
 * cut to eight characters and given an extension, or refused with a reason.
 */
#include "app/FileName.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

// Typed text and the expected result, which is a bare word in the first test and a whole file name
// in the later one.
struct WordCase {
    const char* typed;
    const char* word;
};

TEST(FirstWordUpper, KeepsTheFirstWordUpperCased) {
    // The escapes are single Windows-1252 bytes. One literal is split after \xdf, because the e
    // that follows would be read as another hex digit.
    const WordCase cases[] = {
        {"  john smith", "JOHN"},
        {"longcustomername", "LONGCUSTOMERNAME"},
        {"MiXeD-case_9", "MIXED-CASE_9"},
        {"   ", ""},
        {"", ""},
        {"\tjohn smith", "\tJOHN"},    // only the space is a blank
        {"m\xfcller co", "M\xdcLLER"}, // accented letters have capitals too
        {"\xe9l\xe8ve-\xe0\xe7\xf8\xfe", "\xc9L\xc8VE-\xc0\xc7\xd8\xde"},
        {"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f"},
        {"stra\xdf"
         "e-\xb5-\xf7",
         "STRA\xdf"
         "E-\xb5-\xf7"}, // no single capital, or no letter
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstWordUpper(c.typed), c.word) << '"' << c.typed << '"';
}

TEST(FirstWordUpper, ReadsOnlyTheFirstHundredCharacters) {
    // The a is the hundredth character and the b the next, so just the a is read.
    const std::string typed = std::string(99, ' ') + "ab";
    EXPECT_EQ(firstWordUpper(typed), "A");
    EXPECT_EQ(firstWordUpper(std::string(100, ' ') + "ab"), "");
}

TEST(FileNameFor, FormsEightCharactersAndTheExtension) {
    const WordCase cases[] = {
        {"  smith jones", "SMITH.REP"},
        {"longcustomername", "LONGCUST.REP"},
        {"********", "********.REP"},
        {"abcdefgh/x", "ABCDEFGH.REP"}, // the separator lies beyond the eight kept
        {"...", "....REP"},
    };
    for (const auto& c : cases) {
        const auto result = fileNameFor(c.typed, ".REP");
        ASSERT_TRUE(result.ok()) << c.typed;
        EXPECT_EQ(*result, c.word);
    }
}

TEST(FileNameFor, RefusesNamesThatLeaveTheFolderOrNameNothing) {
    // A separator within the first eight characters is refused.
    const char* refused[] = {"", "   ", "../etc", "a/b", "a\\b", ".", "..", "\ttab", "x\x7f", "/"};
    for (const char* typed : refused) {
        const auto result = fileNameFor(typed, ".CFG");
        ASSERT_FALSE(result.ok()) << '"' << typed << '"';
        EXPECT_FALSE(result.reason().text.empty());
    }
}

} // namespace
} // namespace zarv
