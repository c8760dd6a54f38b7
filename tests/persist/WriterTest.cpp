#include "Describe.h"
#include "Messages.h"
#include "fixtures/Bytes.h"
#include "fixtures/Full.h"
#include "persist/ArchiveFormat.h"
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
         (it = std::search(it, bytes.end(), text.begin(), text.end(),
                           [](std::uint8_t byte, char c) {
                               return byte == static_cast<unsigned char>(c);
                           })) != bytes.end();
         ++it)
        ++count;
    return count;
}

// Encoding the decoded record again and comparing bytes catches a difference that describe() might
// not print. The record has to encode first, because the later lines dereference the result.
TEST(WriterTest, EveryClassAndFieldReadsBackUnchanged) {
    const auto original = test::fullConfiguration();
    const auto encoded = encodeConfiguration(*original);
    ASSERT_TRUE(encoded) << encoded.reason();
    const test::Decoded decoded = test::decode(*encoded);
    EXPECT_THAT(decoded.messages, IsEmpty());
    EXPECT_EQ(test::describe(*decoded.record), test::describe(*original));
    EXPECT_EQ(encodeConfiguration(*decoded.record).value(), *encoded);
    // Each text is written once, however many fields hold it.
    EXPECT_EQ(occurrences(*encoded, "Same Maker"), 1u);
    EXPECT_EQ(occurrences(*encoded, "33MHz"), 1u);
}

// The records the typical file does not show, spelled out by hand: the
// remaining other parts, a drive's spare references and a monitor's
// reserved text. A record whose fields were swapped in both directions
// would still read back, so only literal bytes show the order.
TEST(WriterTest, RemainingRecordsFollowTheFileLayout) {
    using test::ByteBuilder;
    // Both expected records open with the same bytes. The first empty text becomes object 0 of
    // class 0, and later empty texts in the record are written as shared(0) instead of a new
    // String.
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
    // Quantity, manufacturer and price are left unset, which is why the expected bytes hold
    // integer(0), shared(0) and a zero double for this part. The mouse sets quantity 1, so its
    // integer differs.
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
    // These two values are the 0 and 1 that start() writes after its zero double, so they must be
    // set to match.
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
    // The printer's "fast" is the text the mouse already wrote as object 6, so a back-reference
    // stands here and no new object number is used. That is why the modem below starts at object
    // 10.
    expectParts.integer(0).zeroDouble().string("24-pin").shared(6);   // object 9
    expectParts.newClass("Modem").string("Modem").shared(0);          // class 4, objects 10, 11
    expectParts.integer(0).zeroDouble().string("2400").integer(1);

    Computer spares;
    auto monitor = std::make_unique<Monitor>();
    monitor->setReservedText(std::make_unique<StringObject>("r"));
    spares.setMonitor(std::move(monitor));
    // One spare text is set and the other left null, so the expected bytes show "one" followed by
    // none() and fix which of the two comes first.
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
    // Class numbers follow first use: String is 0 and Monitor took 1, so OrdCollect is 2 here,
    // while it is 1 in the first record. The empty second collection therefore names class 2.
    expectSpares.newClass("OrdCollect").integer(1).newClass("FixedDrive"); // classes 2, 3
    expectSpares.shared(0).shared(0).shared(0).shared(0).zeroDouble().zeroDouble().integer(0);
    expectSpares.string("one").none();
    expectSpares.knownClass(2).integer(0).none().none().none().none().none();

    EXPECT_EQ(encodeConfiguration(parts).value(), expectParts.bytes);
    EXPECT_EQ(encodeConfiguration(spares).value(), expectSpares.bytes);
    // Decoding both records as well shows that the reader accepts the same layout that the literal
    // bytes describe.
    for (const Computer* record : {&parts, &spares}) {
        const test::Decoded decoded = test::decode(encodeConfiguration(*record).value());
        EXPECT_THAT(decoded.messages, IsEmpty());
        EXPECT_EQ(test::describe(*decoded.record), test::describe(*record));
    }
}

