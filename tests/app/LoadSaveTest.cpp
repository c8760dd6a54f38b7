#include "ViewTest.h"

#include "persist/ConfigFile.h"

#include <fstream>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kQuitNow = "Do you want to quit now?";
constexpr std::string_view kNotComplete = "Configuration not complete. Please select 'Configure'.";
constexpr std::string_view kLoading =
    "\nLoading selected default configuration, please wait ... ...";

using LoadSaveTest = ViewTest;

std::string expectedDamage(const std::string& file) {
    const auto messages = readConfigFile(file).outcome.messages;
    std::string text = "The configuration " + file + " is damaged and was not loaded:";
    for (std::size_t i = 0; i < std::min<std::size_t>(messages.size(), 20); ++i)
        text += "\n" + messages[i].text();
    if (messages.size() > 20)
        text += "\n... and " + std::to_string(messages.size() - 20) + " more.";
    return text;
}

TEST_F(LoadSaveTest, LoadedConfigurationIsCompleteAndReportsWithoutTheAdequacyQuestion) {
    writeConfiguration("Quote.cfg", "SAVED");
    loadThroughMenu("Quote.cfg");
    EXPECT_EQ(record.customerName(), "SAVED");
    EXPECT_EQ(status().at(2), "  Customer:    SAVED");
    EXPECT_FALSE(record.isModified());
    EXPECT_EQ(view->messageText(), ZARVView::kHint);

    script().expectInput(kFileNamePrompt).hasText("SAVED").pressOk();
    view->reportToFile();
    EXPECT_TRUE(fs::exists("SAVED.REP"));
}

TEST_F(LoadSaveTest, CancelledSelectionChangesNothing) {
    script().expectFileSelection(kLoadPrompt).pressCancel();
    view->loadDefault();
    EXPECT_EQ(view->configurationComplete(), 0);
}

TEST_F(LoadSaveTest, DamagedFileIsShownOnceAndLeavesTheConfigurationAsItWas) {
    writeConfiguration("GOOD.CFG", "KEPT");
    loadThroughMenu("GOOD.CFG");
    const std::string good = bytesOf("GOOD.CFG");
    std::ofstream("HALF.CFG", std::ios::binary) << good.substr(0, good.size() / 2);
    std::ofstream("EMPTY.CFG", std::ios::binary);

    for (const std::string file : {"HALF.CFG", "EMPTY.CFG"}) {
        SCOPED_TRACE(file);
        auto& user = script();
        user.expectFileSelection(kLoadPrompt).choose(QString::fromStdString(file));
        user.expectBox("ERROR!", expectedDamage(file))
            .inspect([this](QWidget*) { EXPECT_EQ(view->messageText(), kLoading); })
            .pressOk();
        view->loadDefault();
        EXPECT_EQ(record.customerName(), "KEPT");
        EXPECT_EQ(record.drives().size(), 2u);
        EXPECT_EQ(view->configurationComplete(), 1);
        EXPECT_EQ(view->messageText(), ZARVView::kHint);
    }
    EXPECT_NE(expectedDamage("EMPTY.CFG").find("\n... and 37 more."), std::string::npos);
}

TEST_F(LoadSaveTest, UnreadableFileIsReportedAndTheFreshConfigurationStaysIncomplete) {
    // Reading this file fails even for root, unlike a file without read permission.
    fs::create_symlink("/proc/self/mem", "BROKEN.CFG");
    // The selection answers the whole path, which the reason names.
    const std::string reason = readConfigFile(folder / "BROKEN.CFG").outcome.error;
    ASSERT_FALSE(reason.empty());
    auto& user = script();
    user.expectFileSelection(kLoadPrompt).choose("BROKEN.CFG");
    user.expectBox("ERROR!", "The configuration BROKEN.CFG could not be read.\n" + reason)
        .pressOk();
    view->loadDefault();
    EXPECT_EQ(view->configurationComplete(), 0);
    EXPECT_EQ(record.customerName(), "********");
}

TEST_F(LoadSaveTest, SaveQuoteIsRefusedOnAnIncompleteConfigurationAndCanBeCancelled) {
    script().expectBox("ALERT!", kNotComplete).pressOk();
    EXPECT_EQ(view->saveQuote(), Outcome::Cancelled);

    writeConfiguration("FULL.CFG");
    loadThroughMenu("FULL.CFG");
    fs::remove("FULL.CFG");
    script().expectInput(kFileNamePrompt).pressCancel();
    EXPECT_EQ(view->saveQuote(), Outcome::Cancelled);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(LoadSaveTest, SavedQuoteLoadsBackAndTheWorkCountsAsSaved) {
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    record.setDate("01/02/91");
    ASSERT_TRUE(record.isModified());

    auto& user = script();
    user.expectInput(kFileNamePrompt).hasText("SMITH").typeOver("jones").pressOk();
    user.expectBox(" ", kQuitNow)
        .inspect([this](QWidget*) {
            EXPECT_EQ(view->messageText(),
                      "Saving current configuration and price to file:\n\tJONES.CFG.\n\nThis "
                      "operation may take a few minutes.  Pleas wait ...");
        })
        .pressNo();
    EXPECT_EQ(view->saveQuote(), Outcome::Accepted);
    EXPECT_FALSE(record.isModified());
    EXPECT_FALSE(view->quitPosted());
    EXPECT_TRUE(record.isActive());
    EXPECT_EQ(view->messageText(), ZARVView::kHint);

    const ReadResult back = readConfigFile("JONES.CFG");
    ASSERT_TRUE(back.outcome.ok());
    EXPECT_EQ(back.record->date(), "01/02/91");
    EXPECT_EQ(back.record->reportBody(), record.reportBody());
}

TEST_F(LoadSaveTest, FailedSaveIsReportedAndDoesNotOfferToQuit) {
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    record.setDate("01/02/91");
    fs::create_directory("SMITH.CFG");
    const std::string reason = saveToFile(record, "SMITH.CFG").error;
    ASSERT_FALSE(reason.empty());

    auto& user = script();
    user.expectInput(kFileNamePrompt).pressOk();
    user.expectBox("ALERT!", "The configuration was not saved to SMITH.CFG.\n" + reason).pressOk();
    EXPECT_EQ(view->saveQuote(), Outcome::Cancelled);
    EXPECT_TRUE(record.isModified());
    EXPECT_EQ(view->messageText(), "\nThe configuration was not saved.");
    EXPECT_TRUE(fs::is_directory("SMITH.CFG"));
}

TEST_F(LoadSaveTest, YesToQuitNowEndsTheProgramWithoutAskingAgain) {
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    auto& user = script();
    user.expectInput(kFileNamePrompt).pressOk();
    user.expectBox(" ", kQuitNow).pressYes();
    EXPECT_EQ(view->saveQuote(), Outcome::Accepted);
    EXPECT_TRUE(view->quitPosted());
    EXPECT_FALSE(record.isActive());
    EXPECT_TRUE(fs::exists("SMITH.CFG"));
}

} // namespace
} // namespace zarv::test
