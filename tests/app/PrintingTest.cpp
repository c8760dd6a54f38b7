/*
 * Tests how report lines become printed pages, from the arithmetic up to whole documents.
 * `PageFlow` and `wrapLine` are checked with plain numbers first. The fixture then writes PDFs
 * into a temporary folder, by `writePdf`, a `QPrinter` set to PDF output or the print dialog, and
 * reads them back with the PDF tools. Page capacity is measured from a printed document where a
 * test needs it, because it depends on the fonts and the page.
 */
#include "platform/PrintJobs.h"

#include "fixtures/Wide.h"
#include "model/Computer.h"
#include "model/Totals.h"
#include "support/Pdf.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"
#include "support/UserPlayer.h"

#include <QLineEdit>
#include <QPrintDialog>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace zarv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// What one call of `place()` answers, with equality so that whole sequences can be compared at
// once.
struct Placed {
    int top;
    bool newPage;
    bool operator==(const Placed&) const = default;
};

// Places `lines` lines one after another on pages of the given height and records each answer, so
// a test can state the full course of a document.
std::vector<Placed> flow(int step, int height, int lines) {
    PageFlow pages(step, height);
    std::vector<Placed> placed;
    for (int i = 0; i < lines; ++i) {
        bool newPage = false;
        const int top = pages.place(newPage);
        placed.push_back({top, newPage});
    }
    return placed;
}

TEST(PageFlow, StartsANewPageBeforeALineThatWouldPassThePage) {
    // Five lines of 20 fill a page of 100 exactly; the sixth starts the next page.
    EXPECT_EQ(flow(20, 100, 7), (std::vector<Placed>{{0, false},
                                                     {20, false},
                                                     {40, false},
                                                     {60, false},
                                                     {80, false},
                                                     {0, true},
                                                     {20, false}}));
    // A line that fills the last page leaves no empty page behind: nothing follows it.
    EXPECT_EQ(flow(20, 100, 5).back(), (Placed{80, false}));
    // The fifth line would start at 80 and end at 100, past the page of 90, so it opens a new one.
    EXPECT_EQ(flow(20, 90, 5)[4], (Placed{0, true}));
}

TEST(PageFlow, OddPagesAndStepsStillMoveOn) {
    // A line taller than the page gets a page of its own instead of none.
    EXPECT_EQ(flow(150, 100, 3), (std::vector<Placed>{{0, false}, {0, true}, {0, true}}));
    // A resolution under five dots per inch gives a step of 0; lines still move down.
    EXPECT_EQ(flow(0, 2, 3), (std::vector<Placed>{{0, false}, {1, false}, {0, true}}));
}

TEST(PageFlow, KeptLinesStartAFreshPageOnlyWhenTheyWouldNotFitAndCould) {
    struct Case {
        int before, kept, height;
        bool freshPage;
    };
    const Case cases[] = {
        {3, 2, 100, false}, // 3 + 2 lines of 20 fill the page exactly
        {3, 3, 100, true},
        {0, 5, 100, false}, // already at the top of a page
        {3, 6, 100, false}, // no page holds six: they flow on as they would
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before * 10 + c.kept);
        PageFlow pages(20, c.height);
        bool newPage = false;
        // Brings the flow to the position where the kept lines begin; `keepTogether` must then be
        // called directly before the first of them is placed. After three lines, 60 + 3 * 20 = 120
        // passes 100 and a fresh page starts at 0, while 60 + 2 * 20 = 100 still fits and the next
        // line stands at 60.
        for (int i = 0; i < c.before; ++i)
            (void)pages.place(newPage);
        pages.keepTogether(c.kept);
        const int top = pages.place(newPage);
        EXPECT_EQ(newPage, c.freshPage);
        EXPECT_EQ(top, c.freshPage ? 0 : c.before * 20);
        // Only the first kept line is moved; the rest follow it.
        (void)pages.place(newPage);
        EXPECT_FALSE(newPage && c.kept <= 5);
    }
}