TEST(WriterTest, BackReferencesOnlyNameIndexesTheFormatHolds) {
    // Each part is three objects, so the last parts' texts get indexes past
    // 32767, where a back-reference could not name them.
    Computer record;
    // This text is written near the start and gets a low index, so a part near the end can still
    // refer back to it.
    record.setCompanyName("early text");
    // 11000 parts of three objects make about 33000 objects, and part 10998 starts near 3 x 10998
    // = 32994, already above 32767.
    for (int i = 0; i < 11000; ++i) {
        auto part = std::make_unique<OtherParts>();
        part->setName("name " + std::to_string(i));
        // The last two parts repeat a text: part 10998 one with a low index, part 10999 one whose
        // index is too high to name. The other makers are unique, so each adds an object.
        part->setManufacturer(i == 10999   ? "name 10998"
                              : i == 10998 ? "early text"
                                           : "maker " + std::to_string(i));
        record.appendOtherUpgrade(std::move(part));
    }
    const auto encoded = encodeConfiguration(record);
    ASSERT_TRUE(encoded) << encoded.reason();
    EXPECT_EQ(occurrences(*encoded, "early text"), 1u);
    // The name is found twice because part 10999 has to write it out again, whereas "early text"
    // above is found once.
    EXPECT_EQ(occurrences(*encoded, "name 10998"), 2u);
    const test::Decoded decoded = test::decode(*encoded);
    EXPECT_THAT(decoded.messages, IsEmpty());
    EXPECT_EQ(test::describe(*decoded.record), test::describe(record));
}

// Texts are compared in words of eight characters with a partial last word, so a difference
// or a NUL is looked for at every place of texts around those sizes, among bytes such as 0x01,
// 0x80 and 0xFF that a zero-byte test can take for a NUL.
TEST(WriterTest, TextsAreMatchedAndCheckedAtEveryCharacter) {
    const std::string pattern = "ab\x01\x80\xFF"
                                "cdefgh\x7F\x01\x01ijklmnop\xFEqrstuvwxyz0123456789";
    for (std::size_t length = 1; length <= 33; ++length) {
        const std::string text = pattern.substr(0, length);
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = text;
            other[at] = static_cast<char>(other[at] ^ 0x20);
            Computer record;
            record.setCompanyName(text);
            record.setTelephoneFax(other);
            record.setCustomerName(text);
            const auto encoded = encodeConfiguration(record);
            ASSERT_TRUE(encoded) << length << " " << at << ": " << encoded.reason();
            EXPECT_EQ(occurrences(*encoded, text), 1u) << length << " " << at;
            EXPECT_EQ(occurrences(*encoded, other), 1u) << length << " " << at;
            const test::Decoded decoded = test::decode(*encoded);
            EXPECT_THAT(decoded.messages, IsEmpty());
            EXPECT_EQ(test::describe(*decoded.record), test::describe(record));

            std::string withNul = text;
            withNul[at] = '\0';
            record.setDate(withNul);
            const auto refused = encodeConfiguration(record);
            ASSERT_FALSE(refused) << length << " " << at;
            EXPECT_THAT(refused.reason().text, HasSubstr("NUL"));
        }
    }
}

// A String's element count holds at most 65535, so a longer text takes larger elements, its
// storage padded with zeros; the reader takes the text up to its first NUL whatever the size.
TEST(WriterTest, TextTooLongForByteElementsTakesLargerOnes) {
    using test::ByteBuilder;
    // The count and size expected for a text of the given length. Their product must cover the
    // characters and one NUL.
    struct Case {
        std::size_t length;
        int count, size;
    };
    // With the NUL, 65534 characters fill 65535 elements of 1 byte. One more makes 65536 bytes, or
    // 32768 elements of 2. 131069 gives 131070 bytes, exactly 65535 x 2. 131070 needs 131071
    // bytes, so size 3 and 43691 elements, rounded up.
    for (const Case& c : {Case{65534, 65535, 1}, Case{65535, 32768, 2}, Case{131069, 65535, 2},
                          Case{131070, 43691, 3}}) {
        Computer record;
        record.setCompanyName(std::string(c.length, 'x'));
        const auto encoded = encodeConfiguration(record);
        ASSERT_TRUE(encoded) << c.length << ": " << encoded.reason();
        ByteBuilder expected;
        expected.newClass("String").integer(c.count).integer(c.size).chars(record.companyName());
        // The zeros run from the end of the text to count x size. For 131070 characters the
        // storage is 43691 x 3 = 131073 bytes, so three zeros follow; the other cases end with
        // one.
        for (std::size_t i = c.length; i < std::size_t(c.count) * std::size_t(c.size); ++i)
            expected.raw({0});
        // The size is checked first because std::equal reads as many bytes from the encoded data
        // as the expected prefix holds.
        ASSERT_GE(encoded->size(), expected.size());
        EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), encoded->begin()))
            << c.length;
    }
}

