/*
 * Saves configuration records to files in a temporary folder, loads them back, and compares
 * records by their described text and files byte for byte. The failure tests check the other half
 * of the contract: the reported reason carries the system's error text, and the record, its
 * modified flag and the folder's contents stay as they were. FailingFileSystem is passed to
 * saveToFile to break one step of a save that real files would not fail on demand.
 */
#include "persist/ConfigFile.h"
#include "Describe.h"
#include "Messages.h"
#include "fixtures/Full.h"
#include "fixtures/Typical.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zarv {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using ConfigFileTest = test::TempFolderTest;

TEST_F(ConfigFileTest, SavedConfigurationLoadsBackAsItWas) {
    auto record = test::fullConfiguration();
    record->setCustomerName("changed"); // marks it modified
    ASSERT_TRUE(record->isModified());
    const fs::path path = dir_ / "FULL.CFG";
    const Done saved = saveToFile(*record, path);
    ASSERT_TRUE(saved.ok()) << saved.reason();
    EXPECT_FALSE(record->isModified());
    EXPECT_THAT(entries(), ElementsAre("FULL.CFG"));

    Computer loaded;
    const auto result = loadFromFile(loaded, path);
    ASSERT_TRUE(result.ok()) << result.reason().unreadable;
    // The description leaves out the modified flag, so the two can be equal whatever state that
    // flag is in.
    EXPECT_EQ(test::describe(loaded), test::describe(*record));
}

TEST_F(ConfigFileTest, LoadedRecordKeepsTheShopsTaxes) {
    const fs::path path = dir_ / "FULL.CFG";
    ASSERT_TRUE(saveToFile(*test::fullConfiguration(), path).ok());
    Computer record;
    record.initialize();
    // Set before the load, so a load that replaced the scheme would show in the check below.
    record.setTaxes(*findTaxScheme("QC"), Day{});
    ASSERT_TRUE(loadFromFile(record, path).ok());
    EXPECT_EQ(record.taxScheme().code, "QC") << "the taxes are the shop's, not the file's";
}

TEST_F(ConfigFileTest, SavingOverALongerFileLeavesOnlyTheNewRecordWithTheOldPermissions) {
    const fs::path path = dir_ / "TYPICAL.CFG";
    // Longer than the record to be saved: old bytes left behind its end would make the comparison
    // below fail.
    writeBytes(path, std::vector<std::uint8_t>(5000, 0xAA));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(saveToFile(*test::typicalConfiguration(), path).ok());
    EXPECT_EQ(readBytes(path), test::typicalFile());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ConfigFileTest, FileHoldsTheRecordAsSavedWhateverItsModifiedFlag) {
    const fs::path path = dir_ / "TYPICAL.CFG";
    // All three values must give the same bytes, so the flag in memory cannot be what reaches the
    // file. Each pass also saves over the file of the pass before.
    for (std::int16_t modified : {0, 1, -1}) {
        auto record = test::typicalConfiguration();
        record->setModified(modified);
        ASSERT_TRUE(saveToFile(*record, path).ok()) << modified;
        EXPECT_EQ(readBytes(path), test::typicalFile()) << modified;
    }
}

TEST_F(ConfigFileTest, WholePathIsUsedHoweverLong) {
    // The folder's 120 characters, a separator and the file name's 104 make 225 characters below
    // dir_, while each single name stays under the 255 that common file systems allow.
    const fs::path folder = dir_ / std::string(120, 'd');
    fs::create_directories(folder);
    const fs::path path = folder / (std::string(100, 'n') + ".CFG");
    ASSERT_TRUE(saveToFile(*test::typicalConfiguration(), path).ok());
    EXPECT_EQ(readBytes(path), test::typicalFile());
    Computer loaded;
    EXPECT_TRUE(loadFromFile(loaded, path).ok());
    EXPECT_EQ(loaded.companyName(), "Shop");
}