TEST(WrapLine, BreaksAtTheLastBlankThatFitsAndLosesNoCharacter) {
    struct Case {
        QString text;
        double width;
        std::vector<QString> pieces;
    };
    // With a width of 10, "aaaa bbbb cccc" breaks at its second blank, which is dropped. In
    // "abcdefghij klm" the blank comes right after ten characters, so the first word stays whole.
    const Case cases[] = {
        {"short", 10, {"short"}},
        {"", 10, {""}},
        {"exactly 10", 10, {"exactly 10"}},
        {"aaaa bbbb cccc", 10, {"aaaa bbbb", "cccc"}},
        {"abcdefghij klm", 10, {"abcdefghij", "klm"}},
        {"aaaa    bbbbbbbb", 10, {"aaaa", "bbbbbbbb"}},
        // No blank to break at: the line is full.
        {"abcdefghijklmnopqrstuvw", 10, {"abcdefghij", "klmnopqrst", "uvw"}},
        // The indentation is no place to break.
        {"   abcdefghijkl", 10, {"   abcdefg", "hijkl"}},
        {QString(30, ' '), 10, {""}},
        // Too narrow for one character: one a line.
        {"ab", 0.5, {"a", "b"}},
        // As on an A4 page inside margins of 15 mm.
        {QString::fromStdString(" MOTHERBOARD: " + test::kWideType + " Price: $1234.50"),
         84,
         {QString::fromStdString(" MOTHERBOARD: " + test::kWideType), "Price: $1234.50"}},
    };
    // Gives every character the width 1, so the widths in the table are simply numbers of
    // characters.
    const auto unit = [](QChar) { return 1.0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::vector<QString> pieces = wrapLine(c.text, c.width, unit);
        EXPECT_EQ(pieces, c.pieces);
        // Blanks may vanish at a break but nothing else may, so the joined pieces are compared
        // with the text after both have lost their blanks.
        QString joined;
        for (const QString& piece : pieces)
            joined += piece;
        EXPECT_EQ(joined.remove(' '), QString(c.text).remove(' '));
    }
    // Characters of other widths count by their own width.
    EXPECT_EQ(wrapLine("WWii", 4, [](QChar c) { return c == 'W' ? 2.0 : 1.0; }),
              (std::vector<QString>{"WW", "ii"}));
}

class PrintingTest : public test::TempFolderTest {
protected:
    // Writes the lines under a fresh name and returns the path. A failed write is recorded as a
    // test failure, but the path is returned all the same.
    fs::path pdf(const ReportLines& lines, const DocumentInfo& info = {}) {
        const fs::path path = dir_ / ("OUT" + std::to_string(++made_) + ".PDF");
        const Done written = writePdf(path, lines, info);
        EXPECT_TRUE(written.ok()) << written.reason();
        return path;
    }
    // Goes up with each document, so that one test can write several without replacing an earlier
    // one.
    int made_ = 0;
};

TEST_F(PrintingTest, WideLinesContinueOnTheNextLineInsteadOfLeavingThePage) {
    const ReportLines lines = test::wideConfiguration()->quotation().value();
    // The line end after the wide type shows that the break falls there, and the one before
    // "Price" that the continuation starts without a blank. The two prices, 1234.50 and 100000.00,
    // add up to the Sub Total of 101234.50.
    const auto check = [](const std::string& text) {
        // Each part of a wrapped line is whole on its own printed line.
        for (const std::string& whole :
             {"MOTHERBOARD: " + test::kWideType + "\n", std::string("\nPrice: $1234.50\n"),
              std::string("Price: $100000.00"), std::string("Sub Total: $ 101234.50"),
              std::string("Total: $ 116419.68")})
            EXPECT_THAT(text, HasSubstr(whole));
    };
    SCOPED_TRACE("PDF");
    check(test::pdfText(pdf(lines)));

    SCOPED_TRACE("printer");
    // Sends the printer's path into a PDF file, so `printLines` can be checked without a device
    // and by the same expectations as `writePdf`.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    printer.setOutputFileName(QString::fromStdString((dir_ / "PRINTED.PDF").string()));
    const Done printed = printLines(printer, lines, {"Quotation for ANDERSON", "Velmoria"});
    ASSERT_TRUE(printed.ok()) << printed.reason();
    check(test::pdfText(dir_ / "PRINTED.PDF"));
    EXPECT_EQ(test::pdfInfo(dir_ / "PRINTED.PDF", "Title"), "Quotation for ANDERSON")
        << "the print job's name";
}

