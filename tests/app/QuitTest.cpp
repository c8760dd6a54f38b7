/*
 * Runs the view's quit query against scripted answers and checks whether a quit was posted and
 * whether the record stays active. A modified record leads to the save question, an unmodified one
 * to the confirmation. The expected boxes are scripted before the call that opens them.
 * queryClose() gives 1 in each case checked, whether or not the program ends, so quitPosted()
 * tells the outcome.
 */
#include "ViewTest.h"

#include "platform/Boxes.h"

namespace zarv::test {
namespace {

constexpr std::string_view kReally = "Are you REALLY sure you want to terminate the session?";
constexpr std::string_view kSaveWork = "Do you want to save your work?";

using QuitTest = ViewTest;

TEST_F(QuitTest, WithoutUnsavedWorkOnlyYesToReallyQuits) {
    // Yes stands last because the rounds share one view and one record: No and Cancel leave the
    // record active for the next round, Yes does not.
    const std::pair<const char*, bool> answers[] = {
        {"No", false}, {"Cancel", false}, {"Yes", true}};
    for (const auto& [answer, quits] : answers) {
        SCOPED_TRACE(answer);
        script().expectBox(" ", kReally).press(answer);
        EXPECT_EQ(view->queryClose(), 1);
        EXPECT_EQ(view->quitPosted(), quits);
        EXPECT_EQ(record.isActive(), !quits);
    }
}

TEST_F(QuitTest, UnsavedWorkIsOfferedForSaving) {
    script().expectInput("Enter customer name (max 8 characters).").type("smith").pressOk();
    view->setup().askCustomerName();
    // The name alone makes the record modified but not complete, and the refused save below needs
    // both.
    ASSERT_TRUE(record.isModified());

    script().expectBox(" ", kSaveWork).pressCancel();
    EXPECT_EQ(view->queryClose(), 1);
    EXPECT_FALSE(view->quitPosted());

    // Yes on an incomplete configuration: the save is refused and the program goes on.
    auto& refused = script();
    // Both boxes go into one script because a single queryClose() opens them one after the other.
    refused.expectBox(" ", kSaveWork).pressYes();
    refused.expectBox("ALERT!", "Configuration not complete. Please select 'Configure'.").pressOk();
    EXPECT_EQ(view->queryClose(), 1);
    EXPECT_FALSE(view->quitPosted());
    EXPECT_TRUE(record.isActive());

    // No comes last, since it drops the work and posts the quit; the cases before it need the
    // record active.
    script().expectBox(" ", kSaveWork).pressNo();
    EXPECT_EQ(view->queryClose(), 1);
    EXPECT_TRUE(view->quitPosted());
    EXPECT_FALSE(record.isActive());
}

// Whatever command edits a part of a loaded configuration, Quit offers to save it; an edit
// that changed nothing leaves the work saved.
TEST_F(QuitTest, AChangedPartOfALoadedConfigurationIsOfferedForSaving) {
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    script().expectDialog("Mouse Dialog").press("OK");
    view->configure().upgradeMouse();
    EXPECT_FALSE(record.isModified());
    script().expectBox(" ", kReally).pressNo();
    view->queryClose();

    // The typed price must differ from the one in the loaded file, or the record would stay
    // unmodified as after the plain OK above.
    script().expectDialog("Mouse Dialog").field("priceField").typeOver("30").press("OK");
    view->configure().upgradeMouse();
    script().expectBox(" ", kSaveWork).pressCancel();
    view->queryClose();
    EXPECT_FALSE(view->quitPosted());
}

class QuitNowAnswerTest : public ViewTest,
                          public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// Quit, Yes to saving, then "Do you want to quit now?": the work is saved whatever the answer,
// and only Yes ends the program.
TEST_P(QuitNowAnswerTest, SavingFromQuitThenQuitsOnlyOnYes) {
    const auto [answer, quits] = GetParam();
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    // Setting the date makes the record modified, so the save question comes, and gives the test a
    // text to look for in the saved file.
    record.setDate("01/02/91");
    auto& user = script();
    user.expectBox(" ", kSaveWork).pressYes();
    // The name offered comes from the customer, not from the loaded file, so the work goes to
    // SMITH.CFG and not to FULL.CFG.
    user.expectInput("Enter a file name (max 8 characters).")
        .hasText("SMITH")
        .inspect([this](QWidget*) {
            EXPECT_EQ(view->messageText(), "Saving current configuration ...");
        })
        .pressOk();
    user.expectBox(" ", "Do you want to quit now?").press(answer);
    EXPECT_EQ(view->queryClose(), 1);
    EXPECT_EQ(view->quitPosted(), quits);
    EXPECT_EQ(record.isActive(), !quits);
    EXPECT_FALSE(record.isModified());
    EXPECT_NE(bytesOf("SMITH.CFG").find("01/02/91"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitNowAnswerTest,
                         ::testing::Values(std::pair{"Yes", true}, std::pair{"No", false},
                                           std::pair{"Cancel", false}),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
} // namespace zarv::test
