/*
 * Keeps the manual, the manual pages, the README and the program's menus in step, in English and
 * in French. Small line-based parsers turn the Markdown and man sources into lists of menu and
 * item pairs or of headings, and the tests compare these with each other and with the live menu
 * bar. The rest opens help from the menu, by F1 and from inside dialogs, and checks which heading
 * is shown. Because the parsers give empty results for text they do not find, several tests first
 * assert that a list or section is not empty.
 */
#include "FrenchCatalogue.h"
#include "ViewTest.h"

#include "app/Manual.h"
#include "platform/HelpWindow.h"

#include <QMenu>
#include <QTest>
#include <QTextBrowser>

#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace zarv::test {
namespace {

using Items = std::vector<std::pair<std::string, std::string>>; // menu, item

// The path is relative to ZARV_SOURCE_DIR. A file that cannot be opened gives an empty string and
// no error, so a wrong path shows up only as a failed comparison in the caller.
std::string readSource(const std::string& relative) {
    std::ifstream in(std::string(ZARV_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the end of the text adds no extra empty line, but blank lines inside it are kept:
// "a\n\nb\n" gives "a", "" and "b".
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
    // `level` is 0 while the heading is still being looked for, and afterwards holds its number of
    // hashes.
    std::string found;
    std::size_t level = 0;
    for (const std::string& line : linesOf(markdown)) {
        // The result is npos for an empty line or one made only of hashes. npos is also greater
        // than zero, so the second test is needed before line[hashes] is read. Hashes without a
        // space after them do not make a heading.
        const std::size_t hashes = line.find_first_not_of('#');
        const bool isHeading = hashes > 0 && hashes != std::string::npos && line[hashes] == ' ';
        // In a section of level 2, "### " stays inside and "## " or "# " ends it. This comes
        // before the match below, so the section's own heading line cannot end it.
        if (level > 0 && isHeading && hashes <= level)
            break;
        // The text must match exactly, and only the first match counts, since `level` is no longer
        // 0 after it. The heading line itself becomes part of the result.
        if (level == 0 && isHeading && line.substr(hashes + 1) == heading)
            level = hashes;
        if (level > 0)
            found += line + "\n";
    }
    return found;
}

/// The menus and items the manual describes: "### Menu" then "- **Item**: ..." (in French,
/// "- **Item** : ...").
Items manualMenus(ManualLanguage language = ManualLanguage::English) {
    Items items;
    std::string menu;
    const char* menus = language == ManualLanguage::French ? "Les menus" : "The menus";
    for (const std::string& line : linesOf(section(std::string(manual(language)), menus))) {
        // The name runs from position 4 to the closing asterisks: in "- **To Screen**: ..." these
        // are at 13, which gives 9 characters. What follows them is not looked at, so the French
        // space before the colon does no harm.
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
    // Each ".SH " line sets this anew, so ".SS " and ".B " lines in other sections are passed
    // over. The French page is read by the same rule and therefore needs the section name MENUS
    // too.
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

/// The manual's headings, "## Title" as {2, "Title"}, in order.
std::vector<std::pair<std::size_t, std::string>> headingsOf(std::string_view markdown) {
    // Uses the same test for a heading as section() does. It knows nothing of code blocks, so a
    // line there that starts with "# " would count as a heading as well.
    std::vector<std::pair<std::size_t, std::string>> headings;
    for (const std::string& line : linesOf(std::string(markdown))) {
        const std::size_t hashes = line.find_first_not_of('#');
        if (hashes > 0 && hashes != std::string::npos && line[hashes] == ' ')
            headings.emplace_back(hashes, line.substr(hashes + 1));
    }
    return headings;
}

class ManualTest : public ViewTest {
protected:
    /// The menus and items of the program's own menu bar.
    Items programMenus() const {
        // An entry without a menu is listed as its own item, for example {"About", "About"}. The
        // manual and the man pages must follow the same pattern, with the name once as menu and
        // once as item, for the lists to be equal. Mnemonic marks are removed, as the documents do
        // not carry them.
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
    // Guards against a pass on nothing: if no menu were found here and none in the documents, the
    // empty lists would be equal.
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
        // section() gives an empty string for a heading it cannot find, so one missing from both
        // texts would otherwise compare as equal.
        ASSERT_FALSE(inReadme.empty());
        EXPECT_EQ(inReadme, section(std::string(manual()), heading));
    }
    // What is built in is the file in the repository, whole.
    EXPECT_EQ(std::string(manual()), readSource("docs/manual.md"));
}

TEST_F(ManualTest, HelpAndF1OpenTheManualInOneWindow) {
    EXPECT_EQ(shownLanguage(), ManualLanguage::English) << "no catalogue, no French";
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

    // Moves the open window away from the start first. F1 and the Help entry then have to reuse
    // that window and bring it back to the first heading.
    HelpWindow::showSection(view.get(), "Invoices");
    QTest::keyClick(view.get(), Qt::Key_F1);
    menuItem(*view->menuBar(), "", "Help")->trigger();
    EXPECT_EQ(view->findChildren<HelpWindow*>().size(), 1);
    EXPECT_EQ(help->shownHeading(), "Quorvane manual") << "F1 opens the manual at its start";
}

TEST_F(ManualTest, F1InEachDialogOpensItsSection) {
    // One dialog to try: `script` queues the answers and hands the check to the dialog step, `run`
    // is the command that opens the dialog, and `heading` is where F1 must lead.
    struct Case {
        const char* command;
        std::function<void(UserPlayer&, std::function<void(QWidget*)>)> script;
        Command run;
        const char* heading;
    };
    // Builds the check that runs while the dialog is open. The key goes to the focused widget, as
    // a user's would, or to the dialog when nothing has focus. The help window is looked for under
    // the dialog, not under the view.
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
             // About waits for Enter once more after its box is closed, so this step must be
             // queued too.
             user.expectWaitForEnter().pressEnter();
         },
         command<&ZARVView::help, &HelpCommands::showAbout>, "About"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The answers have to be queued before the command runs, as the dialog is answered during
        // the command.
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

// Headings are matched by position, not by text, because the titles are translated: the two
// manuals need the same number of sections at the same levels. A section added to one manual must
// be added to the other at the same place.
TEST(FrenchManual, HasTheEnglishSectionsInTheirPlacesAndEachDialogsSectionWhereTheEnglishHasIt) {
    const auto english = headingsOf(manual(ManualLanguage::English));
    const auto french = headingsOf(manual(ManualLanguage::French));
    ASSERT_EQ(french.size(), english.size()) << "a section is missing or extra";
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].second + " / " + french[i].second);
        EXPECT_EQ(french[i].first, english[i].first) << "at another level";
    }
    // F1 in a dialog opens the same section in either language.
    const auto place = [](const auto& headings, const std::string& heading) {
        // Gives the index of the first match, or the size of the list when the heading is absent.
        for (std::size_t i = 0; i < headings.size(); ++i)
            if (headings[i].second == heading)
                return i;
        return headings.size();
    };
    const auto englishTopics = manualTopics(ManualLanguage::English);
    const auto frenchTopics = manualTopics(ManualLanguage::French);
    ASSERT_EQ(frenchTopics.size(), englishTopics.size());
    for (std::size_t t = 0; t < englishTopics.size(); ++t) {
        SCOPED_TRACE(englishTopics[t].heading);
        EXPECT_EQ(frenchTopics[t].dialog, englishTopics[t].dialog);
        const std::size_t at = place(english, englishTopics[t].heading);
        // Needed before the comparison: both lists have the same size, so a heading absent from
        // both would give equal places and pass.
        ASSERT_LT(at, english.size());
        EXPECT_EQ(place(french, frenchTopics[t].heading), at);
    }
    // Built in whole, as the English one is.
    EXPECT_EQ(std::string(manual(ManualLanguage::French)), readSource("docs/manual.fr_CA.md"));
}

/// The view as the program shows it in French: the built catalogue installed first.
class FrenchManualTest : public InFrench<ManualTest> {};

TEST_F(FrenchManualTest, DescribesEveryMenuItemAsTheFrenchMenusNameIt) {
    const Items program = programMenus();
    ASSERT_FALSE(program.empty());
    // Stops here when the catalogue did not take effect, which tells more than a long list of
    // differing names would.
    ASSERT_EQ(program.front().first, QString::fromUtf8("À propos").toStdString())
        << "the menus are not in French";
    EXPECT_EQ(manualMenus(ManualLanguage::French), program);
}

TEST_F(FrenchManualTest, HelpOpensTheFrenchManualAndF1InADialogItsFrenchSection) {
    EXPECT_EQ(shownLanguage(), ManualLanguage::French);
    const auto f1 = [](const char* heading) {
        return [heading](QWidget* dialog) {
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
            auto* shown = dialog->findChild<HelpWindow*>();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->shownHeading(), QString::fromUtf8(heading));
        };
    };
    // The button is found by its translated label, so this also depends on the French catalogue
    // being installed.
    script().expectDialog().inspect(f1("La boîte des autres pièces")).press("Annuler");
    view->configure().upgradeMouse();
    UserPlayer& about = script();
    about.expectDialog().inspect(f1("À propos")).pressOk();
    about.expectWaitForEnter().pressEnter();
    view->help().showAbout();

    view->help().showHelp();
    // Looks only at the view's direct children, so a help window belonging to one of the dialogs
    // above cannot be taken for the view's own.
    auto* help = view->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shownHeading(), QString::fromUtf8("Manuel de Quorvane"));
    EXPECT_THAT(help->browser()->toPlainText().toStdString(),
                ::testing::HasSubstr("Rapport, À l'écran montre la soumission page par page"));
    // Each topic's heading must exist in the French manual word for word, since the section is
    // looked up by that text.
    for (const HelpTopic& topic : manualTopics(ManualLanguage::French)) {
        SCOPED_TRACE(topic.heading);
        EXPECT_EQ(HelpWindow::showSection(view.get(), topic.heading)->shownHeading(),
                  QString::fromUtf8(topic.heading));
    }
}

} // namespace
} // namespace zarv::test
