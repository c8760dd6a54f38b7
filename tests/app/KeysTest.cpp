/*
 * Checks that the view's menu bar can be worked from the keyboard: by mnemonic letters, by
 * shortcuts, and by neither while the view is waiting for Enter. A command counts as run when the
 * box it opens appears, so each expected box and its answer are scripted before the keys are sent.
 * The answers decline or dismiss, which keeps one view usable through a whole table of cases.
 */
#include "ViewTest.h"

#include <QHelpEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <set>

namespace zarv::test {
namespace {

class KeysTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Shortcuts belong to the active window.
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
};

// Each title and each item can be reached by its own letter: none is missing, none is shared.
TEST_F(KeysTest, EveryMenuTitleAndItemHasAMnemonicOfItsOwn) {
    // The set of letters is new on each call, so a letter must be unique within one menu but may
    // come back in another. An action without text, such as a separator, would fail as having no
    // mnemonic.
    const auto expectOwnMnemonics = [](const QList<QAction*>& actions) {
        std::set<QString> letters;
        for (const QAction* action : actions) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(mnemonic.isEmpty()) << action->text().toStdString();
            EXPECT_TRUE(letters.insert(mnemonic.toString()).second)
                << action->text().toStdString() << " shares " << mnemonic.toString().toStdString();
        }
    };
    const QList<QAction*> titles = view->menuBar()->actions();
    // Pins the number of titles, so adding one to the bar means changing this line.
    ASSERT_EQ(titles.size(), 8);
    expectOwnMnemonics(titles);
    for (const QAction* title : titles) {
        SCOPED_TRACE(title->text().toStdString());
        // Some titles, such as SaveQuote and Quit, are commands themselves and have no menu to
        // look into.
        if (title->menu())
            expectOwnMnemonics(title->menu()->actions());
    }
}

TEST_F(KeysTest, ShortcutsAreShownAndRunTheirCommands) {
    // An empty menu name means that the item sits on the bar itself.
    struct Case {
        std::string_view menu, item;
        QKeySequence key;
        std::function<void(UserPlayer&)> play;
    };
    const Case cases[] = {
        {"Configure", "Load Default", QKeySequence(Qt::CTRL | Qt::Key_O),
         [](UserPlayer& user) { user.expectFileSelection(kLoadPrompt).pressCancel(); }},
        {"", "SaveQuote", QKeySequence(Qt::CTRL | Qt::Key_S),
         [](UserPlayer& user) {
             user.expectBox("ALERT!", "Configuration not complete. Please select 'Configure'.")
                 .pressOk();
         }},
        {"Report", "To Printer", QKeySequence(Qt::CTRL | Qt::Key_P),
         [](UserPlayer& user) { user.expectBox(" ", kAdequacy).pressNo(); }},
        {"", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q),
         [](UserPlayer& user) {
             user.expectBox(" ", "Are you REALLY sure you want to terminate the session?")
                 .pressNo();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item));
        QAction* item = menuItem(*view->menuBar(), c.menu, c.item);
        ASSERT_NE(item, nullptr);
        // A drop-down shows its items' shortcuts; the bar's own items show theirs as a tooltip.
        EXPECT_EQ(item->shortcut(), c.key);
        if (c.menu.empty()) {
            const QString tip = withoutMnemonic(item->text()) + " (" +
                                c.key.toString(QKeySequence::NativeText) + ")";
            EXPECT_EQ(item->toolTip(), tip);
            const QRect at = view->menuBar()->actionGeometry(item);
            // Sends the tooltip request directly instead of hovering and waiting. The event needs
            // the same point twice, in the bar's coordinates and in the screen's.
            QHelpEvent help(QEvent::ToolTip, at.center(),
                            view->menuBar()->mapToGlobal(at.center()));
            QApplication::sendEvent(view->menuBar(), &help);
            EXPECT_EQ(QToolTip::text(), tip);
            QToolTip::hideText();
        }
        c.play(script());
        // The box a shortcut opened before may have left the window inactive.
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        QTest::keySequence(view->displayWindow(), c.key);
        script();
    }
    // Ctrl+Q did run, but its question was answered with No.
    EXPECT_FALSE(view->quitPosted());
}

TEST_F(KeysTest, ShortcutsWaitWhileTheViewWaitsForEnter) {
    auto& user = script();
    user.expectDialog().pressOk();
    // Closing the About dialog leaves the view waiting for Enter, and the keys are pressed during
    // that wait.
    user.expectWaitForEnter()
        .inspect([this](QWidget*) {
            // Any box opened now would be a window the user did not expect.
            QTest::keySequence(view.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
            // Both keys would open a box if they were live: Ctrl+Q its question, Ctrl+S the alert
            // about the incomplete configuration.
            QTest::keySequence(view.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
            // Runs the event loop for a moment, so that a command that was merely queued would
            // show itself before Enter ends the wait.
            QTest::qWait(50);
        })
        .pressEnter();
    view->help().showAbout();
    script();
    EXPECT_FALSE(view->quitPosted());
}

} // namespace
} // namespace zarv::test