/// The text lines of each page of a PDF, the footer's left out.
std::vector<std::vector<std::string>> pagesOf(const fs::path& pdf,
                                              std::vector<std::string>* footers = nullptr) {
    // Starts with one open page, and each form feed opens the next. As the text has a form feed
    // after the last page too, one empty page is always left over and removed at the end.
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (const char c : test::pdfText(pdf)) {
        if (c == '\f') {
            pages.emplace_back();
        } else if (c == '\n') {
            // A footer is recognized by its wording, so report lines that hold both "Page " and "
            // of " would be taken for one.
            if (line.find("Page ") != std::string::npos && line.find(" of ") != std::string::npos) {
                if (footers)
                    footers->push_back(line);
            } else if (!line.empty()) {
                // Empty lines are skipped, so the size of a page is its number of lines with text.
                pages.back().push_back(line);
            }
            line.clear();
        } else {
            line += c;
        }
    }
    pages.pop_back(); // after the last form feed
    return pages;
}

TEST_F(PrintingTest, KeptLinesAreNeverSplitAcrossPages) {
    ReportLines lines;
    for (int i = 0; i < 150; ++i)
        lines.push_back("L" + std::to_string(i));
    const auto plain = pagesOf(pdf(lines));
    ASSERT_GE(plain.size(), 2u);
    // The capacity is taken from the first page of a document without kept runs, and the runs
    // below are placed relative to it.
    const std::size_t perPage = plain[0].size();

    const auto keptPages = [&](const ReportLines& text, const KeptRuns& runs) {
        const fs::path path = dir_ / ("KEPT" + std::to_string(++made_) + ".PDF");
        EXPECT_TRUE(writePdf(path, text, {}, FileSystem::system(), runs).ok());
        return pagesOf(path);
    };
    const auto kept = keptPages(lines, {{perPage - 2, 5}});
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept[0].size(), perPage - 2);
    EXPECT_EQ(kept[1].front(), "L" + std::to_string(perPage - 2));

    // A run is as long as its lines printed: one continued on the next line takes two. Counted
    // as three lines, this run would end the first page exactly.
    std::string continued;
    while (continued.size() < 150)
        continued += " word";
    ReportLines wide = lines;
    // Lengthens the second line of the run so that it prints as two. The three lines then need
    // four, one more than the first page has left.
    wide[perPage - 2] += continued;
    const auto wideKept = keptPages(wide, {{perPage - 3, 3}});
    ASSERT_GE(wideKept.size(), 2u);
    EXPECT_EQ(wideKept[0].size(), perPage - 3);
    EXPECT_EQ(wideKept[1].front(), "L" + std::to_string(perPage - 3));
    // `rfind` with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(wideKept[1][1].rfind("L" + std::to_string(perPage - 2) + " word", 0), 0u);

    // Lines no page can hold flow on as before.
    EXPECT_EQ(keptPages(lines, {{2, perPage + 1}}), plain);
}

