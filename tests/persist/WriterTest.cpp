#include "Describe.h"
#include "Full.h"
#include "persist/ArchiveWriter.h"
#include "persist/ConfigFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace zarv {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::size_t occurrences(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    std::size_t count = 0;
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end(); ++it)
        ++count;
    return count;
}

TEST(WriterTest, EveryClassAndFieldReadsBackUnchanged) {
    const auto original = test::fullConfiguration();
    const Encoded encoded = encodeConfiguration(*original);
    ASSERT_EQ(encoded.error, "");
    const Decoded decoded = decodeConfiguration(encoded.bytes);
    EXPECT_THAT(decoded.messages, IsEmpty());
    EXPECT_EQ(test::describe(*decoded.record), test::describe(*original));
    EXPECT_EQ(encodeConfiguration(*decoded.record).bytes, encoded.bytes);
    // Each text is written once, however many fields hold it.
    EXPECT_EQ(occurrences(encoded.bytes, "Same Maker"), 1u);
    EXPECT_EQ(occurrences(encoded.bytes, "33MHz"), 1u);
}

TEST(WriterTest, BackReferencesOnlyNameIndexesTheFormatHolds) {
    // Each part is three objects, so the last parts' texts get indexes past
    // 32767, where a back-reference could not name them.
    Computer record;
    record.setCompanyName("early text");
    for (int i = 0; i < 11000; ++i) {
        auto part = std::make_unique<OtherParts>();
        part->setName("name " + std::to_string(i));
        part->setManufacturer(i == 10999   ? "name 10998"
                              : i == 10998 ? "early text"
                                           : "maker " + std::to_string(i));
        record.appendOtherUpgrade(std::move(part));
    }
    const Encoded encoded = encodeConfiguration(record);
    ASSERT_EQ(encoded.error, "");
    EXPECT_EQ(occurrences(encoded.bytes, "early text"), 1u);
    EXPECT_EQ(occurrences(encoded.bytes, "name 10998"), 2u);
    const Decoded decoded = decodeConfiguration(encoded.bytes);
    EXPECT_THAT(decoded.messages, IsEmpty());
    EXPECT_EQ(test::describe(*decoded.record), test::describe(record));
}

TEST(WriterTest, WhatTheFormatCannotHoldIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Computer&)> fill;
        std::string error; // empty: saved
    };
    const auto parts = [](int count) {
        return [count](Computer& r) {
            Computer::Upgrades upgrades(static_cast<std::size_t>(count));
            r.setOtherUpgrades(std::move(upgrades));
        };
    };
    const auto company = [](std::string text) {
        return [text](Computer& r) { r.setCompanyName(text); };
    };
    const Case cases[] = {
        {"32767 elements", parts(32767), ""},
        {"32768 elements", parts(32768), "32768 elements"},
        {"text of 65534 characters", company(std::string(65534, 'x')), ""},
        {"text of 65535 characters", company(std::string(65535, 'x')), "65535 characters"},
        {"text with a NUL", company(std::string("a\0b", 3)), "NUL"},
    };
    for (const Case& c : cases) {
        Computer record;
        c.fill(record);
        const Encoded encoded = encodeConfiguration(record);
        if (c.error.empty()) {
            EXPECT_EQ(encoded.error, "") << c.name;
            const Decoded decoded = decodeConfiguration(encoded.bytes);
            EXPECT_THAT(decoded.messages, IsEmpty()) << c.name;
            EXPECT_EQ(test::describe(*decoded.record), test::describe(record)) << c.name;
        } else {
            EXPECT_THAT(encoded.error, HasSubstr(c.error)) << c.name;
        }
    }
}

} // namespace
} // namespace zarv
