/*
 * Feeds the configuration file reader records with one part damaged, odd or out of place, and
 * checks the messages it gives and the objects it makes. Small builders turn blank class records
 * into object bytes, a test puts those into the fields of a RecordBytes, and decode() builds the
 * record and reads it back. Objects and classes are numbered separately, from 0 in the order the
 * reader meets them, so references in the bytes depend on what earlier fields hold. Many tests
 * also fill a later field, often the monitor or modem, with a good object: if it arrives, the
 * reader was still in step after the damage.
 */
#include "Messages.h"
#include "fixtures/Bytes.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "persist/StoredObjects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarv {
namespace {

using test::ByteBuilder;
using test::Bytes;
using test::kExpected;
using test::RecordBytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Blank records of each class, every text none and every number zero.
Bytes motherBoardRecord() {
    // 0x30 is the tag of a none value, so a text that is none takes one byte here. Record lengths
    // matter: one byte too many or too few shifts the fields read after it.
    return ByteBuilder()
        .raw({0x30, 0x30, 0x30, 0x30})
        .zeroDouble()
        .raw({0x30, 0x30, 0x30, 0x30})
        .integer(0)
        .integer(0)
        .bytes;
}
// Four none texts with two numbers between the second pair and the rest would not match this
// layout: the four come first, then the numbers, then two more none values.
Bytes monitorRecord() {
    return ByteBuilder()
        .raw({0x30, 0x30, 0x30, 0x30})
        .zeroDouble()
        .zeroDouble()
        .raw({0x30, 0x30})
        .bytes;
}
// The start that floppy and fixed drives share. It is not a whole record: floppy() adds one none
// value and fixed() adds two spares.
Bytes driveRecord() {
    return ByteBuilder().raw({0x30, 0x30, 0x30, 0x30}).zeroDouble().zeroDouble().integer(0).bytes;
}
// The start shared by the keyboard, case, modem and other parts records; the callers append what
// each class has beyond it.
Bytes partRecord() {
    return ByteBuilder().raw({0x30, 0x30}).integer(1).zeroDouble().bytes;
}

// Writes the class by its name even if that class came earlier in the record. Bytes that refer to
// a class already met use knownClass() with its index instead.
Bytes object(std::string_view className, const Bytes& record) {
    return ByteBuilder().newClass(className).append(record).bytes;
}
Bytes motherBoard() {
    return object("MotherBoard", motherBoardRecord());
}
Bytes monitor() {
    return object("Monitor", monitorRecord());
}
Bytes floppy() {
    return object("FloppyDrive", ByteBuilder().append(driveRecord()).none().bytes);
}
// Each spare is a complete encoded value: an object, a none tag or a reference to an object
// already numbered.
Bytes fixed(const Bytes& spare1, const Bytes& spare2) {
    return object("FixedDrive",
                  ByteBuilder().append(driveRecord()).append(spare1).append(spare2).bytes);
}
Bytes keyBoard() {
    return object("KeyBoard", ByteBuilder().append(partRecord()).integer(0).bytes);
}
Bytes systemCase() {
    return object("Case", ByteBuilder().append(partRecord()).none().none().bytes);
}
// A whole String object, class name included. stringRecord() alone is just the record, for use
// after knownClass().
Bytes text(std::string_view t) {
    return ByteBuilder().newClass("String").stringRecord(t).bytes;
}
// A count of -2 means the true number of elements. Another value is written as it stands, so
// collection({}, -1) stores -1 with no elements behind it.
Bytes collection(std::initializer_list<Bytes> elements, int count = -2) {
    ByteBuilder b;
    b.newClass("OrdCollect").integer(count == -2 ? static_cast<int>(elements.size()) : count);
    for (const Bytes& e : elements)
        b.append(e);
    return b.bytes;
}

test::Decoded decode(const RecordBytes& record) {
    return test::decode(record.build());
}

// The texts field normally holds four values, but here it has five bytes. The first text uses up
// both the bad tag and the 0x6F after it, with one message for each, and the three 0x30 bytes are
// the other texts. That is why the monitor is still read in step.
TEST(ReaderDamageTest, BadTagGivesTheMessageTwiceAndNone) {
    for (int tag : {0x58, 0x00, 0x6F, 0x80, 0xFF}) {
        RecordBytes r;
        r.texts = {static_cast<std::uint8_t>(tag), 0x6F, 0x30, 0x30, 0x30};
        r.monitor = monitor();
        const test::Decoded d = decode(r);
        EXPECT_THAT(test::texts(d.messages), ElementsAre(kExpected, kExpected)) << tag;
        EXPECT_EQ(d.record->companyName(), "") << tag;
        EXPECT_NE(d.record->monitor(), nullptr) << "the rest is read in step, tag " << tag;
    }
}

TEST(ReaderDamageTest, ClassNamesAreLookedUpIgnoringCase) {
    for (const char* name : {"Monitor", "monitor", "MONITOR", "mOnItOr"}) {
        RecordBytes r;
        r.monitor = object(name, monitorRecord());
        const test::Decoded d = decode(r);
        EXPECT_THAT(d.messages, IsEmpty()) << name;
        EXPECT_NE(d.record->monitor(), nullptr) << name;
    }
}

// Class indexes are counted by the reader from the classes it knows, so a name it cannot find
// shifts the indexes of the classes after it.
TEST(ReaderDamageTest, UnknownClassIsNotMadeAndTakesNoClassIndex) {
    RecordBytes r;
    r.motherBoard = ByteBuilder().newClass("Widget").bytes;
    r.monitor = monitor();
    // The writer of such a file gave Widget index 0 and Monitor 1; the
    // reader has Monitor at 0 and no class 1.
    r.keyBoard = ByteBuilder().knownClass(0).append(monitorRecord()).bytes;
    // No record follows, because the reader has no class 1 to read one with: it gives its message
    // and goes on to the next field.
    r.mouse = ByteBuilder().knownClass(1).bytes;
    const test::Decoded d = decode(r);
    // In reading order: Widget is unknown, the keyboard field holds a whole monitor that does not
    // belong there, and the mouse names a class index that does not exist.
    EXPECT_THAT(test::texts(d.messages),
                ElementsAre(kExpected, "Unexpected object of class Monitor", kExpected));
    EXPECT_EQ(d.record->motherBoard(), nullptr);
    EXPECT_NE(d.record->monitor(), nullptr);
}

TEST(ReaderDamageTest, UnknownClassRecordIsReadAsTheFollowingFields) {
    RecordBytes r;
    // The unknown object's record happens to hold a monitor's bytes.
    r.motherBoard = ByteBuilder().newClass("Widget").append(monitor()).bytes;
    // A good modem that would be found if the reader were in step, so its absence below shows the
    // shift by one field.
    r.modem = object("Modem", ByteBuilder().append(partRecord()).none().integer(0).bytes);
    const test::Decoded d = decode(r);
    EXPECT_THAT(test::texts(d.messages), ElementsAre(kExpected));
    EXPECT_EQ(d.record->motherBoard(), nullptr);
    EXPECT_NE(d.record->monitor(), nullptr);
    // Every later field reads the one before it, so the modem is left unread.
    EXPECT_EQ(d.record->modem(), nullptr);
}

// The 60 characters are cut before the lookup, and what is left still does not match Monitor. The
// reader must go on to the terminating NUL, or the remaining x bytes would be taken for the tags
// of the next fields.
TEST(ReaderDamageTest, LongClassNameIsCutForTheLookupAndSkippedToItsNul) {
    const std::string name = "Monitor" + std::string(53, 'x');
    ASSERT_EQ(name.size(), 60u);
    RecordBytes r;
    r.motherBoard = ByteBuilder().newClass(name).bytes;
    r.monitor = monitor();
    const test::Decoded d = decode(r);
    EXPECT_THAT(test::texts(d.messages), ElementsAre(kExpected));
    EXPECT_NE(d.record->monitor(), nullptr);
}

// Index 0 is unknown too, since no object has been read before the motherboard. Unlike an unknown
// class, this costs no message, and the reference is used up whole.
TEST(ReaderDamageTest, ReferenceToAnUnknownIndexIsNoneWithoutMessage) {
    for (int index : {0, 99, -1}) {
        RecordBytes r;
        r.motherBoard = ByteBuilder().shared(index).bytes;
        r.monitor = monitor();
        const test::Decoded d = decode(r);
        EXPECT_THAT(d.messages, IsEmpty()) << index;
        EXPECT_EQ(d.record->motherBoard(), nullptr) << index;
        EXPECT_NE(d.record->monitor(), nullptr) << index;
    }
}

TEST(ReaderDamageTest, SharedTextBecomesAnEqualSeparateText) {
    // The two counters both start at 0: shared(0) means object 0, the text "Shop", while
    // knownClass(0) means the class String, the first one named.
    RecordBytes r;
    r.texts = ByteBuilder().append(text("Shop")).shared(0).shared(0).none().bytes;
    // Objects: 0 the text, 1 the drives, 2 the drive, 3 its first spare.
    r.drives = collection({fixed(ByteBuilder().knownClass(0).stringRecord("spare").bytes,
                                 ByteBuilder().shared(3).bytes)});
    const test::Decoded d = decode(r);
    EXPECT_THAT(d.messages, IsEmpty());
    EXPECT_EQ(d.record->telephoneFax(), "Shop");
    EXPECT_EQ(d.record->customerName(), "Shop");
    ASSERT_EQ(d.record->drives().size(), 1u);
    const auto* drive = dynamic_cast<const FixedDrive*>(d.record->drives()[0].get());
    ASSERT_NE(drive, nullptr);
    const auto* first = dynamic_cast<const StringObject*>(drive->spareObject1());
    const auto* second = dynamic_cast<const StringObject*>(drive->spareObject2());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Equal text but different objects: a reference to a text gives the second field a copy of its
    // own.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->text, "spare");
    EXPECT_EQ(second->text, "spare");
}

TEST(ReaderDamageTest, SharedObjectThatIsNoTextIsRefused) {
    RecordBytes r;
    r.motherBoard = motherBoard(); // object 0
    // Objects: 1 the drives, 2 the drive; its spares point at the
    // motherboard and at the drive itself.
    r.drives = collection({fixed(ByteBuilder().shared(0).bytes, ByteBuilder().shared(2).bytes)});
    // Refers to the drives collection, which is complete by now; it is refused because it is no
    // text.
    r.keyBoard = ByteBuilder().shared(1).bytes;
    const test::Decoded d = decode(r);
    // An object gets its number before its record is read, so the drive can already be named as 2
    // from inside itself. Were it numbered afterwards, the reference would be to an unknown index
    // and give no message.
    EXPECT_THAT(test::texts(d.messages),
                ElementsAre("Archiver cannot share object 0", "Archiver cannot share object 2",
                            "Archiver cannot share object 1"));
    ASSERT_EQ(d.record->drives().size(), 1u);
    const auto* drive = dynamic_cast<const FixedDrive*>(d.record->drives()[0].get());
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->spareObject1(), nullptr);
    EXPECT_EQ(drive->spareObject2(), nullptr);
    EXPECT_NE(d.record->motherBoard(), nullptr);
}

