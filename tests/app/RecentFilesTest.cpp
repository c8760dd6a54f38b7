/*
 * Checks the recent files list in three places: the paths kept by places(), the items in the "Open
 * Recent" menu and the stored settings. Loading or saving a file puts its path first, without a
 * second entry, and the list holds eight at most. The menu is brought up to date when it is about
 * to show, so a test calls recentItems() before it picks an item with recentItem().
 */
#include "ViewTest.h"

#include "app/Program.h"

#include <QMenu>
#include <QSettings>

#include <gmock/gmock.h>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

class RecentFilesTest : public ViewTest {
protected:
    /// The items "Open Recent" shows when it opens: label and whether it can be chosen.
    std::vector<std::pair<QString, bool>> recentItems() const {
        QAction* item = menuItem(*view->menuBar(), "Configure", "Open Recent");
        // EXPECT is used with a plain return because the ASSERT macros work only in functions that
        // return void; a missing menu is then reported and gives an empty list.
        EXPECT_NE(item, nullptr);
        if (!item || !item->menu())
            return {};
        // Sending the signal by hand refreshes the items without opening a popup.
        emit item->menu()->aboutToShow();
        std::vector<std::pair<QString, bool>> items;
        for (QAction* choice : item->menu()->actions())
            items.emplace_back(withoutMnemonic(choice->text()), choice->isEnabled());
        return items;
    }
    // Takes the items as they stand, without refreshing them. The index counts from 0 while the
    // labels count from 1, so recentItem(2) is the item labelled 3.
    QAction* recentItem(int index) const {
        return menuItem(*view->menuBar(), "Configure", "Open Recent")->menu()->actions().at(index);
    }
};

TEST_F(RecentFilesTest, TheLastEightLoadedOrSavedNewestFirstEachOnce) {
    EXPECT_EQ(recentItems(), (std::vector<std::pair<QString, bool>>{{"No recent files", false}}));
    std::vector<fs::path> files;
    // Nine files for eight places: Q1.CFG, the oldest, drops out. files[i - 1] is Qi.CFG, so
    // files[4] is Q5.CFG with customer C5.
    for (int i = 1; i <= 9; ++i) {
        files.push_back(folder / ("Q" + std::to_string(i) + ".CFG"));
        writeConfiguration(files.back(), "C" + std::to_string(i));
        view->configure().loadFile(files.back());
    }
    // Loading one again moves it to the top instead of naming it twice.
    view->configure().loadFile(files[4]);
    const std::vector<fs::path> expected = {files[4], files[8], files[7], files[6],
                                            files[5], files[3], files[2], files[1]};
    EXPECT_EQ(view->places().recentFiles(), expected);
    const auto items = recentItems();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].first, "1 Q5.CFG  (" + QString::fromStdString(folder.string()) + ")");
    EXPECT_TRUE(items[0].second);

    // Choosing one loads it as Load Default does.
    recentItem(2)->trigger();
    // Index 2 is files[7], which is Q8.CFG, hence customer C8.
    EXPECT_EQ(status().at(2), "  Customer:    C8");
    EXPECT_EQ(view->places().recentFiles().front(), files[7]);

    // A failed load leaves the list and the configuration as they were.
    fs::remove(files[6]);
    // After Q8 moved to the top the order is Q8, Q5, Q9, Q7, so index 3 is the file just removed.
    const auto before = view->places().recentFiles();
    ASSERT_EQ(before[3], files[6]);
    // The menu is read again because the last load changed the order; without this the item at
    // index 3 would be an old one.
    ASSERT_EQ(recentItems().at(3).first.left(8), "4 Q7.CFG");
    script()
        .expectBox("ERROR!",
                   "Q7.CFG could not be read: No such file or directory. Your current work is "
                   "unchanged.")
        .pressOk();
    recentItem(3)->trigger();
    script();
    EXPECT_EQ(view->places().recentFiles(), before);
    EXPECT_EQ(status().at(2), "  Customer:    C8");
}

TEST_F(RecentFilesTest, ASavedQuoteIsRecentAndTheListOutlivesTheRun) {
    writeConfiguration(folder / "SAVED.CFG");
    loadThroughMenu("SAVED.CFG");
    auto& user = script();
    user.expectInput(kFileNamePrompt).typeOver("jones").pressOk();
    user.expectBox(" ", "Do you want to quit now?").pressNo();
    ASSERT_EQ(view->files().saveQuote(), Outcome::Accepted);
    script();
    EXPECT_EQ(view->places().recentFiles(),
              (std::vector<fs::path>{folder / "JONES.CFG", folder / "SAVED.CFG"}));

    QSettings settings(QString::fromStdString((folder / "settings.ini").string()),
                       QSettings::IniFormat);
    storeSettings(*view, settings);
    // A second computer and view play the next run. The computer is declared first, so it outlives
    // the view opened on it.
    Computer other;
    other.initialize();
    const auto next = ZARVView::open(kProgramTitle, other);
    restoreSettings(*next, settings);
    EXPECT_EQ(next->places().recentFiles(), view->places().recentFiles());

    // A list written by hand is cut to eight.
    QStringList many;
    // None of these paths needs to exist: restoring keeps them unchecked. F0 stays in front, so
    // the list keeps its stored order when twelve become eight.
    for (int i = 0; i < 12; ++i)
        many.append(QStringLiteral("/nowhere/F%1.CFG").arg(i));
    settings.setValue("files/recent", many);
    restoreSettings(*next, settings);
    EXPECT_EQ(next->places().recentFiles().size(), FilePlaces::kRecentFiles);
    EXPECT_EQ(next->places().recentFiles().front(), fs::path("/nowhere/F0.CFG"));
}

TEST_F(RecentFilesTest, UnsavedWorkIsOfferedToBeSavedBeforeARecentFileReplacesIt) {
    writeConfiguration(folder / "OLD.CFG", "OLD");
    view->configure().loadFile(folder / "OLD.CFG");
    record.setCustomerName("TYPED");
    // The name was set on the record directly, so the panel is redrawn before its text is
    // compared.
    view->redrawStatusPanel();
    (void)recentItems();
    script().expectBox(" ", "Do you want to save your work?").pressCancel();
    recentItem(0)->trigger();
    script();
    EXPECT_EQ(status().at(2), "  Customer:    TYPED") << "Cancel keeps the work on screen";

    // Cancel left the record modified, so the same choice asks again; No gives the typed name up
    // and the file is loaded.
    script().expectBox(" ", "Do you want to save your work?").pressNo();
    recentItem(0)->trigger();
    script();
    EXPECT_EQ(status().at(2), "  Customer:    OLD");
}

TEST_F(RecentFilesTest, AnAmpersandInAFileNameIsShownAndNoMnemonic) {
    writeConfiguration(folder / "A&B.CFG");
    view->configure().loadFile(folder / "A&B.CFG");
    (void)recentItems();
    // The raw text is compared because recentItems() strips mnemonics. In Qt a single & marks the
    // shortcut key, here the digit, and && shows one ampersand.
    EXPECT_THAT(recentItem(0)->text().toStdString(), ::testing::StartsWith("&1 A&&B.CFG  ("));
}

} // namespace
} // namespace zarv::test
