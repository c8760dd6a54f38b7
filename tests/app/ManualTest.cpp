#include "ViewTest.h"

#include "app/Manual.h"
#include "platform/HelpWindow.h"

#include <QMenu>
#include <QTest>
#include <QTextBrowser>

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace zarv::test {
namespace {

using Items = std::vector<std::pair<std::string, std::string>>; // menu, item

std::string readSource(const std::string& relative) {
    std::ifstream in(std::string(ZARV_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The Markdown section headed `heading` (at any level), down to the next heading of its
/// level or above; empty when there is none.
std::string section(const std::string& markdown, const std::string& heading) {
    std::string found;
    std::size_t level = 0;
    for (const std::string& line : linesOf(markdown)) {
        const std::size_t hashes = line.find_first_not_of('#');
        const bool isHeading = hashes > 0 && hashes != std::string::npos && line[hashes] == ' ';
        if (level > 0 && isHeading && hashes <= level)
            break;
        if (level == 0 && isHeading && line.substr(hashes + 1) == heading)
            level = hashes;
        if (level > 0)
            found += line + "\n";
    }
    return found;
}

/// The menus and items the manual describes: "### Menu" then "- **Item**: ...".
Items manualMenus() {
    Items items;
    std::string menu;
    for (const std::string& line : linesOf(section(std::string(manual()), "The menus"))) {
        if (line.starts_with("### "))
            menu = line.substr(4);
        else if (line.starts_with("- **"))
            items.emplace_back(menu, line.substr(4, line.find("**", 4) - 4));
    }
    return items;
}

/// The same in a manual page: ".SS Menu" then ".TP" and ".B Item" in its MENUS section.
Items manPageMenus(const std::string& page = "packaging/man/quorvane.1.in") {
    Items items;
    std::string menu;
    bool inMenus = false;
    for (const std::string& line : linesOf(readSource(page))) {
        if (line.starts_with(".SH "))
            inMenus = line == ".SH MENUS";
        else if (inMenus && line.starts_with(".SS "))
            menu = line.substr(4);
        else if (inMenus && line.starts_with(".B "))
            items.emplace_back(menu, line.substr(3));
    }
    return items;
}

class ManualTest : public ViewTest {
protected:
    /// The menus and items of the program's own menu bar.
    Items programMenus() const {
        Items items;
        for (QAction* entry : view->menuBar()->actions()) {
            const std::string menu = withoutMnemonic(entry->text()).toStdString();
            if (!entry->menu()) {
                items.emplace_back(menu, menu);
                continue;
            }
            for (QAction* item : entry->menu()->actions())
                if (!item->isSeparator())
                    items.emplace_back(menu, withoutMnemonic(item->text()).toStdString());
        }
        return items;
    }
};

TEST_F(ManualTest, TheManualAndTheManualPageDescribeEveryMenuItemInItsPlace) {
    const Items program = programMenus();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(manualMenus(), program);
    EXPECT_EQ(manPageMenus(), program);
    EXPECT_EQ(manPageMenus("packaging/man/fr/quorvane.1.in"), program) << "the French page";
}

TEST_F(ManualTest, TheReadmesUserSectionsAreTheManuals) {
    const std::string readme = readSource("README.md");
    for (const char* heading : {"A first quote", "Where files go"}) {
        SCOPED_TRACE(heading);
        const std::string inReadme = section(readme, heading);
        ASSERT_FALSE(inReadme.empty());
        EXPECT_EQ(inReadme, section(std::string(manual()), heading));
    }
    // What is built in is the file in the repository, whole.
    EXPECT_EQ(std::string(manual()), readSource("docs/manual.md"));
}

TEST_F(ManualTest, HelpAndF1OpenTheManualInOneWindow) {
    view->help().showHelp();
    auto* help = view->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->shownHeading(), "Quorvane manual");
    EXPECT_THAT(help->browser()->toPlainText().toStdString(),
                ::testing::HasSubstr("Report, To Screen shows the quotation page by page"));
    EXPECT_EQ(view->messageText(),
              "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the menus.")
        << "the message pane is left as it was";

    HelpWindow::showSection(view.get(), "Invoices");
    QTest::keyClick(view.get(), Qt::Key_F1);
    menuItem(*view->menuBar(), "", "Help")->trigger();
    EXPECT_EQ(view->findChildren<HelpWindow*>().size(), 1);
    EXPECT_EQ(help->shownHeading(), "Quorvane manual") << "F1 opens the manual at its start";
}

TEST_F(ManualTest, F1InEachDialogOpensItsSection) {
    struct Case {
        const char* command;
        std::function<void(UserPlayer&, std::function<void(QWidget*)>)> script;
        Command run;
        const char* heading;
    };
    const auto f1 = [](const char* heading) {
        return [heading](QWidget* dialog) {
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
            auto* help = dialog->findChild<HelpWindow*>();
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(help->shownHeading(), heading);
        };
    };
    const Case cases[] = {
        {"Mouse",
         [](UserPlayer& user, auto check) { user.expectDialog().inspect(check).pressCancel(); },
         command<&ZARVView::configure, &ConfigureCommands::upgradeMouse>, "The other parts dialog"},
        {"Other Upgrade",
         [](UserPlayer& user, auto check) { user.expectDialog().inspect(check).pressCancel(); },
         command<&ZARVView::configure, &ConfigureCommands::addOtherUpgrade>,
         "The other parts dialog"},
        {"About",
         [](UserPlayer& user, auto check) {
             user.expectDialog().inspect(check).pressOk();
             user.expectWaitForEnter().pressEnter();
         },
         command<&ZARVView::help, &HelpCommands::showAbout>, "About"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        c.script(script(), f1(c.heading));
        c.run(*view);
    }
}

TEST_F(ManualTest, EveryDialogsSectionIsInTheManual) {
    for (const char* heading : {"The motherboard dialog", "The monitor dialog", "The drive dialogs",
                                "The other parts dialog", "The invoice dialog", "About"}) {
        SCOPED_TRACE(heading);
        HelpWindow* help = HelpWindow::showSection(view.get(), heading);
        EXPECT_EQ(help->shownHeading(), heading);
    }
}

} // namespace
} // namespace zarv::test