// A file that reads cleanly saves again: here a text of 131069 characters in two elements of
// 65535 bytes, as another program may have written it.
TEST(WriterTest, LongTextReadFromAFileSavesAgain) {
    // The text and its NUL take 131070 bytes, which is 2 x 65535, so the first zero in raw() is
    // the last byte of the storage.
    const std::string text(131069, 't');
    test::RecordBytes r;
    r.texts = test::ByteBuilder()
                  .newClass("String")
                  .integer(2)
                  .integer(65535)
                  .chars(text)
                  .raw({0, 0x30, 0x30, 0x30})
                  .bytes;
    const auto read = decodeConfiguration(r.build());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)->companyName(), text);
    const auto saved = encodeConfiguration(**read);
    ASSERT_TRUE(saved) << saved.reason();
    const auto again = decodeConfiguration(*saved);
    ASSERT_TRUE(again);
    // Records are compared here, not bytes: the writer stores this length as 65535 elements of 2
    // bytes, so the saved file differs from the one read.
    EXPECT_EQ(test::describe(**again), test::describe(**read));
}

// The file stores the subtotal the parts come to, each rounded once to cents from its shortest
// decimal text; a save takes the usual whole-cent prices without writing that text, so prices
// on both sides of that shortcut, and sums that pass the largest amount, give what each part's
// own amount gives.
TEST(WriterTest, StoredSubtotalIsEachPartRoundedOnce) {
    struct Case {
        double price;
        std::int16_t quantity;
    };
    const Case cases[] = {
        {9.95, 3},          {0.1 + 0.2, 1},     {1.005, 7},    {-12.34, 2},
        {19.99, -4},        {-0.0, 5},          {0.125, 1},    {1099511627775.99, 1},
        {0x1p40, 1},        {0x1p40 + 0.25, 3}, {5e15, 32767}, {std::nextafter(2.675, 3.0), 1},
        {123456.78, 32767}, {1e-300, 1},
    };
    for (const Case& c : cases) {
        Computer record;
        auto part = std::make_unique<OtherParts>();
        part->setUnitPrice(c.price);
        part->setQuantity(c.quantity);
        auto drive = std::make_unique<FixedDrive>();
        drive->setExactPrice(c.price);
        const Result<Cents, NotAnAmount> partCents = part->amount();
        const Result<Cents, NotAnAmount> driveCents = drive->amount();
        record.appendOtherUpgrade(std::move(part));
        record.appendDrive(std::move(drive));
        const Result<Cents> sum = record.subtotalCents();
        ASSERT_EQ(sum.ok(), partCents.ok() && driveCents.ok()) << c.price;
        if (sum) {
            EXPECT_EQ(*sum, *partCents + *driveCents) << c.price << " x " << c.quantity;
        }
    }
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
        {"text of 65535 characters", company(std::string(65535, 'x')), ""},
        {"text of 131069 characters", company(std::string(131069, 'x')), ""},
        {"text as long as the largest file", company(std::string(archive::kMaxFileSize, 'x')),
         "16777216 bytes"},
        {"parts beyond the largest file",
         [](Computer& r) {
             for (int i = 0; i < 300; ++i) {
                 auto part = std::make_unique<OtherParts>();
                 part->setName(std::string(60000, 'a' + i % 26) + std::to_string(i));
                 r.appendOtherUpgrade(std::move(part));
             }
         },
         "16777216 bytes"},
        {"text with a NUL", company(std::string("a\0b", 3)), "NUL"},
    };
    for (const Case& c : cases) {
        Computer record;
        c.fill(record);
        const auto encoded = encodeConfiguration(record);
        if (c.error.empty()) {
            ASSERT_TRUE(encoded) << c.name << ": " << encoded.reason();
            const test::Decoded decoded = test::decode(*encoded);
            EXPECT_THAT(decoded.messages, IsEmpty()) << c.name;
            EXPECT_EQ(test::describe(*decoded.record), test::describe(record)) << c.name;
        } else {
            ASSERT_FALSE(encoded) << c.name;
            EXPECT_THAT(encoded.reason().text, HasSubstr(c.error)) << c.name;
        }
    }
}

} // namespace
} // namespace zarv
