/*
 * Checks the lowest layer of the archive format from both sides: the bytes ArchiveWriter puts down
 * for integers, doubles, strings and collections, and what ArchiveReader makes of bytes that are
 * whole or cut short. The expected bytes are spelled out, so each side is held to the format and
 * not just to the other. At the end of the data the reader goes on, returning what it got and
 * recording a message, so the tests compare messages as well as values. The last test joins the
 * two sides.
 */
#include "Messages.h"
#include "fixtures/Bytes.h"
#include "persist/ArchiveReader.h"
#include "persist/ArchiveWriter.h"
#include "persist/StoredObjects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zarv {
namespace {

using test::ByteBuilder;
using test::Bytes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Copies the bytes into the vector type that ByteBuilder fills, so that the two compare with ==.
Bytes written(const ArchiveWriter& w) {
    return Bytes(w.bytes().begin(), w.bytes().end());
}

TEST(ArchiveWriterTest, IntegersAreTwoZeroBytesThenLowByteFirst) {
    struct Case {
        std::int16_t value;
        Bytes bytes;
    };
    for (const Case& c :
         {Case{0, {0, 0, 0, 0}}, Case{1, {0, 0, 1, 0}}, Case{-1, {0, 0, 0xFF, 0xFF}},
          Case{0x1234, {0, 0, 0x34, 0x12}}, Case{-32768, {0, 0, 0, 0x80}}}) {
        ArchiveWriter w;
        w.putInt(c.value);
        EXPECT_EQ(written(w), c.bytes) << c.value;
    }
}

TEST(ArchiveWriterTest, DoublesAreLittleEndianBinary64) {
    ArchiveWriter w;
    w.putDouble(0.28);
    // 0.28 is 0x3FD1EB851EB851EC as a number; its lowest byte comes first.
    EXPECT_THAT(written(w), ElementsAre(0xEC, 0x51, 0xB8, 0x1E, 0x85, 0xEB, 0xD1, 0x3F));
}

TEST(ArchiveWriterTest, FirstStringNamesItsClassAndLaterOnesUseTheIndex) {
    ArchiveWriter w;
    // A null object is the single byte 0x30 and takes no class index, so String still gets index
    // 0.
    w.putObject(nullptr);
    w.putText("ab");
    w.putText("c");
    const Bytes expected = ByteBuilder()
                               .none()
                               .newClass("String")
                               .stringRecord("ab")
                               .knownClass(0)
                               .stringRecord("c")
                               .bytes;
    EXPECT_EQ(written(w), expected);
}

TEST(ArchiveWriterTest, EqualTextIsWrittenOnceThenReferredTo) {
    ArchiveWriter w;
    w.putText("x");
    w.putText("y");
    w.putText("y");
    w.putText("x");
    // Texts are numbered from 0 as they are first written, so "y" is 1 and "x" is 0. The class
    // name takes no number of its own here.
    const Bytes expected =
        ByteBuilder().newClass("String").stringRecord("x").string("y").shared(1).shared(0).bytes;
    EXPECT_EQ(written(w), expected);
}

TEST(ArchiveWriterTest, EmptyCollectionAfterAnotherUsesTheClassIndex) {
    std::vector<std::unique_ptr<Object>> empty;
    ArchiveWriter w;
    w.putCollection(empty);
    w.putCollection(empty);
    // The second collection is 0x43, class index 0 in four bytes, 0x6F and a count of 0. It is
    // written out again, not referred back to as an equal text would be.
    const Bytes expected = ByteBuilder()
                               .newClass("OrdCollect")
                               .integer(0)
                               .raw({0x43, 0, 0, 0, 0, 0x6F, 0, 0, 0, 0})
                               .bytes;
    EXPECT_EQ(written(w), expected);
}

TEST(ArchiveReaderTest, IntegerDropsItsFirstTwoBytes) {
    const Bytes bytes{0x12, 0x34, 0x05, 0x00, 0, 0, 0xFF, 0xFF};
    ArchiveReader r(bytes);
    EXPECT_EQ(r.getInt(), 5);
    EXPECT_EQ(r.getInt(), -1);
    EXPECT_THAT(r.messages(), IsEmpty());
}

TEST(ArchiveReaderTest, FieldsCutByTheEndKeepTheBytesTheyGot) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool isDouble;
        double value;
        std::vector<std::string> messages;
    };
    // An integer is read in two halves, each with its own message when cut, so no bytes at all
    // give two messages; a double gives one. Missing bytes count as zero: with 0x3C as the seventh
    // byte and no eighth, the bits are 0x003C000000000000.
    const Case cases[] = {
        {"int, nothing", {}, false, 0, {test::kEofData, test::kEofData}},
        {"int, first half", {9, 9}, false, 0, {test::kEofData}},
        {"int, one value byte", {9, 9, 7}, false, 7, {test::kEofData}},
        {"double, nothing", {}, true, 0.0, {test::kEofData}},
        {"double, six bytes", {0, 0, 0, 0, 0, 0}, true, 0.0, {test::kEofData}},
        {"double, seven bytes",
         {0, 0, 0, 0, 0, 0, 0x3C},
         true,
         std::bit_cast<double>(0x3C000000000000ull),
         {test::kEofData}},
    };
    for (const Case& c : cases) {
        ArchiveReader r(c.bytes);
        // Both branches become double, which holds a 16-bit integer exactly.
        const double got = c.isDouble ? r.getDouble() : r.getInt();
        EXPECT_EQ(got, c.value) << c.name;
        EXPECT_EQ(test::texts(r.messages()), c.messages) << c.name;
    }
}

