/*
 * Checks the help window against a small generated manual and a table that ties dialog types to
 * its sections. The first test calls showSection directly on a plain owner widget and follows the
 * shown heading and the marked contents entry from call to call. The second runs real modal
 * dialogs, presses F1 inside them and looks at the help window that appears as their child. The
 * fixture installs the manual and the table before either test opens a window.
 */
#include "platform/HelpWindow.h"

#include "platform/Dialog.h"
#include "support/QtPrint.h"
#include "support/UserPlayer.h"

#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace zarv {
namespace {

using test::UserPlayer;

// This dialog and the two after it have the same layout and field name, so one script can drive
// them all and only their type can decide which section F1 opens.
class FirstDlg final : public Dialog {
public:
    explicit FirstDlg(QWidget* parent) : Dialog(parent, 100, 60) {
        addEditLine(10, 10, 60, 12)->setObjectName("nameField");
    }
};
class SecondDlg final : public Dialog {
public:
    explicit SecondDlg(QWidget* parent) : Dialog(parent, 100, 60) {
        addEditLine(10, 10, 60, 12)->setObjectName("nameField");
    }
};
class UnlistedDlg final : public Dialog {
public:
    explicit UnlistedDlg(QWidget* parent) : Dialog(parent, 100, 60) {
        addEditLine(10, 10, 60, 12)->setObjectName("nameField");
    }
};

// Long enough that every section can be scrolled to the top of the window.
std::string sampleManual() {
    std::string text = "# Sample manual\n\nThe start.\n\n";
    // Gives headings such as "First section", which the topic table and the tests must spell
    // exactly alike.
    for (const char* heading : {"First", "Second", "Third"}) {
        text += "## " + std::string(heading) + " section\n\n";
        for (int i = 0; i < 40; ++i)
            text += "A line of the " + std::string(heading) + " section.\n\n";
    }
    return text;
}

const std::string kManual = sampleManual();
// UnlistedDlg has no entry, so F1 there has to fall back to the manual's title.
constexpr HelpTopic kTopics[] = {
    {&typeid(FirstDlg), "First section"},
    {&typeid(SecondDlg), "Second section"},
};

class HelpWindowTest : public ::testing::Test {
protected:
    HelpWindowTest() {
        HelpWindow::setManual(kManual, kTopics);
        owner.setGeometry(100, 50, 400, 300);
        owner.show();
    }
    QWidget owner;
};

TEST_F(HelpWindowTest, ShowsTheManualAtTheAskedSectionInOneWindowPerOwner) {
    HelpWindow* help = HelpWindow::showSection(&owner);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->shownHeading(), "Sample manual");
    EXPECT_TRUE(help->browser()->toPlainText().contains("A line of the Third section."));
    // The contents list every section below the title.
    ASSERT_EQ(help->contents()->count(), 3);
    EXPECT_EQ(help->contents()->item(1)->text(), "Second section");

    // No heading is the one already shown: the view goes from the title to the third section, back
    // to the first, then on to the second, so each call has to move it.
    for (const char* heading : {"Third section", "First section", "Second section"}) {
        SCOPED_TRACE(heading);
        EXPECT_EQ(HelpWindow::showSection(&owner, heading), help) << "the same window again";
        EXPECT_EQ(help->shownHeading(), heading);
        ASSERT_NE(help->contents()->currentItem(), nullptr);
        EXPECT_EQ(help->contents()->currentItem()->text(), heading) << "marked in the contents";
    }
    // An unknown section opens the manual at its start rather than nowhere.
    HelpWindow::showSection(&owner, "No such section");
    // The second section was showing before, so the title here proves that the view moved.
    EXPECT_EQ(help->shownHeading(), "Sample manual");

    // Choosing a section in the contents goes there.
    QListWidget& contents = *help->contents();
    // An item view takes its mouse events through the viewport, and visualItemRect gives viewport
    // coordinates; item 2 is the third entry, counted from zero.
    QTest::mouseClick(contents.viewport(), Qt::LeftButton, {},
                      contents.visualItemRect(contents.item(2)).center());
    EXPECT_EQ(help->shownHeading(), "Third section");
}

TEST_F(HelpWindowTest, F1InADialogOpensItsSectionWhileTheDialogWaits) {
    struct Case {
        const char* name;
        std::function<Outcome(QWidget*)> run;
        Qt::KeyboardModifiers modifiers;
        QString heading; // empty: no help window
    };
    const Case cases[] = {
        {"first", [](QWidget* p) { return FirstDlg(p).runModal(); }, Qt::NoModifier,
         "First section"},
        {"second", [](QWidget* p) { return SecondDlg(p).runModal(); }, Qt::NoModifier,
         "Second section"},
        {"unlisted", [](QWidget* p) { return UnlistedDlg(p).runModal(); }, Qt::NoModifier,
         "Sample manual"},
        {"Shift+F1", [](QWidget* p) { return FirstDlg(p).runModal(); }, Qt::ShiftModifier, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserPlayer user;
        // The steps are laid down before c.run, because runModal does not return until the dialog
        // closes. The text typed ahead of F1 is checked again afterwards.
        user.expectDialog()
            .field("nameField")
            .type("abc")
            .pressKey(Qt::Key_F1, c.modifiers)
            .inspect([&c](QWidget* dialog) {
                auto* help = dialog->findChild<HelpWindow*>();
                if (c.heading.isEmpty()) {
                    EXPECT_EQ(help, nullptr);
                    return;
                }
                // A failed ASSERT leaves only this lambda, not the test.
                ASSERT_NE(help, nullptr);
                EXPECT_TRUE(help->isVisible());
                EXPECT_EQ(help->shownHeading(), c.heading);
                // Qt blocks every window but the modal dialog's own while it runs.
                EXPECT_EQ(help->parentWidget(), dialog);
                EXPECT_TRUE(dialog->isVisible()) << "F1 neither closes nor cancels";
            })
            .field("nameField")
            .hasText("abc")
            .close();
        EXPECT_EQ(c.run(&owner), Outcome::Cancelled);
        user.finish();
    }
}

} // namespace
} // namespace zarv