TEST(ReaderDamageTest, ObjectThatDoesNotFitItsFieldIsReadAndDropped) {
    // The message member holds just the class name; the loop below puts the fixed words before it.
    struct Case {
        const char* name;
        RecordBytes record;
        std::string message;
    };
    // Puts the bytes into the field chosen by a pointer to member and adds a good modem. The modem
    // arrives if the misplaced object's record was read to its end before it was dropped.
    const auto with = [](auto field, Bytes bytes) {
        RecordBytes r;
        r.*field = std::move(bytes);
        r.modem = object("Modem", ByteBuilder().append(partRecord()).none().integer(0).bytes);
        return r;
    };
    const Case cases[] = {
        {"motherboard for a text",
         with(&RecordBytes::texts,
              ByteBuilder().append(motherBoard()).raw({0x30, 0x30, 0x30}).bytes),
         "MotherBoard"},
        {"text among the drives", with(&RecordBytes::drives, collection({text("x")})), "String"},
        {"monitor for the motherboard", with(&RecordBytes::motherBoard, monitor()), "Monitor"},
        {"case for the keyboard", with(&RecordBytes::keyBoard, systemCase()), "Case"},
        {"collection for the monitor", with(&RecordBytes::monitor, collection({})), "OrdCollect"},
        {"drive among the other upgrades",
         with(&RecordBytes::otherUpgrades, collection({floppy()})), "FloppyDrive"},
        {"text for the drives", with(&RecordBytes::drives, text("x")), "String"},
        {"keyboard for the monitor's reserved text",
         with(&RecordBytes::monitor, object("Monitor", ByteBuilder()
                                                           .raw({0x30, 0x30})
                                                           .append(keyBoard())
                                                           .raw({0x30})
                                                           .zeroDouble()
                                                           .zeroDouble()
                                                           .raw({0x30, 0x30})
                                                           .bytes)),
         "KeyBoard"},
    };
    for (const Case& c : cases) {
        const test::Decoded d = decode(c.record);
        EXPECT_THAT(test::texts(d.messages), ElementsAre("Unexpected object of class " + c.message))
            << c.name;
        EXPECT_NE(d.record->modem(), nullptr) << "read out of step: " << c.name;
    }
}

