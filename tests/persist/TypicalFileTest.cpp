#include "Describe.h"
#include "Messages.h"
#include "fixtures/Typical.h"
#include "persist/ConfigFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarv {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

TEST(TypicalFileTest, WriterGivesTheHandWrittenBytes) {
    const test::Bytes expected = test::typicalFile();
    ASSERT_EQ(expected.size(), 1022u);
    const auto encoded = encodeConfiguration(*test::typicalConfiguration());
    ASSERT_TRUE(encoded) << encoded.reason();
    const std::vector<std::uint8_t>& bytes = *encoded;
    ASSERT_EQ(bytes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(bytes[i], expected[i]) << "first difference at offset " << i;
    // The two back-references.
    EXPECT_THAT(std::vector(bytes.begin() + 803, bytes.begin() + 808),
                ElementsAreArray({0x4F, 0, 0, 0x1C, 0}));
    EXPECT_THAT(std::vector(bytes.begin() + 960, bytes.begin() + 965),
                ElementsAreArray({0x4F, 0, 0, 0x06, 0}));
}

TEST(TypicalFileTest, ReadsBackEveryField) {
    const test::Bytes bytes = test::typicalFile();
    const auto decoded = decodeConfiguration(bytes);
    ASSERT_TRUE(decoded) << test::texts(decoded.reason().messages).front();
    EXPECT_EQ(test::describe(**decoded), test::describe(*test::typicalConfiguration()));
}

// Where the file ends decides which fields are read; each later field gives
// its own messages and the reading goes on to the last field.
TEST(TypicalFileTest, TruncatedFileGivesTheMessagesOfEveryMissingField) {
    using test::kEofCntr;
    using test::kEofData;
    using test::referenceAtEnd;
    const test::Bytes whole = test::typicalFile();
    struct Case {
        std::size_t length;
        std::vector<std::string> messages;
    };
    const std::vector<std::string> fiveData(5, kEofData);
    const Case cases[] = {
        // Inside the company name's text: the text keeps "Sh".
        {19, test::join({{kEofCntr}, referenceAtEnd(3), fiveData, referenceAtEnd(9)})},
        // Inside the subtotal.
        {90, test::join({fiveData, referenceAtEnd(9)})},
        // Inside `active`, after its first half.
        {100, test::join({{kEofData}, referenceAtEnd(9)})},
        // Just before the motherboard.
        {102, referenceAtEnd(9)},
        // Just before the mouse, and with only the modem left out.
        {1019, referenceAtEnd(3)},
        {1021, referenceAtEnd(1)},
    };
    for (const Case& c : cases) {
        const test::Decoded decoded = test::decode(std::span(whole).first(c.length));
        EXPECT_EQ(test::texts(decoded.messages), c.messages) << "length " << c.length;
    }
    const test::Decoded shop = test::decode(std::span(whole).first(19));
    EXPECT_EQ(shop.record->companyName(), "Sh");
}

TEST(TypicalFileTest, EveryTruncationIsReportedAndKeepsWhatWasRead) {
    const test::Bytes whole = test::typicalFile();
    const std::vector<std::string> lastReference = test::referenceAtEnd();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const test::Decoded decoded = test::decode(std::span(whole).first(length));
        const std::vector<std::string> messages = test::texts(decoded.messages);
        ASSERT_GE(messages.size(), 4u) << length;
        EXPECT_EQ(messages.front().rfind("Premature EOF - ", 0), 0u) << length;
        // The modem is always read at the end of the file.
        EXPECT_TRUE(std::equal(lastReference.begin(), lastReference.end(), messages.end() - 4))
            << length;
        if (length >= 22) {
            EXPECT_EQ(decoded.record->companyName(), "Shop") << length;
        }
        if (length >= 310) {
            EXPECT_NE(decoded.record->motherBoard(), nullptr) << length;
        }
        if (length >= 818) {
            EXPECT_EQ(decoded.record->drives().size(), 2u) << length;
        }
    }
}

TEST(TypicalFileTest, EmptyFileGivesFiftySevenMessagesAndNoObjects) {
    const test::Decoded decoded = test::decode({});
    using test::kEofData;
    // The four texts, the subtotal, both flags, the nine components.
    const auto expected = test::join({test::referenceAtEnd(4),
                                      {kEofData},
                                      {kEofData, kEofData, kEofData, kEofData},
                                      test::referenceAtEnd(9)});
    ASSERT_EQ(expected.size(), 57u);
    EXPECT_EQ(test::texts(decoded.messages), expected);
    const Computer& r = *decoded.record;
    EXPECT_EQ(r.companyName(), "");
    EXPECT_EQ(r.motherBoard(), nullptr);
    EXPECT_EQ(r.monitor(), nullptr);
    EXPECT_TRUE(r.drives().empty());
    EXPECT_TRUE(r.otherUpgrades().empty());
    EXPECT_EQ(r.keyBoard(), nullptr);
    EXPECT_EQ(r.modem(), nullptr);
}

} // namespace
} // namespace zarv