TEST_F(ConfigFileTest, CleanLoadIsLiveUnmodifiedAndDerivesItsSubtotal) {
    auto bytes = test::typicalFile();
    const std::uint8_t flags[8] = {0, 0, 1, 0, 0, 0, 0, 0}; // modified 1, active 0
    // The eight flag bytes start at offset 94, so the 1 in flags[2] lands at offset 96.
    std::copy(std::begin(flags), std::end(flags), bytes.begin() + 94);
    // 999.0 as a little-endian double, 0x408F380000000000. It fills offsets 86 to 93, right before
    // the flags.
    const std::uint8_t subtotal999[8] = {0, 0, 0, 0, 0, 0x38, 0x8F, 0x40};
    std::copy(std::begin(subtotal999), std::end(subtotal999), bytes.begin() + 86);
    const fs::path path = dir_ / "FLAGS.CFG";
    writeBytes(path, bytes);

    Computer record;
    ASSERT_TRUE(loadFromFile(record, path).ok());
    EXPECT_EQ(record.modified(), 0);
    EXPECT_EQ(record.active(), 1);
    // The 999 planted in the file must not come through: the subtotal is worked out from the
    // loaded record, which gives 0 here.
    EXPECT_EQ(record.subtotal(), 0.0);
}

TEST_F(ConfigFileTest, FailedLoadLeavesTheRecordAsItWas) {
    const auto typical = test::typicalFile();
    const fs::path damaged = dir_ / "DAMAGED.CFG";
    writeBytes(damaged, std::vector(typical.begin(), typical.begin() + 1019));
    const fs::path folder = dir_ / "FOLDER.CFG";
    fs::create_directory(folder);

    auto record = test::fullConfiguration();
    // An edit made only in memory: if a failed load reset the record or half filled it, the
    // description taken next would no longer match.
    record->setDate("edited");
    const std::string before = test::describe(*record);

    const auto bad = loadFromFile(*record, damaged);
    ASSERT_FALSE(bad.ok());
    // A file that could be read but holds bad data leaves this text empty and explains itself in
    // the messages. The missing file and the folder below fill it instead.
    EXPECT_EQ(bad.reason().unreadable, "");
    EXPECT_EQ(test::texts(bad.reason().messages), test::referenceAtEnd(3));
    EXPECT_EQ(test::describe(*record), before);

    const auto missing = loadFromFile(*record, dir_ / "MISSING.CFG");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.reason().path, dir_ / "MISSING.CFG");
    EXPECT_THAT(missing.reason().unreadable, HasSubstr(std::strerror(ENOENT)));
    EXPECT_EQ(test::describe(*record), before);

    const auto notAFile = loadFromFile(*record, folder);
    ASSERT_FALSE(notAFile.ok());
    EXPECT_THAT(notAFile.reason().unreadable, HasSubstr("directory"));
    EXPECT_EQ(test::describe(*record), before);
}

TEST_F(ConfigFileTest, SaveToAnImpossiblePlaceReportsWhyAndCreatesNothing) {
    writeBytes(dir_ / "plain", {1, 2, 3});
    fs::create_directory(dir_ / "DIR.CFG");
    struct Case {
        const char* name;
        fs::path path;
        int error;
    };
    // Each path fails for a different cause, and the errno beside it is the one whose text the
    // reported reason must contain.
    const Case cases[] = {
        {"folder missing", dir_ / "missing" / "A.CFG", ENOENT},
        {"folder is a plain file", dir_ / "plain" / "A.CFG", ENOTDIR},
        {"target is a folder", dir_ / "DIR.CFG", EISDIR},
    };
    for (const Case& c : cases) {
        auto record = test::typicalConfiguration();
        // Only a successful save may clear the flag, so it is set here to show that a failed one
        // leaves it alone.
        record->setModified(1);
        const Done saved = saveToFile(*record, c.path);
        ASSERT_FALSE(saved.ok()) << c.name;
        EXPECT_THAT(saved.reason().text, HasSubstr(c.path.string())) << c.name;
        EXPECT_THAT(saved.reason().text, HasSubstr(std::strerror(c.error))) << c.name;
        EXPECT_TRUE(record->isModified()) << c.name;
        // The exact list also rules out a temporary file left in the folder.
        EXPECT_THAT(entries(), ElementsAre("DIR.CFG", "plain")) << c.name;
        EXPECT_EQ(readBytes(dir_ / "plain"), (std::vector<std::uint8_t>{1, 2, 3})) << c.name;
    }
}