TEST(ReaderDamageTest, FieldsThatTakeSeveralClassesAcceptThemAll) {
    RecordBytes r;
    // The first element is a bare none tag. It keeps its place, which is why the floppy is at
    // index 1 and the size is 3.
    r.drives = collection(
        {Bytes{0x30}, floppy(), fixed(motherBoard(), collection({monitor(), text("t")}))});
    r.otherUpgrades = collection({keyBoard(), systemCase(), object("OtherParts", partRecord())});
    const test::Decoded d = decode(r);
    EXPECT_THAT(d.messages, IsEmpty());
    const Computer& c = *d.record;
    ASSERT_EQ(c.drives().size(), 3u);
    EXPECT_EQ(c.drives()[0], nullptr) << "a none element stays none";
    EXPECT_NE(dynamic_cast<const FloppyDrive*>(c.drives()[1].get()), nullptr);
    const auto* drive = dynamic_cast<const FixedDrive*>(c.drives()[2].get());
    ASSERT_NE(drive, nullptr);
    EXPECT_NE(dynamic_cast<const MotherBoard*>(drive->spareObject1()), nullptr);
    const auto* spare = dynamic_cast<const CollectionObject*>(drive->spareObject2());
    ASSERT_NE(spare, nullptr);
    ASSERT_EQ(spare->elements.size(), 2u);
    EXPECT_NE(dynamic_cast<const Monitor*>(spare->elements[0].get()), nullptr);
    EXPECT_EQ(c.otherUpgrades().size(), 3u);
}

