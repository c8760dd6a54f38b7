/*
 * Runs the view's report commands against a scripted user and checks what ends up on screen, in
 * the message pane and in the working folder. A test fills the shared `record`, queues the prompts
 * it expects together with their answers on the player from `script()`, and then calls the
 * command. The queue must be complete before the call, because the boxes open and are answered
 * inside it. The fixture adds helpers that size the display window and play a paged screen report,
 * while the free function builds bodies of a known length. The tests cover normal endings as well
 * as refusals, cancellations and failed writes.
 */
#include "ViewTest.h"

#include <QPrintPreviewWidget>
#include <gmock/gmock.h>

#include "app/FileName.h"
#include "app/ScreenPaging.h"
#include "persist/ConfigFile.h"
#include "persist/ReportFile.h"
#include "platform/Metrics.h"
#include "platform/PrintJobs.h"
#include "platform/Text.h"
#include "support/Pdf.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTest>

#include <cstdio>
#include <functional>
#include <limits>
#include <numeric>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

class OutputCommandsTest : public ViewTest {
protected:
    /// Header then body, as the file and the printer get them.
    ReportLines quotation() const {
        // `value()` is taken without a check, so this helper suits only records whose body can be
        // made, which a price that is no amount would prevent.
        ReportLines lines = record.reportHeader();
        const ReportLines body = record.reportBody().value();
        lines.insert(lines.end(), body.begin(), body.end());
        return lines;
    }

    // The quotation is drawn in the fixed-pitch face.
    static int pageLineHeight() { return QFontMetrics(fixedFont().value()).height(); }

    /// Sizes the main window so that the display window holds exactly `lines` page lines.
    void fitDisplayWindowTo(int lines) {
        // The first line is drawn 4 pixels down, and half a line is added so that the division
        // below lands in the middle of its range. With L = 20 and 16 lines, wanted is 4 + 320 + 10
        // = 334, and (334 - 4) / 20 = 16; heights from 324 to 343 would do as well.
        const int L = pageLineHeight();
        const int wanted = 4 + lines * L + L / 2;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int height = view->displayWindow()->clientArea()->height();
            if ((height - 4) / L == lines)
                return;
            // The main window is what gets resized, and the display window receives just a share
            // of the change. The missing height is therefore scaled up: 72 pixels short makes the
            // view 100 taller. Rounding and layout can miss the goal, so the result is measured
            // again after the events have run.
            view->resize(view->width(), view->height() + (wanted - height) * 100 / 72);
            QTest::qWait(20);
        }
        FAIL() << "the display window could not be sized for " << lines << " lines";
    }

    /// Plays "To Screen" expecting pages of `pages` lines, "Ready to proceed?" between them
    /// while lines are left.
    void expectScreenPages(const std::vector<std::size_t>& pages, std::size_t lines) {
        // Queues the whole dialogue first and runs the command last. `pages` must add up to no
        // more than `lines`, since `left` is unsigned and would wrap around below zero.
        auto& user = script();
        user.expectBox(" ", kAdequacy).pressYes();
        std::size_t left = lines;
        const ReportLines body = record.reportBody().value();
        std::size_t next = 0;
        for (std::size_t count : pages) {
            // The inspection runs later, inside `toScreen()`, when this loop is over. It therefore
            // captures `count`, `next` and `body` by value; references would be dangling by then.
            user.expectWaitForEnter()
                .inspect([this, count, next, body](QWidget*) {
                    const auto texts = shown(*view->displayWindow());
                    // Guards the indexing below. A failed ASSERT leaves just this lambda, so the
                    // script still presses Enter and the command can come to its end.
                    ASSERT_EQ(texts.size(), count);
                    for (std::size_t i = 0; i < count; ++i) {
                        EXPECT_EQ(texts[i], body[next + i]);
                        EXPECT_EQ(view->displayWindow()->lines()[i].at.x(), 6);
                    }
                    // `back()` needs at least one line, and the closing page may be empty. For 16
                    // lines of height 20 the last one stands at 4 + 15 * 20 = 304.
                    if (count > 0) {
                        EXPECT_EQ(view->displayWindow()->lines().back().at.y(),
                                  4 + int(count - 1) * pageLineHeight());
                    }
                    EXPECT_EQ(view->messageText(), "\n Hit Enter to continue ... ");
                    // The columns line up: every line drawn is as wide as its characters
                    // at one width each.
                    const QFontMetricsF drawn(view->displayWindow()->clientArea()->font());
                    for (const std::string& text : texts)
                        EXPECT_EQ(drawn.horizontalAdvance(toQt(text)),
                                  double(text.size()) * drawn.horizontalAdvance(u'M'))
                            << text;
                    // The fixed-pitch face belongs to the page alone: status window and message
                    // pane must keep the display font while a page is up.
                    EXPECT_EQ(view->statusWindow()->clientArea()->font(), displayFont());
                    EXPECT_EQ(view->messagePane()->font(), displayFont());
                })
                .pressEnter();
            left -= count;
            next += count;
            // The box depends on the lines left, not on the pages left. After eleven pages of one
            // line `left` is 0, so a final empty page follows without a box in between.
            if (left > 0)
                user.expectBox("Wait", "Ready to proceed?").pressOk();
        }
        // Every queued answer is given within this call. Once it returns, the page has been
        // cleared, the display font is back and the hint has replaced the "Hit Enter" line.
        view->report().toScreen();
        EXPECT_TRUE(view->displayWindow()->lines().empty());
        EXPECT_EQ(view->displayWindow()->clientArea()->font(), displayFont());
        EXPECT_EQ(view->messageText(), ZARVView::kHint);
    }
};