TEST_F(PrintingTest, EveryPageEndsWithTheCustomerAndItsNumberAndTheRangeAskedForIsPrinted) {
    ReportLines lines;
    for (int i = 0; i < 150; ++i)
        lines.push_back("L" + std::to_string(i));
    // Collected apart from the page lines, so that the count further down compares report lines
    // alone.
    std::vector<std::string> footers;
    const auto pages =
        pagesOf(pdf(lines, {"Quotation for M\xDCLLER", "Velmoria", "M\xDCLLER"}), &footers);
    ASSERT_GE(pages.size(), 3u);
    ASSERT_EQ(footers.size(), pages.size());
    const std::string of = " of " + std::to_string(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // The customer's name goes in with the single byte DC and comes out of the PDF as the two
        // UTF-8 bytes C3 9C.
        EXPECT_THAT(footers[p], HasSubstr("M\xC3\x9CLLER"));
        EXPECT_THAT(footers[p], HasSubstr("Page " + std::to_string(p + 1) + of));
    }
    // No line is lost to the footers.
    std::size_t printed = 0;
    for (const auto& page : pages)
        printed += page.size();
    EXPECT_EQ(printed, lines.size());

    // Pages 2 to 3 of the whole, numbered as in the whole.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir_ / "RANGE.PDF").string()));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    // Two pages must come out of a document of at least three, and their footers must say 2 and 3,
    // not 1 and 2.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    ASSERT_TRUE(printLines(printer, lines, {"Quotation", "Velmoria", "SMITH"}).ok());
    std::vector<std::string> rangeFooters;
    const auto range = pagesOf(dir_ / "RANGE.PDF", &rangeFooters);
    ASSERT_EQ(range.size(), 2u);
    ASSERT_EQ(rangeFooters.size(), 2u);
    EXPECT_THAT(rangeFooters[0], HasSubstr("Page 2 of"));
    EXPECT_THAT(rangeFooters[1], HasSubstr("Page 3 of"));
    EXPECT_THAT(rangeFooters[0], HasSubstr("SMITH"));
}

TEST_F(PrintingTest, NoPartsBlockIsSplitAndTheTotalsNeverStandAlone) {
    // A page holds some ten blocks of four lines: a run of counts meets every way the last
    // page can fall.
    Computer record;
    record.initialize();
    // The one record grows by a part each round, and documents are written from 24 parts on. That
    // gives 13 lengths, more than the ten or so blocks on a page, so the end of the last page is
    // met at each possible place.
    for (int parts = 1; parts <= 36; ++parts) {
        auto part = std::make_unique<OtherParts>();
        part->initialize();
        part->setName("PART" + std::to_string(parts));
        record.appendOtherUpgrade(std::move(part));
        if (parts < 24)
            continue;
        SCOPED_TRACE(parts);
        const fs::path path = dir_ / ("PARTS" + std::to_string(parts) + ".PDF");
        ASSERT_TRUE(writePdf(path, *record.quotation(), quotationInfo(record), FileSystem::system(),
                             keptInQuotation(record))
                        .ok());
        const auto pages = pagesOf(path);
        ASSERT_GE(pages.size(), 2u);
        // Each page after the first must open with the first line of a part. A page opening in the
        // middle of a block, or with the totals, fails here.
        for (std::size_t p = 1; p < pages.size(); ++p)
            EXPECT_THAT(pages[p].front(), HasSubstr("Component Name: PART")) << "page " << p;
        // The blank after the number keeps PART3 from matching PART36. The last part must share
        // its page with the total.
        EXPECT_THAT(pages.back(),
                    ::testing::Contains(HasSubstr("PART" + std::to_string(parts) + " ")));
        EXPECT_THAT(pages.back(), ::testing::Contains(HasSubstr("Total: $")));
    }
}

TEST_F(PrintingTest, ThePrintDialogPrintsOnOkAndNothingWhenClosed) {
    ReportLines lines;
    for (int i = 0; i < 120; ++i)
        lines.push_back("L" + std::to_string(i));
    const fs::path out = dir_ / "DIALOG.PDF";
    // Without a printer set up the dialog offers a file: the test points it into its folder.
    const auto toFile = [&out](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange)) << "pages";
        // The field exists only in some forms of the dialog, so it is filled when found. The
        // printer behind the dialog gets the same path in either case.
        if (auto* name = dialog->findChild<QLineEdit*>("filename"))
            name->setText(QString::fromStdString(out.string()));
        dialog->printer()->setOutputFileName(QString::fromStdString(out.string()));
    };
    {
        // The block ends the first player before the second one is made. Closing the dialog is a
        // successful result with the value `Declined`, not a failure, and it leaves no file.
        test::UserPlayer user;
        user.expectPrintDialog("Print Quotation").inspect(toFile).close();
        const Result<Printed> declined =
            printWithDialog(nullptr, "Print Quotation", lines, {"Quotation", "Velmoria"});
        user.finish();
        ASSERT_TRUE(declined.ok()) << declined.reason();
        EXPECT_EQ(*declined, Printed::Declined);
        EXPECT_FALSE(fs::exists(out));
    }
    // Comes after the declined case, which prints nothing and can run on a machine with a printer
    // as well.
    if (!defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a printer is set up here; nothing is printed by tests";
    test::UserPlayer user;
    user.expectPrintDialog("Print Quotation").inspect(toFile).press("Print");
    const Result<Printed> printed =
        printWithDialog(nullptr, "Print Quotation", lines, {"Quotation", "Velmoria", "SMITH"});
    user.finish();
    ASSERT_TRUE(printed.ok()) << printed.reason();
    EXPECT_EQ(*printed, Printed::Done);
    std::vector<std::string> footers;
    const auto pages = pagesOf(out, &footers);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages.front().front(), "L0");
    EXPECT_THAT(footers.front(), HasSubstr("SMITH"));
}