// Fails one step of a save with a given error; writes fail once half the
// bytes are through, as a disk that fills up does.
class FailingFileSystem final : public FileSystem {
public:
    enum class Step { Write, Fsync, Close, Rename };
    FailingFileSystem(Step step, int error) : step_(step), error_(error) {}

    // The first call passes on half the data and returns the short count; the next sets the error.
    // For 1000 bytes, 500 are written and the call for the rest fails, so the error is met only by
    // a caller that goes on after a short write. The minimum of 1 keeps a one-byte write from
    // making no progress.
    long write(int fd, const void* data, std::size_t n) override {
        if (step_ != Step::Write)
            return FileSystem::write(fd, data, n);
        if (written_ == 0) {
            const std::size_t half = std::max<std::size_t>(n / 2, 1);
            written_ = FileSystem::write(fd, data, half);
            return written_;
        }
        errno = error_;
        return -1;
    }
    int fsync(int fd) override { return step_ == Step::Fsync ? fail() : FileSystem::fsync(fd); }
    // The descriptor is closed for real before the failure is reported, so the test leaks none.
    int close(int fd) override {
        const int closed = FileSystem::close(fd);
        return step_ == Step::Close ? fail() : closed;
    }
    // A failing rename never reaches the real one, so the target keeps its old contents.
    int rename(const char* from, const char* to) override {
        return step_ == Step::Rename ? fail() : FileSystem::rename(from, to);
    }

private:
    // Sets errno as a failed system call does, since the reason for the failure is expected to
    // hold that error's text.
    int fail() {
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    // Zero until the first write has gone through. It is never reset, so each case needs a new
    // object.
    long written_ = 0;
};

TEST_F(ConfigFileTest, SaveThatFailsMidwayLeavesTheOldFileAndNoTemporary) {
    using Step = FailingFileSystem::Step;
    struct Case {
        const char* name;
        Step step;
        int error;
    };
    // The four error codes differ, so a message can only match if it comes from the step that was
    // made to fail.
    const Case cases[] = {
        {"disk full while writing", Step::Write, ENOSPC},
        {"flush to disk fails", Step::Fsync, EIO},
        {"close reports a late write error", Step::Close, EDQUOT},
        {"rename fails", Step::Rename, EXDEV},
    };
    const fs::path path = dir_ / "OLD.CFG";
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    // Written once for all cases: each must leave it whole for the next.
    writeBytes(path, old);
    for (const Case& c : cases) {
        auto record = test::fullConfiguration();
        record->setModified(1);
        FailingFileSystem failing(c.step, c.error);
        const Done saved = saveToFile(*record, path, failing);
        ASSERT_FALSE(saved.ok()) << c.name;
        EXPECT_THAT(saved.reason().text, HasSubstr(path.string())) << c.name;
        EXPECT_THAT(saved.reason().text, HasSubstr(std::strerror(c.error))) << c.name;
        EXPECT_TRUE(record->isModified()) << c.name;
        EXPECT_EQ(readBytes(path), old) << c.name;
        EXPECT_THAT(entries(), ElementsAre("OLD.CFG")) << c.name;
    }
}

TEST_F(ConfigFileTest, ConfigurationTheFormatCannotHoldIsNotSaved) {
    const fs::path path = dir_ / "OLD.CFG";
    writeBytes(path, {'o', 'l', 'd'});
    Computer record;
    // The number of elements is what the format cannot hold, and the reason must name it.
    record.setOtherUpgrades(Computer::Upgrades(40000));
    const Done saved = saveToFile(record, path);
    ASSERT_FALSE(saved.ok());
    EXPECT_THAT(saved.reason().text, HasSubstr("40000 elements"));
    // A refused save must not pass the record off as saved.
    EXPECT_TRUE(record.isModified());
    EXPECT_EQ(readBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_THAT(entries(), ElementsAre("OLD.CFG"));
}

} // namespace
} // namespace zarv