/// Every other part adds four body lines, every drive five, the totals block seven.
void fillForBodyLines(Computer& record, int drives, int others) {
    // Each part is initialized before `std::move` hands its ownership to the record; the local
    // pointer is null afterwards.
    for (int i = 0; i < drives; ++i) {
        auto drive = std::make_unique<FloppyDrive>();
        drive->initialize();
        record.appendDrive(std::move(drive));
    }
    for (int i = 0; i < others; ++i) {
        auto part = std::make_unique<OtherParts>();
        part->initialize();
        record.appendOtherUpgrade(std::move(part));
    }
}

TEST_F(OutputCommandsTest, ScreenPagesHoldWhatTheWindowHolds) {
    struct Case {
        int drives, others;
        std::vector<std::size_t> pages;
    };
    // Traced for a page of 16 lines: the drive and two parts make 5 + 4 + 4 = 13, and a third part
    // would make 17. Four parts then fill 16, and the last part with the totals makes 4 + 7 = 11.
    // With five drives, three make 15; the fourth stands alone with 5, because the fifth must go
    // with the totals, 5 + 7 = 12, and 5 + 12 would pass 16.
    const Case cases[] = {
        // 40 lines: no part's block is split, and the last part goes with the totals
        {1, 7, {13, 16, 11}},
        {5, 0, {15, 5, 12}}, // 32 lines: neither the closing note nor the totals alone
        {0, 3, {8, 11}},     // 19 lines: the totals do not stand alone on the second page
        {2, 1, {10, 11}},    // 21 lines: nor do the rule and Sub Total end the first
    };
    fitDisplayWindowTo(16);
    for (const Case& c : cases) {
        // The same record serves every case, so it has to be emptied first; otherwise the parts of
        // the case before would be counted too. One drive and seven others then give 5 + 28 + 7 =
        // 40 lines.
        record.initialize();
        fillForBodyLines(record, c.drives, c.others);
        const std::size_t lines = record.reportBody().value().size();
        // Checks the table against the record before any page is played, so a changed block length
        // shows up here and not as a puzzling mismatch in the middle of the paging.
        ASSERT_EQ(lines, std::accumulate(c.pages.begin(), c.pages.end(), std::size_t{0}));
        SCOPED_TRACE(lines);
        expectScreenPages(c.pages, lines);
    }
}

TEST_F(OutputCommandsTest, ScreenTooSmallForALineShowsOneLinePerPage) {
    ChildWindow& display = *view->displayWindow();
    // Keeps whatever height lies outside the client area and leaves the client area 10 pixels.
    // Less the 4 above the first line, 6 remain, too few for one line of text, and the paging must
    // still move on by one line a page.
    display.resize(display.width(), display.height() - display.clientArea()->height() + 10);
    QTest::qWait(20);
    ASSERT_LT(view->displayWindow()->clientArea()->height() - 4, pageLineHeight());
    fillForBodyLines(record, 0, 1); // 11 lines
    std::vector<std::size_t> pages(11, 1);
    pages.push_back(0); // a multiple of the page length ends on an empty page
    expectScreenPages(pages, 11);
}

