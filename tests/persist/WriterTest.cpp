#include "Bytes.h"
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

// The records the typical file does not show, spelled out by hand: the
// remaining other parts, a drive's spare references and a monitor's
// reserved text. A record whose fields were swapped in both directions
// would still read back, so only literal bytes show the order.
TEST(WriterTest, RemainingRecordsFollowTheFileLayout) {
    using test::ByteBuilder;
    const auto start = [](ByteBuilder& b) {
        // Four empty texts (object 0 and three back-references), the numbers.
        b.newClass("String").stringRecord("").shared(0).shared(0).shared(0);
        b.zeroDouble().integer(0).integer(1);
    };

    Computer parts;
    auto mouse = std::make_unique<Mouse>();
    mouse->setName("Mouse");
    mouse->setQuantity(1);
    mouse->setResolution("400");
    mouse->setSpeed("fast");
    parts.setMouse(std::move(mouse));
    auto printer = std::make_unique<PrinterDevice>();
    printer->setName("P");
    printer->setPrinterHead("24-pin");
    printer->setSpeed("fast");
    parts.setPrinterDevice(std::move(printer));
    auto modem = std::make_unique<Modem>();
    modem->setName("Modem");
    modem->setSpeed("2400");
    modem->setInternal(1);
    parts.setModem(std::move(modem));
    parts.setModified(0);
    parts.setActive(1);
    ByteBuilder expectParts;
    start(expectParts);
    expectParts.none().none();                                        // motherBoard, monitor
    expectParts.newClass("OrdCollect").integer(0);                    // drives: class 1, object 1
    expectParts.knownClass(1).integer(0);                             // otherUpgrades: object 2
    expectParts.none().none();                                        // keyBoard, systemUnitCase
    expectParts.newClass("Mouse").string("Mouse").shared(0);          // class 2, objects 3, 4
    expectParts.integer(1).zeroDouble().string("400").string("fast"); // objects 5, 6
    expectParts.newClass("PrinterDevice").string("P").shared(0);      // class 3, objects 7, 8
    expectParts.integer(0).zeroDouble().string("24-pin").shared(6);   // object 9
    expectParts.newClass("Modem").string("Modem").shared(0);          // class 4, objects 10, 11
    expectParts.integer(0).zeroDouble().string("2400").integer(1);

    Computer spares;
    auto monitor = std::make_unique<Monitor>();
    monitor->setReservedText(std::make_unique<StringObject>("r"));
    spares.setMonitor(std::move(monitor));
    auto drive = std::make_unique<FixedDrive>();
    drive->setSpareObject1(std::make_unique<StringObject>("one"));
    spares.appendDrive(std::move(drive));
    spares.setModified(0);
    spares.setActive(1);
    ByteBuilder expectSpares;
    start(expectSpares);
    expectSpares.none();
    expectSpares.newClass("Monitor").shared(0).shared(0).string("r").shared(0); // class 1
    expectSpares.zeroDouble().zeroDouble().shared(0).shared(0);
    expectSpares.newClass("OrdCollect").integer(1).newClass("FixedDrive"); // classes 2, 3
    expectSpares.shared(0).shared(0).shared(0).shared(0).zeroDouble().zeroDouble().integer(0);
    expectSpares.string("one").none();
    expectSpares.knownClass(2).integer(0).none().none().none().none().none();

    EXPECT_EQ(encodeConfiguration(parts).bytes, expectParts.bytes);
    EXPECT_EQ(encodeConfiguration(spares).bytes, expectSpares.bytes);
    for (const Computer* record : {&parts, &spares}) {
        const Decoded decoded = decodeConfiguration(encodeConfiguration(*record).bytes);
        EXPECT_THAT(decoded.messages, IsEmpty());
        EXPECT_EQ(test::describe(*decoded.record), test::describe(*record));
    }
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
