/*
 * Checks the path from a quotation's text lines to a report file on disk. The first tests compare
 * the bytes in memory, where a line is followed by carriage return and line feed. Later ones write
 * into a temporary folder and read the file back, including with a file system whose write runs
 * out of space. The last test needs no file: it checks the title and author derived from the
 * customer and company names.
 */
#include "persist/ReportFile.h"

#include "fixtures/Typical.h"
#include "fixtures/Wide.h"
#include "model/Computer.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zarv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using ReportFileTest = test::TempFolderTest;

// The first line has 81 characters, one more than the 80-column star rows of the report below, so
// wrapping or cutting at that width would show. An empty line still gives its line end, the byte
// E9 passes through unconverted, and an empty list gives no bytes at all rather than a lone line
// end.
TEST(ReportFileBytes, KeepsEveryLineWholeAndEndsItWithCrLf) {
    const std::string long81 = std::string(80, 'x') + "y";
    EXPECT_EQ(reportFileBytes({long81, "", "a\xe9"}), long81 + "\r\n\r\na\xe9\r\n");
    EXPECT_EQ(reportFileBytes({std::string(300, 'z')}), std::string(300, 'z') + "\r\n");
    EXPECT_EQ(reportFileBytes({}), "");
}

// The report of the typical file as the program has always written it.
TEST(ReportFileBytes, TypicalReportIsByteForByteAsBefore) {
    // Trailing spaces are part of the expected text, so an editor that strips them breaks this
    // table.
    const std::vector<std::string> expected = {
        "********************************************************************************",
        "*     Company Name: Shop                                                       *",
        "*  Telephone & Fax: Tel                                                        *",
        "*             Date: DD/MM/YY                                                   *",
        "********************************************************************************",
        "",
        " MOTHERBOARD: 80386-25 CPU                                       Price: $   0.00",
        "   Manufacturer: Any Computer, Inc.                            ",
        "    Clock Speed: 25MHz                   Landmark Speed: 33MHz",
        "            RAM: 1MB                  Max. RAM on Board: 8MB ",
        "           BIOS: AMI 256KB          No. of Math. Socket: 2 ",
        "          Cache: 0KB                   No. of Exp. Slot: 8 ",
        "",
        " MONITOR: Color Super VGA Monitor                                Price: $   0.00",
        "   Manufacturer: Packard Bell Electronics, Inc.                ",
        "     Resolution: 1024x768            Vertical Frequency: 50-90Hz   ",
        "      Dot Pitch: 0.28                       Screen Size: 14-inch        ",
        "",
        " Fixed Disk Drive: 42 MegaByte Fixed Drive                       Price: $   0.00",
        "   Manufacturer: Seagate .....                       ",
        "       Capacity: 42-MB                        Disk Size: 5.25-in   ",
        "    Access Time: 28.0 ms",
        "",
        " Floppy Disk Drive: Panasonic Floppy Drive                       Price: $   0.00",
        "   Manufacturer: Panasonic Electronics, Inc.         ",
        "       Capacity: 1.44MB                       Disk Size: 3.50-in   ",
        "    Access Time: 48.0 ms",
        "",
        " Component Name: 101 Key Enhanced Keyboard                       Price: $   0.00",
        "   Manufacturer: Chicony Computer, Inc.                        ",
        "       Quantity: 1   ",
        "     Soft Touch: NO",
        "",
        " Component Name: System Unit Case                                Price: $   0.00",
        "   Manufacturer: Any Computer, Inc.                            ",
        "       Quantity: 1   ",
        "   Power Supply: 200                          Size Type: MiniTower ",
        "",
        "                   -------------------------------------------------------------",
        "                                                           Sub Total: $     0.00",
        "                                                              G.S.T.: $     0.00",
        "                                                              P.S.T.: $     0.00",
        "                                                               Total: $     0.00",
        "",
        "Display format can be tailored to dealer specification.",
    };
    std::string bytes;
    for (const std::string& line : expected)
        bytes += line + "\r\n";
    // Guards the table itself before it is compared: 45 lines contribute 90 bytes of line ends,
    // which leaves 2383 bytes of text. A lost blank stops the test here instead of looking like a
    // fault in the report.
    ASSERT_EQ(bytes.size(), 2473u);
    EXPECT_EQ(reportFileBytes(test::typicalConfiguration()->quotation().value()), bytes);
}

