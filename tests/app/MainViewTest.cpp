/*
 * Runs the main window from start-up to a confirmed quit and compares what it shows with fixed
 * expectations: the children's places, the status lines, the message pane, the menu bar, F1 and
 * closing. The tests work on the fixture's `view` and on `record`, whose values reach the screen
 * through the view's redraw calls. Where a question box is expected, its answer is queued with
 * script() before the call that opens it, since that call runs the box. Quitting is read from
 * quitPosted() and from the record no longer being active, not from the window disappearing.
 */
#include "ViewTest.h"

#include "platform/HelpWindow.h"

#include "platform/Metrics.h"
#include "platform/Text.h"
#include "support/QtPrint.h"

#include <QMenu>
#include <QTest>

namespace zarv::test {
namespace {

constexpr std::string_view kWelcome =
    "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the menus.";
constexpr std::string_view kReally = "Are you REALLY sure you want to terminate the session?";

using MainViewTest = ViewTest;

// A child window and the share of the client area it has to fill, given as left, top, width and
// height. `of` is a plain function pointer, so the lambdas in the table cannot capture anything
// and get the view as an argument.
struct Child {
    const char* name;
    Fractions fractions;
    QWidget* (*of)(const ZARVView&);
};

// The top row is 0.28 high and the display takes the remaining 0.72 at full width. The status
// window ends at 0.38 and the message pane starts at 0.4, so a client area 1000 wide has a gap of
// about 20 pixels.
const Child kChildren[] = {
    {"status",
     {0.0, 0.0, 0.38, 0.28},
     [](const ZARVView& v) -> QWidget* { return v.statusWindow(); }},
    {"message",
     {0.4, 0.0, 0.58, 0.28},
     [](const ZARVView& v) -> QWidget* { return v.messagePane(); }},
    {"display",
     {0.0, 0.28, 1.0, 0.72},
     [](const ZARVView& v) -> QWidget* { return v.displayWindow(); }},
};

// Works the expected rectangles out from the client area's present size, so the same check holds
// before and after a resize. The child's name is added to a failure, as the loop would otherwise
// not tell which one is misplaced.
void expectChildrenAtTheirFractions(const ZARVView& view) {
    const QSize client = view.clientArea()->size();
    for (const Child& child : kChildren)
        EXPECT_EQ(child.of(view)->geometry(), rectAt(child.fractions, client)) << child.name;
}

TEST_F(MainViewTest, StartUpPlacesTheWindowAndItsChildren) {
    // 1024 x 768: w = 972, h = 729, x = trunc(972 x 0.03) = 29, y = trunc(729 x 0.03) = 21.
    EXPECT_EQ(view->frameGeometry(), QRect(29, 21, 972, 729));
    EXPECT_EQ(view->windowTitle(), "Quorvane [ZARV]");
    ASSERT_GT(view->clientArea()->height(), 600);
    expectChildrenAtTheirFractions(*view);
    // The status window and the message pane share the top with a gap between them.
    EXPECT_LT(view->statusWindow()->geometry().right(), view->messagePane()->geometry().left());
    EXPECT_EQ(view->displayWindow()->geometry().width(), view->clientArea()->width());

    // The events are processed before measuring, so that the resize has reached the client area
    // and its children.
    view->resize(700, 450);
    QApplication::processEvents();
    // Shows that the client area really shrank to 700 or less. Without it the fractions could be
    // checked a second time against the old, wider size.
    ASSERT_LT(view->clientArea()->width(), 701);
    expectChildrenAtTheirFractions(*view);
}

TEST_F(MainViewTest, StatusWindowAfterStartUp) {
    const int l = displayFontMetrics().height;
    EXPECT_EQ(view->lineHeight(), l);
    EXPECT_EQ(view->paintEnabled(), 1);
    EXPECT_EQ(view->configurationComplete(), 0);
    EXPECT_EQ(view->statusWindow()->title(), "Status Window");
    EXPECT_EQ(view->displayWindow()->title(), "Display Window");
    // The rows after the company name are one line height apart, offset by 12: with a line height
    // of 16 they start at 28, 44 and 60. The positions follow the font in use, so no pixel values
    // are fixed here.
    const std::vector<ChildWindow::Line> expected = {
        {{4, 6}, "Velmoria"},
        {{0, l + 12}, "  Date:            DD/MM/YY"},
        {{0, 2 * l + 12}, "  Customer:    ********"},
        {{0, 3 * l + 12}, "  Total Price:  $   0.00"},
    };
    EXPECT_EQ(view->statusWindow()->lines(), expected);
    EXPECT_EQ(view->messagePane()->value(), kWelcome);
    EXPECT_TRUE(view->displayWindow()->lines().empty());
}

TEST_F(MainViewTest, StatusLinesAreCutAt200Characters) {
    record.setCompanyName(std::string(300, 'C'));
    record.setCustomerName(std::string(300, 'N'));
    view->redrawStatusPanel();
    const auto lines = status();
    ASSERT_EQ(lines.size(), 4u);
    // The limit covers the whole line, label included. The customer label takes 15 characters,
    // which leaves room for 185 of the 300 in the name.
    EXPECT_EQ(lines[0], std::string(200, 'C'));
    EXPECT_EQ(lines[2], "  Customer:    " + std::string(200 - 15, 'N'));
    // The cut applies to the drawn line only; the view still holds the full name.
    EXPECT_EQ(view->shownCustomerName(), std::string(300, 'N'));
}

TEST_F(MainViewTest, MessagePaneShowsAtMost1024Characters) {
    view->setMessage(std::string(1500, 'm'));
    // The full text of 1500 characters stays in the view, while the pane gets the first 1024.
    EXPECT_EQ(view->messageText().size(), 1500u);
    EXPECT_EQ(view->messagePane()->value(), std::string(1024, 'm'));
    view->showHint();
    EXPECT_EQ(view->messagePane()->value(), "\nHit F1 to get help or examine the menus.");
}

TEST_F(MainViewTest, MenuBarHoldsTheEightEntries) {
    struct Entry {
        const char* label;
        std::vector<const char*> items;
    };
    // An empty item list stands for an entry that acts directly and must have no menu attached.
    const std::vector<Entry> expected = {
        {"About", {}},
        {"Setup",
         {"Set Company Name", "Set Date", "Set Customer Name", "Reset System", "Shop Details...",
          "Shop Database...", "Catalogue...", "Customers..."}},
        {"Configure", {"Load Default", "Open Recent", "Start Configuration", "Paste Part List..."}},
        {"UpgradeOption", {"DiskDrive", "Mouse", "Modem", "Printer", "Other Upgrade"}},
        {"Report",
         {"To Screen", "To Report File", "Print Preview", "To Printer", "To Invoice",
          "Invoices..."}},
        {"SaveQuote", {}},
        {"Quit", {}},
        {"Help", {}},
    };
    ASSERT_NE(view->menuBar(), nullptr);
    EXPECT_EQ(view->menuWidget(), view->menuBar());
    const QList<QAction*> entries = view->menuBar()->actions();
    // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(withoutMnemonic(entries[i]->text()), expected[i].label);
        QMenu* menu = entries[i]->menu();
        ASSERT_EQ(menu != nullptr, !expected[i].items.empty());
        if (!menu)
            continue;
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected[i].items.size()));
        for (qsizetype j = 0; j < items.size(); ++j) {
            EXPECT_EQ(withoutMnemonic(items[j]->text()),
                      expected[i].items[static_cast<std::size_t>(j)]);
            EXPECT_FALSE(items[j]->isSeparator());
            EXPECT_TRUE(items[j]->isEnabled());
        }
    }
}

