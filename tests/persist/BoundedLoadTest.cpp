// Whatever a file holds, loading it costs memory in proportion to its size, and memory that runs
// out refuses the load instead of ending the program.

#include "Describe.h"
#include "fixtures/Bytes.h"
#include "fixtures/CountingHeap.h"
#include "fixtures/Full.h"
#include "persist/ArchiveFormat.h"
#include "persist/ConfigFile.h"
#include "persist/ReportFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

namespace zarv {
namespace {

using test::ByteBuilder;
using test::Bytes;

// What a load may hold beyond 32 bytes for each byte of its file: the texts' bound, and a little.
constexpr std::size_t kAllowance = archive::kMaxTextBytes + (std::size_t{2} << 20);

// A record whose company name is a text of `size` characters, and whose one fixed drive keeps
// in its first spare reference a collection of `references` back-references to that text.
Bytes repeatedText(std::size_t size, int references) {
    // Indexes follow the order of first use in the file: String is class 0, OrdCollect 1 and
    // FixedDrive 2, so knownClass(1) opens the inner collection. The company name is object 0,
    // which shared(0) refers to. The count in a string record has 16 bits and includes the NUL, so
    // `size` can be 65534 at most.
    test::RecordBytes r;
    r.texts = ByteBuilder()
                  .newClass("String")
                  .stringRecord(std::string(size, 'x'))
                  .raw({0x30, 0x30, 0x30})
                  .bytes;
    ByteBuilder drives;
    drives.newClass("OrdCollect").integer(1).newClass("FixedDrive");
    drives.raw({0x30, 0x30, 0x30, 0x30}).zeroDouble().zeroDouble().integer(0);
    drives.knownClass(1).integer(references);
    for (int i = 0; i < references; ++i)
        drives.shared(0);
    // Fills the reference that follows the collection in the drive's record.
    drives.none();
    r.drives = drives.bytes;
    return r.build();
}

class BoundedLoadTest : public test::TempFolderTest {
protected:
    // The result of a load together with the most heap it held at one time.
    struct Measured {
        Result<std::unique_ptr<Computer>, LoadFailure> read;
        std::size_t peak;
    };
    Measured measuredRead(const std::filesystem::path& path) {
        // Made before the load, so that the peak takes in what the load allocates.
        const test::HeapPeak heap;
        auto read = readConfigFile(path);
        return {std::move(read), heap.bytes()};
    }
};

TEST_F(BoundedLoadTest, TextRepeatedByThousandsOfReferencesIsRefusedWithinBoundedMemory) {
    // Each reference takes 5 bytes, so 32000 of them and the text make a file of about 225,600
    // bytes. Loaded as separate texts they would come to 32001 times 65534, some 2.1 billion
    // characters, against a bound of 33,554,432.
    const Bytes bytes = repeatedText(65534, 32000);
    ASSERT_GT(bytes.size(), 225'000u);
    const auto [read, peak] = measuredRead(writeFile("REPEATS.CFG", bytes));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(classify(read.reason()), LoadProblem::Unreadable);
    EXPECT_EQ(read.reason().unreadable,
              "its texts come to more than a configuration can hold (33554432 bytes, each repeat "
              "counted)");
    EXPECT_LT(peak, 32 * bytes.size() + kAllowance);
}

TEST_F(BoundedLoadTest, RepeatsUpToTheBoundLoadAsEqualSeparateTextsAndOneCharacterMoreIsRefused) {
    // 1024 texts of 32768 characters come to the bound exactly.
    constexpr int kReferences = 1023;
    // The company name counts too, hence the 1 added to the references in the assertion.
    constexpr std::size_t longest = 32768;
    static_assert(longest * (kReferences + 1) == archive::kMaxTextBytes);
    const Bytes bytes = repeatedText(longest, kReferences);
    const auto [read, peak] = measuredRead(writeFile("REPEATS.CFG", bytes));
    ASSERT_TRUE(read.ok());
    EXPECT_LT(peak, 32 * bytes.size() + kAllowance);
    const auto* drive = dynamic_cast<const FixedDrive*>((*read)->drives().at(0).get());
    ASSERT_NE(drive, nullptr);
    const auto* repeats = dynamic_cast<const CollectionObject*>(drive->spareObject1());
    ASSERT_NE(repeats, nullptr);
    ASSERT_EQ(repeats->elements.size(), std::size_t{kReferences});
    // A back-reference must load as a StringObject with the full text, so the sharing in the file
    // does not show in the loaded record.
    for (const auto& element : repeats->elements) {
        const auto* text = dynamic_cast<const StringObject*>(element.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, (*read)->companyName());
    }

    // The longer text counts 1024 times, so the total is 33,555,456, which is 1024 past the bound.
    const auto past = readConfigFile(writeFile("PAST.CFG", repeatedText(longest + 1, kReferences)));
    ASSERT_FALSE(past.ok());
    EXPECT_EQ(classify(past.reason()), LoadProblem::Unreadable);
}

TEST_F(BoundedLoadTest, NestedCollectionsCutShortAreReadWithinBoundedMemory) {
    const Bytes bytes = test::nestedCollectionsCutShort();
    const auto [read, peak] = measuredRead(writeFile("NESTED.CFG", bytes));
    ASSERT_FALSE(read.ok());
    // 669 bytes cut off 32767 + 63 * 32766 = 2,097,025 references, and at four messages each that
    // is 8,388,100. The memory allowed below comes to little more than four bytes a message, so
    // they cannot be held as separate strings.
    EXPECT_GT(read.reason().messages.size(), 8'000'000u);
    EXPECT_LT(peak, 32 * bytes.size() + kAllowance);
}

// The writer refuses what the reader would: no file that is saved cannot be loaded.
TEST_F(BoundedLoadTest, TextsUpToTheBoundAreSavedAndOneCharacterMoreIsNot) {
    Computer record;
    record.setActive(1);
    // 33,554,432 / 65536 is 512, so 512 parts with this name reach the bound exactly.
    const std::string text(65536, 'y');
    for (std::size_t i = 0; i < archive::kMaxTextBytes / text.size(); ++i) {
        auto part = std::make_unique<OtherParts>();
        part->setName(text);
        record.appendOtherUpgrade(std::move(part));
    }
    const auto atBound = encodeConfiguration(record);
    ASSERT_TRUE(atBound.ok()) << atBound.reason();
    const auto loaded = decodeConfiguration(*atBound);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ((*loaded)->otherUpgrades().size(), record.otherUpgrades().size());

    // The company name was empty until now; this one character is the first past the bound.
    record.setCompanyName("z");
    const auto past = encodeConfiguration(record);
    ASSERT_FALSE(past.ok());
    EXPECT_EQ(past.reason().text,
              "The configuration's texts come to more than a configuration file "
              "can hold (33554432 bytes, each repeat counted)");
}

TEST_F(BoundedLoadTest, AnAllocationThatFailsAnywhereRefusesTheLoadAndTheWorkStays) {
    const auto saved = encodeConfiguration(*test::fullConfiguration());
    ASSERT_TRUE(saved.ok());
    const auto path = writeFile("FULL.CFG", *saved);
    auto record = test::fullConfiguration();
    // Makes the work differ from the saved file, so that a load that changes the record even in
    // part shows in its description.
    record->setCustomerName("WORK IN PROGRESS");
    const std::string before = test::describe(*record);

    std::size_t refusals = 0;
    // Fails the first allocation, then the second, and so on, until a load finishes without
    // reaching the one that was to fail. Each point where memory can run out is tried once.
    for (std::size_t n = 1;; ++n) {
        // Declared outside the block so that the result outlives `failing`. The checks allocate
        // too and must run after the failing has ended.
        Result<void, LoadFailure> loaded;
        bool failed = false;
        {
            const test::FailingAllocation failing(n);
            loaded = loadFromFile(*record, path);
            failed = failing.failed();
        }
        if (!failed) {
            EXPECT_TRUE(loaded.ok()) << "with every allocation given";
            break;
        }
        ASSERT_FALSE(loaded.ok()) << "allocation " << n;
        EXPECT_TRUE(loaded.reason().outOfMemory) << "allocation " << n;
        EXPECT_EQ(test::describe(*record), before) << "allocation " << n;
        // The wording is compared for the first failure only; the later ones check the reason and
        // the untouched record.
        if (n == 1) {
            EXPECT_EQ(briefly(loaded.reason()), "not enough memory to load " + path.string());
            EXPECT_EQ(inPlainWords(loaded.reason(), "FULL.CFG").sentence,
                      "There is not enough memory to load FULL.CFG. Your current work is "
                      "unchanged.");
        }
        ++refusals;
    }
    // Guards against a loop that ends early because the failures never took effect, which would
    // pass without testing anything.
    EXPECT_GT(refusals, 20u);
}

// What a command does after a load may run out of memory anywhere too: the old file stays
// whole until the new one is, and then only the new one is there.
TEST_F(BoundedLoadTest, ASaveOrReportThatRunsOutOfMemoryAnywhereLeavesTheOldFileWhole) {
    const auto record = test::fullConfiguration();
    record->systemUnitCase()->setUnitPrice(12.5);
    const auto saved = encodeConfiguration(*record);
    ASSERT_TRUE(saved.ok());
    const std::string newBytes(saved->begin(), saved->end());
    const auto quotation = record->quotation();
    ASSERT_TRUE(quotation.ok());
    const std::string newReport = reportFileBytes(*quotation);
    // One way of writing a file: its name, the bytes it must hold when done, and the call that
    // writes it.
    struct Case {
        const char* name;
        std::string expected;
        std::function<Done()> write;
    };
    // The report's quotation is built inside the call, so the allocations it makes are among those
    // that fail.
    const std::vector<Case> cases = {
        {"OLD.CFG", newBytes, [&] { return saveToFile(*record, dir_ / "OLD.CFG"); }},
        {"OLD.REP", newReport,
         [&] { return writeReportFile(dir_ / "OLD.REP", record->quotation().value()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t stopped = 0;
        for (std::size_t n = 1;; ++n) {
            // Put back on each round, since the round before may have replaced the file although
            // an allocation failed.
            writeBytes(dir_ / c.name, Bytes{'o', 'l', 'd'});
            bool failed = false;
            bool ran = false;
            // Running out of memory may come back as a failed result or as std::bad_alloc. Either
            // way `failing` is gone before the folder is examined, as that allocates as well.
            try {
                const test::FailingAllocation failing(n);
                ran = c.write().ok();
                failed = failing.failed();
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            const std::string now = readText(dir_ / c.name);
            // No other file may be left in the folder, such as a half-written one under another
            // name.
            EXPECT_EQ(entries(), std::vector<std::string>{c.name}) << "allocation " << n;
            if (!failed) {
                EXPECT_TRUE(ran);
                EXPECT_TRUE(now == c.expected) << "with every allocation given";
                break;
            }
            // An allocation can fail after the new file is in place. The new bytes are then
            // accepted, but only if the call reported success.
            EXPECT_TRUE(now == "old" || (ran && now == c.expected)) << "allocation " << n;
            ++stopped;
        }
        EXPECT_GT(stopped, 5u);
        // The next case expects its own file to be alone in the folder.
        std::filesystem::remove(dir_ / c.name);
    }
}

} // namespace
} // namespace zarv