TEST_F(PrintingTest, PageBreaksCountTheContinuationLines) {
    const ReportLines shortLines(200, "short");
    ReportLines wide;
    for (int i = 0; i < 100; ++i) {
        std::string line;
        // Thirty times "word " makes 150 characters, too wide for one printed line but not for
        // two.
        while (line.size() < 150)
            line += "word ";
        wide.push_back(line);
    }
    const long shortPages = test::pdfPages(pdf(shortLines));
    EXPECT_GE(shortPages, 4);
    EXPECT_EQ(test::pdfPages(pdf(wide)), shortPages) << "100 lines printed as 200";
    // Makes the equality above meaningful: if 100 lines took as many pages as 200 anyway, it would
    // prove nothing about wrapped lines.
    EXPECT_LT(test::pdfPages(pdf(ReportLines(100, "short"))), shortPages);
}

TEST_F(PrintingTest, ThePdfIsTitledAndSignedInAnyLanguage) {
    struct Case {
        DocumentInfo info;
        std::string title, author; // as pdfinfo shows them, UTF-8
    };
    // The second case mixes characters above ASCII with parentheses and a backslash, which delimit
    // and escape strings inside a PDF and would break the title if written as they are.
    const Case cases[] = {
        {{"Quotation for ANDERSON", "Velmoria"}, "Quotation for ANDERSON", "Velmoria"},
        {{"Quotation for M\xDCLLER (\\)", "Caf\xE9 \x80"},
         "Quotation for M\xC3\x9CLLER (\\)",
         "Caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        const fs::path path = pdf({"a line"}, c.info);
        EXPECT_EQ(test::pdfInfo(path, "Title"), c.title);
        EXPECT_EQ(test::pdfInfo(path, "Author"), c.author);
        EXPECT_EQ(test::pdfInfo(path, "Creator"), "Quorvane [ZARV]");
        EXPECT_THAT(test::pdfText(path), HasSubstr("a line"));
        // The order of the redirections matters: standard error goes to the captured output first,
        // and standard output is discarded after that, so only complaints remain.
        EXPECT_THAT(test::commandOutput("pdfinfo " + test::quoted(path) + " 2>&1 >/dev/null"),
                    ::testing::IsEmpty())
            << "no complaint about the document's structure";
    }
}

TEST_F(PrintingTest, AFailedWriteKeepsTheOldPdfAndSaysWhy) {
    const fs::path old = pdf({"the old quotation"});
    const std::string before = readText(old);
    // Replaces just the write and inherits everything else, so the file is handled normally until
    // the first byte is due. `errno` is set because the reason is built from it.
    struct Full final : FileSystem {
        long write(int, const void*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    } full;
    const Done written = writePdf(old, {"a new quotation"}, {}, full);
    EXPECT_FALSE(written.ok());
    EXPECT_THAT(written.reason().text, HasSubstr(old.string()));
    EXPECT_THAT(written.reason().text, HasSubstr(std::strerror(ENOSPC)));
    // The old document must be unchanged byte for byte, and the folder must hold nothing besides
    // it, so no half-written file stays behind.
    EXPECT_EQ(readText(old), before);
    EXPECT_EQ(entries(), std::vector<std::string>{old.filename().string()});
}

} // namespace
} // namespace zarv