TEST_F(MainViewTest, QuitItemAsksForConfirmation) {
    script().expectBox(" ", kReally).pressNo();
    // Index 6, counted from zero, is Quit in the order checked by the menu bar test, so moving an
    // entry means changing this number.
    view->menuBar()->actions().at(6)->trigger();
    EXPECT_FALSE(view->quitPosted());
    EXPECT_TRUE(record.isActive());
}

TEST_F(MainViewTest, PlainF1ShowsHelpAndModifiedF1DoesNot) {
    // The modified keys come first, while no help window exists yet; after a plain F1 the search
    // for one would find it.
    for (const Qt::KeyboardModifiers modifiers : {Qt::ShiftModifier, Qt::ControlModifier}) {
        QTest::keyClick(view.get(), Qt::Key_F1, modifiers);
        EXPECT_EQ(view->findChild<HelpWindow*>(), nullptr);
    }
    // The key goes to the display window, not to the main view, so F1 has to work from a child as
    // well.
    QTest::keyClick(view->displayWindow(), Qt::Key_F1);
    const auto* help = view->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

TEST_F(MainViewTest, CloseCommandAsksAndTheWindowNeverClosesItself) {
    script().expectBox(" ", kReally).pressNo();
    view->close();
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->quitPosted());

    // Closing the question without choosing a button counts as No.
    script().expectBox(" ", kReally).close();
    view->close();
    EXPECT_FALSE(view->quitPosted());

    // Even after Yes the window stays visible: the quit is posted and the record made inactive,
    // but close() itself does not hide the view.
    script().expectBox(" ", kReally).pressYes();
    view->close();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->quitPosted());
    EXPECT_FALSE(record.isActive());
}

TEST_F(MainViewTest, AfterQuitIsConfirmedNothingIsDrawn) {
    script().expectBox(" ", kReally).pressYes();
    view->queryClose();
    // Taken after the quit is confirmed, so the comparison below covers only what the later calls
    // would draw.
    const auto before = status();
    const std::string message = view->messagePane()->value();

    record.setCompanyName("Changed");
    view->repaint();
    view->setMessage("late message");
    view->redrawStatusPanel();
    EXPECT_EQ(status(), before);
    EXPECT_EQ(view->messagePane()->value(), message);
}

TEST_F(MainViewTest, RestoreFrameRetitlesTheDisplayWindowAndBindsF1Again) {
    view->displayWindow()->setTitle("Page 2");
    // Puts an empty binding in place of the F1 one, so the help window found at the end shows that
    // restoreFrame() bound the key again.
    view->keys().bind(Qt::Key_F1, {});
    view->restoreFrame();
    EXPECT_EQ(view->displayWindow()->title(), "Display Window");
    EXPECT_EQ(view->menuWidget(), view->menuBar());
    QTest::keyClick(view.get(), Qt::Key_F1);
    EXPECT_NE(view->findChild<HelpWindow*>(), nullptr) << "F1 is bound again";
}

} // namespace
} // namespace zarv::test
