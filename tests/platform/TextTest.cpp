/*
 * Checks the crossing between the program's Windows-1252 byte strings and Qt's Unicode strings.
 * toQt and fromQt must undo each other for text the code page can hold. For other characters the
 * two ways back differ: fromQt puts a question mark, while typedText fails and gives the first
 * character it could not store. File names are turned into UTF-8 paths.
 */
#include "platform/Text.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

struct Crossing {
    const char* name;
    // A std::string keeps its length, so it can hold the zero byte of the EmbeddedZero case, which
    // is built with a length of 3 for that reason.
    std::string cp1252;
    QString unicode;
};

class TextCrossing : public ::testing::TestWithParam<Crossing> {};

TEST_P(TextCrossing, ConvertsBothWays) {
    const Crossing& c = GetParam();
    EXPECT_EQ(toQt(c.cp1252), c.unicode);
    EXPECT_EQ(fromQt(c.unicode), c.cp1252);
    const auto typed = typedText(c.unicode);
    ASSERT_TRUE(typed.ok());
    EXPECT_EQ(*typed, c.cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Text, TextCrossing,
    ::testing::Values(
        Crossing{"Ascii", "Velmoria 0.00", "Velmoria 0.00"}, Crossing{"Empty", "", ""},
        Crossing{"Latin1", "Caf\xE9 \xFC\xA0", QString::fromUtf8("Café ü\u00A0")},
        Crossing{"EuroAndQuotes", "\x80 \x93x\x94 \x85", QString::fromUtf8("€ “x” …")},
        // Bytes the code page leaves undefined still survive the round trip.
        Crossing{"Undefined", "\x81\x8D\x8F\x90\x9D",
                 QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D")},
        Crossing{"EmbeddedZero", std::string("a\0b", 3), QString("a") + QChar(0) + "b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Text, UnmappableCharacterBecomesOneQuestionMark) {
    EXPECT_EQ(fromQt(QString::fromUtf8("A中B")), "A?B");
    // A character outside the basic plane is one character, not two.
    EXPECT_EQ(fromQt(QString::fromUtf8("x😀y")), "x?y");
}

TEST(Text, TypedTextNamesTheFirstCharacterTheCodePageLacks) {
    // The last case has no byte of its own: 0x85 already stands for the ellipsis. U+0081 above
    // differs, because its byte is undefined in the code page and is passed through.
    const std::pair<QString, char32_t> cases[] = {
        {QString::fromUtf8("A中B→"), U'中'},
        {QString::fromUtf8("x😀y"), U'😀'},
        {QString::fromUtf8("\u0085"), U'\u0085'},
    };
    for (const auto& [text, first] : cases) {
        const auto typed = typedText(text);
        ASSERT_FALSE(typed.ok()) << text.toStdString();
        EXPECT_EQ(typed.reason(), first) << text.toStdString();
    }
    EXPECT_EQ(unstorableCharacter("Name", U'😀'),
              QString::fromUtf8("Name: the character \"😀\" (U+1F600) cannot be stored. "
                                "Configuration files hold only the letters and signs of Western "
                                "European languages."));
}

TEST(Text, FileNamesUseTheFileSystemEncoding) {
    // The single byte \xC9 is É, which becomes the two UTF-8 bytes C3 89.
    EXPECT_EQ(pathFrom1252("CAF\xC9.CFG").string(), "CAF\xC3\x89.CFG");
    EXPECT_EQ(toPath(QString::fromUtf8("dir/É.REP")).string(), "dir/\xC3\x89.REP");
}

} // namespace
} // namespace zarv
