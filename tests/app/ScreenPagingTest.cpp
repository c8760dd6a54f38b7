#include "app/ScreenPaging.h"
#include "model/Computer.h"
#include "model/Totals.h"

#include <memory>

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(ScreenPaging, DividesTheWindowIntoLines) {
    EXPECT_EQ(linesPerPage(4 + 16 * 19, 19), 16);
    EXPECT_EQ(linesPerPage(4 + 16 * 19 + 18, 19), 16);
    EXPECT_EQ(linesPerPage(10, 19), 1); // too small for a line: one per page, no division by 0
    EXPECT_EQ(linesPerPage(0, 19), 1);
    EXPECT_EQ(linesPerPage(300, 0), 1);
}

TEST(ScreenPaging, PagesKeepTheTotalsBlockWholeWherePagesCanHoldIt) {
    struct Case {
        std::size_t lines;
        int perPage;
        KeptRuns kept;
        std::vector<std::size_t> pages;
    };
    const Case cases[] = {
        {40, 16, {}, {16, 16, 8}},
        {32, 16, {}, {16, 16, 0}}, // a full last page is followed by an empty one
        {0, 16, {}, {0}},
        {19, 16, {{12, 5}}, {12, 7}},    // "Total" would stand alone on the second page
        {21, 16, {{14, 5}}, {14, 7}},    // the rule and Sub Total would
        {21, 16, {{11, 5}}, {16, 5}},    // the block ends the first page exactly
        {23, 16, {{16, 5}}, {16, 7}},    // it starts the second page
        {21, 16, {{5, 5}}, {16, 5}},     // it fits as it falls
        {10, 3, {{2, 5}}, {3, 3, 3, 1}}, // no page holds it: lines flow on
        {16, 8, {{9, 5}}, {8, 8, 0}},
        // Two parts of 7 lines, the last kept with the totals, then each alone.
        {19, 16, {{0, 7}, {7, 12}, {7, 7}, {14, 5}}, {7, 12}},
        {19, 10, {{0, 7}, {7, 12}, {7, 7}, {14, 5}}, {7, 7, 5}},
        {19, 20, {{0, 7}, {7, 12}, {7, 7}, {14, 5}}, {19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines, " + std::to_string(c.perPage));
        EXPECT_EQ(screenPages(c.lines, c.perPage, c.kept), c.pages);
    }
}

TEST(ScreenPaging, TotalsBlockIsTheRuleAndTheFourAmounts) {
    Computer record;
    record.initialize();
    EXPECT_EQ(totalsBlock(record.reportBody().value()).count, 0u) << "nothing to report, no totals";
    auto drive = std::make_unique<FloppyDrive>();
    drive->initialize();
    record.appendDrive(std::move(drive));
    const ReportLines body = record.reportBody().value();
    const LineRun totals = totalsBlock(body);
    ASSERT_EQ(totals.count, 5u);
    EXPECT_EQ(body[totals.first], std::string(19, ' ') + std::string(61, '-'));
    const char* amounts[] = {"Sub Total: $", "G.S.T.: $", "P.S.T.: $", "Total: $"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NE(body[totals.first + 1 + i].find(amounts[i]), std::string::npos) << amounts[i];
}

TEST(ScreenPaging, EachPartsBlockIsKeptAndTheLastGoesWithTheTotals) {
    Computer record;
    record.initialize();
    EXPECT_TRUE(keptInBody(record).empty()) << "nothing to report, nothing kept";
    auto motherBoard = std::make_unique<MotherBoard>();
    motherBoard->initialize();
    record.setMotherBoard(std::move(motherBoard));
    for (int i = 0; i < 2; ++i) {
        auto drive = std::make_unique<FloppyDrive>();
        drive->initialize();
        record.appendDrive(std::move(drive));
    }
    const ReportLines body = *record.reportBody();
    const KeptRuns runs = keptInBody(record);
    const LineRun totals = totalsBlock(body);
    // The motherboard's seven lines, a drive's five, the last drive with the totals and the
    // closing note, the last drive, the totals with the note, the totals.
    const std::size_t note = body.size() - totals.first - totals.count;
    ASSERT_EQ(note, 2u);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].first, 0u);
    EXPECT_EQ(runs[1].first, runs[0].first + runs[0].count);
    EXPECT_EQ(runs[2].first, runs[1].first + runs[1].count);
    EXPECT_EQ(runs[3].first, runs[2].first);
    EXPECT_EQ(runs[2].first + runs[2].count, body.size());
    EXPECT_EQ(runs[3].first + runs[3].count, totals.first);
    EXPECT_EQ(runs[4].first, totals.first);
    EXPECT_EQ(runs[4].count, totals.count + note);
    EXPECT_EQ(runs[5].first, totals.first);
    EXPECT_EQ(runs[5].count, totals.count);
    for (const LineRun& run : {runs[0], runs[1], runs[3]}) {
        EXPECT_NE(body[run.first].find("Price: $"), std::string::npos) << "a block's first line";
        EXPECT_EQ(body[run.first + run.count - 1], "") << "a block's last line";
    }
    const KeptRuns whole = keptInQuotation(record);
    ASSERT_EQ(whole.size(), runs.size());
    EXPECT_EQ(whole[0].first, record.reportHeader().size());
    EXPECT_EQ(whole[5].first, totalsInQuotation(record).first);
}

} // namespace
} // namespace zarv
