#include "persist/ReportFile.h"

#include "model/Computer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zarv {
namespace {

namespace fs = std::filesystem;

using ReportFileTest = test::TempFolderTest;

TEST(ReportFileBytes, CutsEachLineToEightyAndEndsItWithCrLf) {
    const std::string long81 = std::string(80, 'x') + "y";
    EXPECT_EQ(reportFileBytes({long81, "", "a\xe9"}), std::string(80, 'x') + "\r\n\r\na\xe9\r\n");
    EXPECT_EQ(reportFileBytes({}), "");
}

TEST_F(ReportFileTest, WritesTheSevenLinesOfAFreshQuotation) {
    Computer record;
    record.initialize();
    auto lines = record.reportHeader();
    const auto body = record.reportBody();
    lines.insert(lines.end(), body.begin(), body.end());

    ASSERT_TRUE(writeReportFile(dir_ / "FRESH.REP", lines).ok());
    const std::string bytes = test::TempFolderTest::readText(dir_ / "FRESH.REP");
    std::size_t ends = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2))
        ++ends;
    EXPECT_EQ(ends, 7u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_NE(bytes.find("Nothing to report.\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
}

TEST_F(ReportFileTest, ReplacesAnOlderFileAndKeepsItWhenWritingFails) {
    const fs::path target = dir_ / "OLD.REP";
    std::ofstream(target, std::ios::binary) << "a much longer older report that must go\r\n";
    ASSERT_TRUE(writeReportFile(target, {"new"}).ok());
    EXPECT_EQ(test::TempFolderTest::readText(target), "new\r\n");

    fs::create_directory(dir_ / "TAKEN.REP");
    EXPECT_FALSE(writeReportFile(dir_ / "TAKEN.REP", {"new"}).ok());
    EXPECT_TRUE(fs::is_directory(dir_ / "TAKEN.REP"));
    EXPECT_FALSE(writeReportFile(dir_ / "missing" / "X.REP", {"new"}).ok());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

} // namespace
} // namespace zarv
