#include "app/FileName.h"
#include "app/ScreenPaging.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

struct WordCase {
    const char* typed;
    const char* word;
};

TEST(FirstWordUpper, KeepsTheFirstWordUpperCased) {
    const WordCase cases[] = {
        {"  john smith", "JOHN"},
        {"longcustomername", "LONGCUSTOMERNAME"},
        {"MiXeD-case_9", "MIXED-CASE_9"},
        {"   ", ""},
        {"", ""},
        {"\tjohn smith", "\tJOHN"},      // only the space is a blank
        {"m\xfcller gmbh", "M\xfcLLER"}, // letters beyond a to z stay as typed
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstWordUpper(c.typed), c.word) << '"' << c.typed << '"';
}

TEST(FirstWordUpper, ReadsOnlyTheFirstHundredCharacters) {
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
    const char* refused[] = {"", "   ", "../etc", "a/b", "a\\b", ".", "..", "\ttab", "x\x7f", "/"};
    for (const char* typed : refused) {
        const auto result = fileNameFor(typed, ".CFG");
        ASSERT_FALSE(result.ok()) << '"' << typed << '"';
        EXPECT_FALSE(result.reason().empty());
    }
}

TEST(ScreenPaging, DividesTheWindowIntoLines) {
    EXPECT_EQ(linesPerPage(4 + 16 * 19, 19), 16);
    EXPECT_EQ(linesPerPage(4 + 16 * 19 + 18, 19), 16);
    EXPECT_EQ(linesPerPage(10, 19), 1); // too small for a line: one per page, no division by 0
    EXPECT_EQ(linesPerPage(0, 19), 1);
    EXPECT_EQ(linesPerPage(300, 0), 1);
    EXPECT_EQ(pageCount(40, 16), 3);
    EXPECT_EQ(pageCount(32, 16), 3); // ends on an empty page
    EXPECT_EQ(pageCount(0, 16), 1);
}

} // namespace
} // namespace zarv