// The amounts belong together: 1234.50 + 100000.00 = 101234.50, 7% of that is 7086.415, shown as
// 7086.42, 8% is 8098.76, and the sum of the three is 116419.68. A price of 0.00 takes seven
// columns after the dollar sign in the typical report; 100000.00 needs nine, so the field has to
// grow rather than cut digits.
TEST_F(ReportFileTest, WideAmountsAndLongNamesReachTheFileWhole) {
    ASSERT_TRUE(
        writeReportFile(dir_ / "WIDE.REP", test::wideConfiguration()->quotation().value()).ok());
    const std::string bytes = readText(dir_ / "WIDE.REP");
    // The elements are all std::string because the braced list needs one common type. Ending each
    // with the line end proves that nothing follows the amount.
    for (const std::string& whole : {
             " MOTHERBOARD: " + test::kWideType + " Price: $1234.50\r\n",
             std::string("Price: $100000.00\r\n"),
             std::string("Sub Total: $ 101234.50\r\n"),
             std::string("G.S.T.: $  7086.42\r\n"),
             std::string("P.S.T.: $  8098.76\r\n"),
             std::string("Total: $ 116419.68\r\n"),
         })
        EXPECT_THAT(bytes, HasSubstr(whole));
}

TEST_F(ReportFileTest, WritesTheSevenLinesOfAFreshQuotation) {
    Computer record;
    record.initialize();
    auto lines = record.reportHeader();
    // The body is kept in a variable so that begin() and end() in the insert below refer to the
    // same container.
    const auto body = record.reportBody().value();
    lines.insert(lines.end(), body.begin(), body.end());

    ASSERT_TRUE(writeReportFile(dir_ / "FRESH.REP", lines).ok());
    const std::string bytes = test::TempFolderTest::readText(dir_ / "FRESH.REP");
    std::size_t ends = 0;
    // Resuming at + 2 steps over the pair just found, so each line end is counted once.
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2))
        ++ends;
    EXPECT_EQ(ends, 7u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_NE(bytes.find("Nothing to report.\r\n"), std::string::npos);
    // Searches for the character, not a string literal: "\0" would be read as an empty string and
    // be found at position 0.
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
}

TEST_F(ReportFileTest, ReplacesAnOlderFileAndKeepsItWhenWritingFails) {
    const fs::path target = dir_ / "OLD.REP";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the save starts. The old text is longer than the new, so any remainder of it would show.
    std::ofstream(target, std::ios::binary) << "a much longer older report that must go\r\n";
    ASSERT_TRUE(writeReportFile(target, {"new"}).ok());
    EXPECT_EQ(test::TempFolderTest::readText(target), "new\r\n");

    // A disk that fills up halfway.
    struct FullDisk final : FileSystem {
        // Accepts half of what is offered until one byte is left, then fails. If the caller keeps
        // offering the rest, 5002 bytes shrink to 2501, 1251, 626 and so on down to 1. A short
        // write must therefore not be taken for success.
        long write(int fd, const void* data, std::size_t n) override {
            if (n > 1)
                return FileSystem::write(fd, data, n / 2);
            errno = ENOSPC;
            return -1;
        }
    } full;
    const Done failed = writeReportFile(target, {std::string(5000, 'x')}, full);
    EXPECT_THAT(failed.reason().text, HasSubstr(std::strerror(ENOSPC)));
    EXPECT_EQ(test::TempFolderTest::readText(target), "new\r\n");

    // A folder already has the target's name, so the save must fail and leave the folder in place.
    fs::create_directory(dir_ / "TAKEN.REP");
    EXPECT_FALSE(writeReportFile(dir_ / "TAKEN.REP", {"new"}).ok());
    EXPECT_TRUE(fs::is_directory(dir_ / "TAKEN.REP"));
    EXPECT_FALSE(writeReportFile(dir_ / "missing" / "X.REP", {"new"}).ok());
    // The two entries are OLD.REP and TAKEN.REP. A third would be a leftover of a failed save or a
    // folder made for the missing path.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

TEST(QuotationInfo, NamesTheCustomerOrElseTheCompany) {
    struct Case {
        std::string customer, company, title, author;
    };
    // A customer name that is empty, blank or all asterisks counts as absent, and the title falls
    // back to the company, then to plain "Quotation". The author is the company in each case, even
    // when that is empty. Bytes above 7F must come through unchanged.
    const Case cases[] = {
        {"ANDERSON", "Velmoria", "Quotation for ANDERSON", "Velmoria"},
        {"M\xDCLLER", "Caf\xE9", "Quotation for M\xDCLLER", "Caf\xE9"},
        {"********", "Velmoria", "Velmoria", "Velmoria"},
        {"", "Velmoria", "Velmoria", "Velmoria"},
        {"  ", "Velmoria", "Velmoria", "Velmoria"},
        {"", "", "Quotation", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        Computer record;
        record.setCustomerName(c.customer);
        record.setCompanyName(c.company);
        const DocumentInfo info = quotationInfo(record);
        EXPECT_EQ(info.title, c.title);
        EXPECT_EQ(info.author, c.author);
    }
}

} // namespace
} // namespace zarv