// On a window of one line a page, the dealer stops with one key instead of answering every box.
TEST_F(OutputCommandsTest, EscapeOrClosingTheWaitBoxEndsThePaging) {
    ChildWindow& display = *view->displayWindow();
    display.resize(display.width(), display.height() - display.clientArea()->height() + 10);
    QTest::qWait(20);
    fillForBodyLines(record, 0, 1); // 11 lines
    struct Case {
        const char* how;
        // Queues the part of the dialogue that differs, after the adequacy box and before the
        // command is called.
        std::function<void(UserPlayer&)> stop;
    };
    const Case cases[] = {
        {"Escape on the box",
         [](UserPlayer& user) {
             user.expectWaitForEnter().pressEnter();
             user.expectBox("Wait", "Ready to proceed?").pressKey(Qt::Key_Escape);
         }},
        {"closing the box",
         [](UserPlayer& user) {
             user.expectWaitForEnter().pressEnter();
             user.expectBox("Wait", "Ready to proceed?").close();
         }},
        {"Escape on a page",
         [](UserPlayer& user) {
             // Goes one page further than the other two cases: the box is answered with OK, so
             // Escape meets the second page itself and not the box.
             user.expectWaitForEnter().pressEnter();
             user.expectBox("Wait", "Ready to proceed?").pressOk();
             user.expectWaitForEnter().pressKey(Qt::Key_Escape);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto& user = script();
        user.expectBox(" ", kAdequacy).pressYes();
        c.stop(user);
        view->report().toScreen();
        script(); // no further page or box
        // A stopped report must leave the same state as one read to its end: no lines, the display
        // font and the hint.
        EXPECT_TRUE(view->displayWindow()->lines().empty());
        EXPECT_EQ(view->displayWindow()->clientArea()->font(), displayFont());
        EXPECT_EQ(view->messageText(), ZARVView::kHint);
    }
}

// A line that says work is going on is gone once the command has ended, however it ended.
TEST_F(OutputCommandsTest, NoCommandLeavesAWaitingLineBehind) {
    // With this configuration loaded, the reports do not ask the adequacy question, so each script
    // below starts directly with the command's own prompt.
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    struct Case {
        const char* name;
        std::function<void(UserPlayer&)> play;
        Command command;
    };
    // The result of `saveQuote()` is dropped on purpose; what counts here is the message left
    // behind.
    const auto save = [](ZARVView& view) { (void)view.files().saveQuote(); };
    const std::vector<Case> cases = {
        {"To Report File", [](UserPlayer& u) { u.expectInput(kFileNamePrompt).pressOk(); },
         command<&ZARVView::report, &ReportCommands::toFile>},
        {"To Report File, cancelled",
         [](UserPlayer& u) { u.expectInput(kFileNamePrompt).pressCancel(); },
         command<&ZARVView::report, &ReportCommands::toFile>},
        {"To Screen, stopped",
         [](UserPlayer& u) { u.expectWaitForEnter().pressKey(Qt::Key_Escape); },
         command<&ZARVView::report, &ReportCommands::toScreen>},
        {"Load Default",
         [](UserPlayer& u) { u.expectFileSelection(kLoadPrompt).choose("FULL.CFG"); },
         command<&ZARVView::configure, &ConfigureCommands::loadDefault>},
        {"Load Default, cancelled",
         [](UserPlayer& u) { u.expectFileSelection(kLoadPrompt).pressCancel(); },
         command<&ZARVView::configure, &ConfigureCommands::loadDefault>},
    };
    // Looks for fragments instead of whole messages. "lease wait" leaves out the first letter
    // because the search is case-sensitive and the word may be written with a capital or a small
    // p.
    const auto expectNoWaitingLine = [this] {
        for (const char* waiting :
             {"lease wait", "stand by", "Saving", "Sending", "Loading", "Hit Enter"})
            EXPECT_EQ(view->messageText().find(waiting), std::string::npos) << view->messageText();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play(script());
        c.command(*view);
        script();
        expectNoWaitingLine();
    }
    // Saving is played apart from the table because a completed save asks one more question. It is
    // answered No, so that the view stays open and its message can be read.
    for (const auto& [name, answer] :
         {std::pair{"SaveQuote", true}, {"SaveQuote, cancelled", false}}) {
        SCOPED_TRACE(name);
        auto& user = script();
        if (answer) {
            user.expectInput(kFileNamePrompt).pressOk();
            user.expectBox(" ", "Do you want to quit now?").pressNo();
        } else {
            user.expectInput(kFileNamePrompt).pressCancel();
        }
        save(*view);
        script();
        expectNoWaitingLine();
    }
}

// One box is scripted per command. Answering No has to end the command before a file name is asked
// for or a printer is looked up, with the welcome text still in the pane and the folder empty.
TEST_F(OutputCommandsTest, IncompleteConfigurationAsksFirstAndNoEndsEveryReport) {
    const std::pair<const char*, Command> commands[] = {
        {"To Screen", command<&ZARVView::report, &ReportCommands::toScreen>},
        {"To Report File", command<&ZARVView::report, &ReportCommands::toFile>},
        {"To Printer", command<&ZARVView::report, &ReportCommands::toPrinter>},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        script().expectBox(" ", kAdequacy).pressNo();
        run(*view);
        EXPECT_EQ(view->messageText(),
                  "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the menus.");
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(OutputCommandsTest, ReportFileOfAFreshRecordHoldsSevenLines) {
    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    // The typed name passes through the file name rules: the leading blanks go, the name ends at
    // the next blank, and it is put in capitals, so "  smith jones" becomes SMITH.REP.
    user.expectInput(kFileNamePrompt).hasText("********").typeOver("  smith jones").pressOk();
    view->report().toFile();
    EXPECT_EQ(view->messageText(), "\nSaved report file:\n   " + fullPath("SMITH.REP") + "\n" +
                                       std::string(ZARVView::kHint));
    const std::string bytes = bytesOf("SMITH.REP");
    EXPECT_EQ(bytes, reportFileBytes(quotation()));
    // Counts the line ends independently, since the comparison above builds its expectation with
    // the program's own `reportFileBytes`. Moving on by 2 steps over the "\r\n" just found;
    // without it the search would find the same pair forever.
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 7u);
}

TEST_F(OutputCommandsTest, ReportFileKeepsLongLinesWholeAndCutsFileNames) {
    fillForBodyLines(record, 0, 0);
    auto monitor = std::make_unique<Monitor>();
    monitor->initialize();
    // A size of 45 characters makes a line of the report longer than 80 characters, which the file
    // must hold unbroken.
    monitor->setScreenSize(std::string(45, 's'));
    record.setMonitor(std::move(monitor));

    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    user.expectInput(kFileNamePrompt).typeOver("longcustomername").pressOk();
    view->report().toFile();
    const std::string bytes = bytesOf("LONGCUST.REP");
    ASSERT_FALSE(bytes.empty());
    std::size_t longest = 0;
    // `end - at` is the length without the line end, and the next line starts 2 bytes after it.
    // The assertion that the file is not empty comes first, so that a missing file is told apart
    // from short lines.
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        longest = std::max(longest, end - at);
    EXPECT_GT(longest, 80u);
    EXPECT_NE(bytes.find("Screen Size: " + std::string(45, 's') + "\r\n"), std::string::npos);
}

TEST_F(OutputCommandsTest, RefusedFileNamesWriteNothing) {
    const char* refused[] = {"   ", "a/b", "..", "x\\y"};
    for (const char* typed : refused) {
        SCOPED_TRACE(typed);
        auto& user = script();
        user.expectBox(" ", kAdequacy).pressYes();
        user.expectInput(kFileNamePrompt).typeOver(typed).pressOk();
        // The expected text comes from `fileNameFor` itself. The test thus pins that the box shows
        // the reason for this very input, whatever its wording.
        user.expectBox("ALERT!", fileNameFor(typed, ".REP").reason().text).pressOk();
        view->report().toFile();
    }
    // An empty line is refused as well (typing nothing over the selection would keep it).
    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    // The suggested name is selected when the prompt opens, so a single Delete empties the field.
    user.expectInput(kFileNamePrompt).pressKey(Qt::Key_Delete).pressOk();
    user.expectBox("ALERT!", fileNameFor("", ".REP").reason().text).pressOk();
    view->report().toFile();
    // One check covers all five attempts, since a file written by any of them would still be here.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(OutputCommandsTest, ReportFileThatCannotBeWrittenIsReported) {
    // A folder that already has the report's name makes the write fail without touching any
    // permissions.
    fs::create_directory("SMITH.REP");
    // Provokes the same failure beforehand to learn its reason, which comes from the system and
    // can differ between platforms. No lines are needed, as nothing gets written.
    const std::string reason =
        writeReportFile(view->places().workingFolder() / "SMITH.REP", {}).reason().text;
    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    user.expectInput(kFileNamePrompt).typeOver("smith").pressOk();
    user.expectBox(" ", "The report file SMITH.REP was not written.\n" + reason +
                            std::string(kAnotherFolder))
        .pressNo();
    view->report().toFile();
    EXPECT_EQ(view->messageText(), "\nThe report file SMITH.REP was not written.");
    EXPECT_TRUE(fs::is_directory("SMITH.REP"));
}

TEST_F(OutputCommandsTest, PrintPreviewShowsTheQuotationsPages) {
    // Two drives and thirty others give 10 + 120 + 7 = 137 body lines, enough for a third page at
    // about fifty lines each.
    fillForBodyLines(record, 2, 30);
    record.setCustomerName("SMITH");
    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    user.expectPrintPreview()
        .inspect([](QWidget* window) {
            EXPECT_EQ(window->windowTitle(),
                      QString::fromUtf8("Print Preview \u2014 Quotation for SMITH"));
            // `findChild` returns null when there is no such widget, so the assertion has to come
            // before the page count is read.
            auto* pages = window->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(pages, nullptr);
            EXPECT_GE(pages->pageCount(), 3) << "a page every some fifty lines";
        })
        .close();
    const std::string before = view->messageText();
    // Triggered through the menu and not called directly, so the entry's connection to the command
    // is tested along with it.
    menuItem(*view->menuBar(), "Report", "Print Preview")->trigger();
    user.finish();
    EXPECT_EQ(view->messageText(), before) << "nothing was printed";

    // An incomplete configuration is asked about first, as for every report.
    script().expectBox(" ", kAdequacy).pressNo();
    view->report().printPreview();
}

// Screen, report file, printer and invoice alike: the dealer is told which price is none, and
// nothing is shown, written or numbered.
TEST_F(OutputCommandsTest, APriceThatIsNoAmountMakesNoDocument) {
    Computer saved;
    saved.initialize();
    fillWithDefaults(saved);
    // The bad price goes through a saved file and the load command, as a NaN has to survive both
    // to reach the reports.
    saved.mouse()->setUnitPrice(std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(saveToFile(saved, folder / "NAN.CFG").ok());
    loadThroughMenu("NAN.CFG");
    // Removed once it is loaded, so that an empty folder after each command proves that the
    // command wrote nothing.
    fs::remove(folder / "NAN.CFG");
    const std::string reason = "The unit price of the mouse \"Pointing Device Mouse\" is NaN "
                               "(not a number), which is not an amount.";
    struct Case {
        Command command;
        std::string alert;
        std::string message;
    };
    // The three reports give the reason first and the outcome second, while the invoice gives them
    // the other way round.
    for (const Case& c :
         {Case{command<&ZARVView::report, &ReportCommands::toScreen>,
               reason + "\nThe quotation was not shown.", "\nThe quotation was not shown."},
          Case{command<&ZARVView::report, &ReportCommands::toFile>,
               reason + "\nNo report file was written.", "\nNo report file was written."},
          Case{command<&ZARVView::report, &ReportCommands::toPrinter>,
               reason + "\nThe quotation was not printed.", "\nThe quotation was not printed."},
          Case{command<&ZARVView::report, &ReportCommands::toInvoice>,
               "No invoice was made.\n" + reason, "\nNo invoice was made."}}) {
        SCOPED_TRACE(c.message);
        script().expectBox("ALERT!", c.alert).pressOk();
        c.command(*view);
        script();
        EXPECT_EQ(view->messageText(), c.message);
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_TRUE(view->displayWindow()->lines().empty());
    }
    EXPECT_THAT(status(), ::testing::Contains("  Total Price:  $no amount"));
}

TEST_F(OutputCommandsTest, PrintedTotalsBlockStaysOnOnePage) {
    if (!defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is set up here; nothing is printed by tests";
    // How many short lines a printed page holds.
    ReportLines numbered;
    // Every line holds exactly one "L", so counting that letter up to the first form feed gives
    // the lines on the first page. 150 lines are enough to reach a second page.
    for (int i = 0; i < 150; ++i)
        numbered.push_back("L" + std::to_string(i));
    ASSERT_TRUE(writePdf(view->places().workingFolder() / "LINES.PDF", numbered, {}).ok());
    const std::string plain = test::pdfText("LINES.PDF");
    const std::size_t perPage =
        static_cast<std::size_t>(std::count(plain.begin(), plain.begin() + plain.find('\f'), 'L'));
    // Parts enough to start the block two lines above the first page's end: six header lines,
    // five a drive and four another part.
    const std::size_t partLines = perPage - 2 - 6;
    int drives = 0;
    // Finds the fewest drives that leave a multiple of four for the other parts. If a page held 50
    // lines, 42 would be wanted: 42 and 37 leave a remainder, 32 does not, so two drives and eight
    // others make 10 + 32 = 42. Three drives are the most it can take, as each one changes the
    // remainder by one.
    while ((partLines - 5 * drives) % 4 != 0)
        ++drives;
    fillForBodyLines(record, drives, static_cast<int>(partLines - 5 * drives) / 4);

    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    user.expectBox(" ", "No default printer is set up. Save the printout as a PDF file instead?")
        .pressYes();
    user.expectInput(kFileNamePrompt).typeOver("totals").pressOk();
    view->report().toPrinter();
    const std::string text = test::pdfText("TOTALS.PDF");
    const std::size_t firstBreak = text.find('\f');
    ASSERT_NE(firstBreak, std::string::npos);
    for (const char* line : {"-----", "Sub Total: $", "G.S.T.: $", "P.S.T.: $", " Total: $"})
        EXPECT_GT(text.find(line), firstBreak) << line << " is on the second page";
}

TEST_F(OutputCommandsTest, WithoutAPrinterTheQuotationGoesIntoAPdf) {
    if (!defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is set up here; nothing is printed by tests";
    fillWithDefaults(record, 8); // more than one printed page
    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    user.expectBox(" ", "No default printer is set up. Save the printout as a PDF file instead?")
        .pressYes();
    user.expectInput(kFileNamePrompt).hasText("********").typeOver("  smith jones").pressOk();
    view->report().toPrinter();
    EXPECT_EQ(view->messageText(),
              "\n The printout was saved to file:\n   " + fullPath("SMITH.PDF"));

    // Needs the `pdftotext` tool on the path. With `-layout` a label and its value stay on one
    // line, which the searches below rely on.
    ASSERT_EQ(std::system("pdftotext -layout SMITH.PDF SMITH.TXT"), 0);
    const std::string text = bytesOf("SMITH.TXT");
    for (const char* words : {"Company Name: Velmoria", "MOTHERBOARD: 80386-25 CPU",
                              "Floppy Disk Drive: Panasonic Floppy Drive", "Sub Total: $",
                              "Display format can be tailored to dealer specification."})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    // `pdftotext` ends each page with a form feed, the last one included, so two of them mean two
    // pages.
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2) << "two pages at least";

    // A folder in the way: the failure is told, and the message pane claims nothing.
    fs::create_directory("JONES.PDF");
    const Done refused = writePdf(view->places().workingFolder() / "JONES.PDF", {}, {});
    ASSERT_FALSE(refused.ok());
    auto& blocked = script();
    blocked.expectBox(" ", kAdequacy).pressYes();
    blocked.expectBox(" ", "No default printer is set up. Save the printout as a PDF file instead?")
        .pressYes();
    blocked.expectInput(kFileNamePrompt).typeOver("jones").pressOk();
    blocked
        .expectBox(" ", "The PDF file JONES.PDF was not written.\n" + refused.reason().text +
                            std::string(kAnotherFolder))
        .inspect([this](QWidget*) {
            // The write has already failed while this box is up, yet the pane still shows the
            // progress line. The failure replaces it once the box has been answered.
            EXPECT_EQ(view->messageText(), "Sending configuration to printer, please stand by ...");
        })
        .pressNo();
    view->report().toPrinter();
    EXPECT_EQ(view->messageText(), "\nThe PDF file JONES.PDF was not written.");
    EXPECT_TRUE(fs::is_directory("JONES.PDF"));

    auto& declined = script();
    declined.expectBox(" ", kAdequacy).pressYes();
    declined
        .expectBox(" ", "No default printer is set up. Save the printout as a PDF file instead?")
        .pressNo();
    view->report().toPrinter();
    // Declining the offer leaves the pane as it was, so the line from the failed attempt above is
    // still there.
    EXPECT_EQ(view->messageText(), "\nThe PDF file JONES.PDF was not written.");
}

} // namespace
} // namespace zarv::test
