#include "ViewTest.h"

#include "platform/Printing.h"
#include "platform/Text.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace zarv::test {
namespace {

/// The menu item `label` of the drop-down `menu`, or the bar's own item when `menu` is empty.
QAction* menuItem(const MenuBar& bar, std::string_view menu, std::string_view label) {
    const QString wanted = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    for (QAction* entry : bar.actions()) {
        if (menu.empty()) {
            if (entry->text() == wanted)
                return entry;
            continue;
        }
        if (entry->text() != QString::fromUtf8(menu.data(), static_cast<qsizetype>(menu.size())) ||
            !entry->menu())
            continue;
        for (QAction* item : entry->menu()->actions())
            if (item->text() == wanted)
                return item;
    }
    return nullptr;
}

using MenuCommandsTest = ViewTest;

// The four report items share their first question; the window after it tells which one ran.
TEST_F(MenuCommandsTest, ReportItemsRunTheirOwnCommandsAndQuitOffersToSave) {
    struct Case {
        std::string_view menu, item;
        std::function<void(UserPlayer&)> play;
    };
    const auto adequateThen = [](std::function<void(UserPlayer&)> rest) {
        return [rest](UserPlayer& user) {
            user.expectBox(" ", kAdequacy).pressYes();
            rest(user);
        };
    };
    const bool printer = !defaultPrinterName().isEmpty();
    const Case cases[] = {
        {"Report", "To Screen", adequateThen([this](UserPlayer& user) {
             user.expectWaitForEnter()
                 .inspect([this](QWidget*) {
                     ASSERT_FALSE(view->displayWindow()->lines().empty());
                     EXPECT_EQ(fromQt(view->displayWindow()->lines().front().text),
                               record.reportBody().front());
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
                       user.expectBox(" ", "No default printer is set up. Save the printout as a "
                                           "PDF file instead?")
                           .pressNo();
                   })},
        {"Report", "To Invoice", adequateThen([this](UserPlayer& user) {
             user.expectWaitForEnter()
                 .inspect([this](QWidget*) {
                     const auto& lines = view->displayWindow()->lines();
                     ASSERT_FALSE(lines.empty());
                     EXPECT_EQ(lines.front().text,
                               "For suggestions & ordering information, please contact:");
                 })
                 .pressEnter();
         })},
        {"", "Quit",
         [](UserPlayer& user) {
             user.expectBox(" ", "Do you want to save your work?").pressCancel();
         }},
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
}

} // namespace
} // namespace zarv::test