TEST(ArchiveReaderTest, CharIsSignedAndMinusOneAtTheEnd) {
    const Bytes bytes{0x41, 0x80, 0xFF};
    ArchiveReader r(bytes);
    EXPECT_EQ(r.getChar(), 0x41);
    EXPECT_EQ(r.getChar(), -128);
    // A stored 0xFF also reads as -1, so only the message tells it from the end of the data.
    EXPECT_EQ(r.getChar(), -1);
    EXPECT_THAT(r.messages(), IsEmpty());
    EXPECT_EQ(r.getChar(), -1);
    EXPECT_THAT(test::texts(r.messages()), ElementsAre(test::kEofChar));
}

TEST(ArchiveReaderTest, CStringKeepsUpToItsLimitAndSkipsTheRest) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t limit;
        std::string text;
        std::size_t left;
        std::vector<std::string> messages;
    };
    // The 'z' behind the NUL is the one byte left, which shows that the reader goes just past the
    // terminator even when the text is cut. Without a NUL both the character read and the string
    // read leave a message.
    const Case cases[] = {
        {"whole", ByteBuilder().chars("abc").raw({0, 'z'}).bytes, 10, "abc", 1, {}},
        {"cut to the limit", ByteBuilder().chars("abcdef").raw({0, 'z'}).bytes, 2, "ab", 1, {}},
        {"empty", Bytes{0, 'z'}, 10, "", 1, {}},
        {"end of file",
         ByteBuilder().chars("ab").bytes,
         10,
         "ab",
         0,
         {test::kEofChar, test::kEofCString}},
        {"end while skipping",
         ByteBuilder().chars("abcd").bytes,
         2,
         "ab",
         0,
         {test::kEofChar, test::kEofCString}},
    };
    for (const Case& c : cases) {
        ArchiveReader r(c.bytes);
        EXPECT_EQ(r.getCString(c.limit), c.text) << c.name;
        EXPECT_EQ(r.remaining(), c.left) << c.name;
        EXPECT_EQ(test::texts(r.messages()), c.messages) << c.name;
    }
}

TEST(ArchiveReaderTest, ContainerDataNeverTakesMoreThanTheFileHolds) {
    const Bytes bytes = ByteBuilder().chars("ab").raw({0}).chars("cd").bytes;
    {
        ArchiveReader r(bytes);
        // Four bytes are taken, "ab", the NUL and "c", but the text stops at the NUL; "d" remains.
        EXPECT_EQ(r.getCntrData(4), "ab");
        EXPECT_EQ(r.remaining(), 1u);
        EXPECT_THAT(r.messages(), IsEmpty());
    }
    {
        ArchiveReader r(bytes);
        // The cast keeps the product, 4,294,836,225, from overflowing int. Only five bytes exist,
        // so those are taken and one message is left.
        EXPECT_EQ(r.getCntrData(std::size_t{65535} * 65535), "ab");
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_THAT(test::texts(r.messages()), ElementsAre(test::kEofCntr));
    }
    {
        ArchiveReader r(bytes);
        EXPECT_EQ(r.getCntrData(0), "");
        EXPECT_EQ(r.remaining(), bytes.size());
    }
}

TEST(ArchiveRoundTripTest, PrimitivesReadBackBitForBit) {
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              -1234.5678,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    const std::int16_t ints[] = {0, 1, -1, 32767, -32768, 0x0102};
    ArchiveWriter w;
    for (double d : doubles)
        w.putDouble(d);
    for (std::int16_t i : ints)
        w.putInt(i);
    // The bytes carry no type tags, so values must be read in the order they were written.
    ArchiveReader r(w.bytes());
    // Bits are compared because NaN is unequal to itself, while -0.0 would pass for 0.0.
    for (double d : doubles)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r.getDouble()), std::bit_cast<std::uint64_t>(d));
    for (std::int16_t i : ints)
        EXPECT_EQ(r.getInt(), i);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_THAT(r.messages(), IsEmpty());
}

} // namespace
} // namespace zarv
