/*
 * Triggers menu items by their labels and recognises the command that ran by the first window it
 * opens or, for Reset System, by its message. A table pairs each item with the answers to queue;
 * the loop queues them and then triggers the action. All cases share one view and one record, so
 * they are answered in ways that leave the configuration incomplete and the work unsaved, which
 * later cases rely on.
 */
#include "ViewTest.h"

#include "platform/HelpWindow.h"

#include "app/AboutBox.h"
#include "platform/PrintJobs.h"
#include "platform/Text.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace zarv::test {
namespace {

using MenuCommandsTest = ViewTest;

// Each item runs its own command: the first window it opens tells which one ran (the report
// items by the window after their shared question).
TEST_F(MenuCommandsTest, EveryItemRunsItsOwnCommand) {
    // An empty `menu` means an entry on the bar itself. `play` only queues the expected windows
    // and their answers, so it has to run before the item is triggered.
    struct Case {
        std::string_view menu, item;
        std::function<void(UserPlayer&)> play;
    };
    // Puts the shared adequacy question, answered Yes, in front of a case's own steps. `rest` is
    // captured by copy because the returned function is called after this one has ended.
    const auto adequateThen = [](std::function<void(UserPlayer&)> rest) {
        return [rest](UserPlayer& user) {
            user.expectBox(" ", kAdequacy).pressYes();
            rest(user);
        };
    };
    const bool printer = !defaultPrinterName().isEmpty();
    const Case cases[] = {
        {"", "About",
         [](UserPlayer& user) {
             // This step names no title, so the class of the box is what shows that About ran.
             user.expectDialog()
                 .inspect([](QWidget* box) { EXPECT_NE(qobject_cast<AboutBox*>(box), nullptr); })
                 .pressEnter();
             user.expectWaitForEnter().pressEnter();
         }},
        {"Setup", "Set Company Name",
         [](UserPlayer& user) {
             // Cancelling the company name does not end the command: the telephone and fax prompt
             // still follows, and both need an answer.
             user.expectInput("Enter company name (max 25 characters).").pressCancel();
             user.expectInput("Enter Telephone and Fax numbers (max 50 characters).").pressCancel();
         }},
        {"Setup", "Set Date",
         [](UserPlayer& user) {
             user.expectInput("Enter current date (Format: DD/MM/YY).").pressCancel();
         }},
        {"Setup", "Set Customer Name",
         [](UserPlayer& user) {
             user.expectInput("Enter customer name (max 8 characters).").pressCancel();
         }},
        {"Configure", "Load Default",
         [](UserPlayer& user) { user.expectFileSelection(kLoadPrompt).pressCancel(); }},
        {"Configure", "Start Configuration",
         [](UserPlayer& user) {
             user.expectInput("Enter the type for the MotherBoard:").pressOk();
             user.expectDialog("ClockSpeed:").press("Cancel");
         }},
        {"Configure", "Paste Part List...",
         [](UserPlayer& user) { user.expectDialog("Paste Part List").press("Cancel"); }},
        {"UpgradeOption", "DiskDrive",
         [](UserPlayer& user) {
             // With no configuration there is no default drive, so the command ends at this alert
             // and opens no drive dialog.
             user.expectBox("ALERT!",
                            "No default drive specified yet, please start with configuration.")
                 .pressOk();
         }},
        {"UpgradeOption", "Mouse",
         [](UserPlayer& user) { user.expectDialog("Mouse Dialog").press("Cancel"); }},
        {"UpgradeOption", "Modem",
         [](UserPlayer& user) { user.expectDialog("Modem  Dialog").press("Cancel"); }},
        {"UpgradeOption", "Printer",
         [](UserPlayer& user) { user.expectDialog("Printer Dialog").press("Cancel"); }},
        {"UpgradeOption", "Other Upgrade",
         [](UserPlayer& user) { user.expectDialog("Other Parts Dialog").press("Cancel"); }},
        {"Report", "To Screen", adequateThen([this](UserPlayer& user) {
             user.expectWaitForEnter()
                 .inspect([this](QWidget*) {
                     // Checked while the command waits for Enter, when the page is on display. An
                     // empty display must stop the check, as front() needs at least one line.
                     ASSERT_FALSE(view->displayWindow()->lines().empty());
                     EXPECT_EQ(fromQt(view->displayWindow()->lines().front().text),
                               record.reportBody().value().front());
                 })
                 .pressEnter();
         })},
        {"Report", "To Report File",
         adequateThen([](UserPlayer& user) { user.expectInput(kFileNamePrompt).pressCancel(); })},
        // Nothing is printed by tests: with a printer set up only the first question is seen.
        {"Report", "To Printer",
         printer ? std::function<void(UserPlayer&)>(
                       [](UserPlayer& user) { user.expectBox(" ", kAdequacy).pressNo(); })
                 : adequateThen([](UserPlayer& user) {
                       // Yes to the first question leads here when there is no default printer. No
                       // declines the PDF, so no file name is asked for.
                       user.expectBox(" ", "No default printer is set up. Save the printout as a "
                                           "PDF file instead?")
                           .pressNo();
                   })},
        {"Report", "To Invoice",
         [](UserPlayer& user) {
             // Relies on the cases before it having been cancelled. A finished configuration would
             // bring up something other than this alert, and the same goes for SaveQuote.
             user.expectBox("ALERT!", "Configuration not complete. Please select 'Configure'.")
                 .pressOk();
         }},
        {"", "SaveQuote",
         [](UserPlayer& user) {
             user.expectBox("ALERT!", "Configuration not complete. Please select 'Configure'.")
                 .pressOk();
         }},
        {"", "Quit",
         [](UserPlayer& user) {
             // Cancel keeps the session running for the steps that follow; quitPosted() is checked
             // after the loop.
             user.expectBox(" ", "Do you want to save your work?").pressCancel();
         }},
        // The manual opens in a window of its own, which nobody has to answer.
        {"", "Help", [](UserPlayer&) {}},
    };
    // Unsaved work, so that Quit asks to save it.
    record.setModified(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + std::string(c.item));
        QAction* item = menuItem(*view->menuBar(), c.menu, c.item);
        ASSERT_NE(item, nullptr);
        c.play(script());
        item->trigger();
        script();
    }
    EXPECT_FALSE(view->quitPosted());
    ASSERT_NE(view->findChild<HelpWindow*>(), nullptr);
    EXPECT_TRUE(view->findChild<HelpWindow*>()->isVisible());

    // Reset System offers to save the unsaved work first; its message shows it ran.
    QAction* reset = menuItem(*view->menuBar(), "Setup", "Reset System");
    ASSERT_NE(reset, nullptr);
    // The question appears only because the work still counts as unsaved after all the cases
    // above. No goes on with the reset without saving.
    script().expectBox(" ", "Do you want to save your work?").pressNo();
    reset->trigger();
    script();
    EXPECT_EQ(view->messageText(), "\nReset computer configuration ...\nYou may start a new one.");
}

} // namespace
} // namespace zarv::test