// Drives nested through their first spare reference: each drive's record
// opens, the next drive sits in its first spare, and the second spares
// close the records from the innermost out.
Bytes driveChain(int drives) {
    // For two drives the bytes are drive, record, drive, record, then three none tags: the inner
    // drive's first spare, its second spare and the outer drive's second spare.
    ByteBuilder b;
    for (int i = 0; i < drives; ++i)
        b.newClass("FixedDrive").append(driveRecord());
    b.none();
    for (int i = 0; i < drives; ++i)
        b.none();
    return b.bytes;
}

TEST(ReaderDamageTest, NestingIsReadUpToSixtyFourLevels) {
    RecordBytes r;
    r.drives = collection({driveChain(63)}); // the collection is level 1
    r.modem = object("Modem", ByteBuilder().append(partRecord()).none().integer(0).bytes);
    const test::Decoded d = decode(r);
    EXPECT_THAT(d.messages, IsEmpty());
    // Starts at 1 for the collection, so 63 drives bring it to 64. The cast to a reference throws
    // if a spare in the chain is not a fixed drive.
    int levels = 1;
    for (const Object* o = d.record->drives().at(0).get(); o;
         o = dynamic_cast<const FixedDrive&>(*o).spareObject1())
        ++levels;
    EXPECT_EQ(levels, 64);
    EXPECT_NE(d.record->modem(), nullptr);
}

TEST(ReaderDamageTest, NestingDeeperStopsTheReader) {
    // With the collection, 64 drives make 65 levels, the first depth refused. The 10000 show that
    // the depth is cut off early, and the single message shows that the reader stops instead of
    // going on out of step.
    for (int drives : {64, 10000}) {
        RecordBytes r;
        r.drives = collection({driveChain(drives)});
        const test::Decoded d = decode(r);
        EXPECT_THAT(test::texts(d.messages), ElementsAre("Archiver nesting too deep")) << drives;
    }
}

TEST(ReaderDamageTest, DamagedCountsAreBounded) {
    {
        RecordBytes r;
        // The count is stored as -1, which collection() passes through unchanged.
        r.drives = collection({}, -1);
        r.monitor = monitor();
        const test::Decoded d = decode(r);
        EXPECT_THAT(d.messages, IsEmpty()) << "a negative count reads as no elements";
        EXPECT_TRUE(d.record->drives().empty());
    }
    {
        // A String whose storage would be 4 GB, at the end of the file.
        RecordBytes r;
        r.modem =
            ByteBuilder()
                .newClass("Modem")
                .append(ByteBuilder().newClass("String").integer(-1).integer(-1).chars("ab").bytes)
                .bytes;
        const test::Decoded d = decode(r);
        const auto messages = test::texts(d.messages);
        ASSERT_FALSE(messages.empty());
        // Just the first message is fixed, because the rest of the modem's record is missing as
        // well and may add more. The two characters that were there are still kept as the name.
        EXPECT_EQ(messages.front(), test::kEofCntr);
        ASSERT_NE(d.record->modem(), nullptr);
        EXPECT_EQ(d.record->modem()->name(), "ab");
    }
}

} // namespace
} // namespace zarv
