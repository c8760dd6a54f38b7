// The drive dialog stores a drive only with exactly one of its two boxes marked;
// the drive-type choice closes on the first box clicked.

#include "DialogTestEnv.h"
#include "Snapshot.h"

#include "dialogs/DiskDriveDlg.h"
#include "dialogs/SelectDlg.h"
#include "model/DiskDrive.h"

#include <functional>
#include <memory>
#include <optional>

namespace zarv::test {
namespace {

// Plays a user through two dialogs and checks what they hand back. Clicks and keys are queued on
// `user` first, then the call that shows the dialog runs, and finish() ends the script, so the
// expectations have to be in place before edit() or choose() is called. The drive tests compare a
// snapshot taken before the dialog with one taken afterwards, while the choice tests compare the
// returned answer.
constexpr std::string_view kSelectOne = "Select either floppy or fixed drive.";

// Clicks toggle a box, so the mark it starts with counts: a fixed drive opens with Fixed marked,
// and clicking Floppy and then Fixed leaves only Floppy marked, which stores 1.
struct BoxCase {
    const char* name;
    bool floppyDrive;                     ///< a FloppyDrive, else a FixedDrive
    std::vector<std::string> clicks;      ///< boxes clicked before the first OK
    std::vector<std::string> corrections; ///< clicked after the alert; empty: no alert expected
    std::int16_t storedFlag;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BoxCase; without it a failure would print the case as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class DriveBoxesTest : public DialogTestEnv, public ::testing::TestWithParam<BoxCase> {};

TEST_P(DriveBoxesTest, OkNeedsExactlyOneBoxAndKeepsTheDialogAsTypedUntilThen) {
    const BoxCase& c = GetParam();
    std::unique_ptr<DiskDrive> drive;
    if (c.floppyDrive)
        drive = std::make_unique<FloppyDrive>();
    else
        drive = std::make_unique<FixedDrive>();
    drive->initialize();
    const Snapshot before = snapshot(*drive);

    UserPlayer::Step& step = user.expectDialog("Disk Drive Dialog");
    step.field("nameField").typeOver("Tape Unit");
    for (const std::string& box : c.clicks)
        step.click(box);
    step.click("OK");
    if (!c.corrections.empty()) {
        // The alert was played meanwhile: nothing is stored and the fields stay as typed.
        step.inspect([&](QWidget* window) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(snapshot(*drive), before);
        });
        step.field("nameField").hasText("Tape Unit");
        for (const std::string& box : c.corrections)
            step.click(box);
        step.pressOk();
        // Queued after all the dialog's steps, yet played during the first OK, before the inspect
        // step above runs.
        user.expectBox("ALERT!", kSelectOne).pressOk();
    }
    EXPECT_EQ(DiskDriveDlg::edit(*drive, &parent), Outcome::Accepted);
    user.finish();
    // Whole snapshots are compared, so a change to anything besides the name and the flag fails as
    // well.
    EXPECT_EQ(snapshot(*drive),
              changed(before, {{"name", "Tape Unit"}, {"isFloppy", std::to_string(c.storedFlag)}}));
}

// In NeitherMarkedThenFixedMarked the floppy drive loses its only mark, OK is refused, and marking
// Fixed then stores 0. The case names become part of the test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    DiskDriveDlg, DriveBoxesTest,
    ::testing::Values(BoxCase{"FloppyKept", true, {}, {}, 1},
                      BoxCase{"FixedKept", false, {}, {}, 0},
                      BoxCase{"FixedDriveReportedAsFloppy", false, {"Floppy", "Fixed"}, {}, 1},
                      BoxCase{"BothMarkedThenFixedUnmarked", false, {"Floppy"}, {"Fixed"}, 1},
                      BoxCase{"NeitherMarkedThenFixedMarked", true, {"Floppy"}, {"Fixed"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class DiskDriveDlgTest : public DialogTestEnv, public ::testing::Test {};

TEST_F(DiskDriveDlgTest, CancelAfterTheAlertStoresNothing) {
    FixedDrive drive;
    drive.initialize();
    const Snapshot before = snapshot(drive);
    // Clicking Fixed on a fixed drive unmarks its only box, so OK raises the alert and the dialog
    // is still open for Cancel.
    user.expectDialog("Disk Drive Dialog").click("Fixed").click("OK").pressCancel();
    user.expectBox("ALERT!", kSelectOne).pressOk();
    EXPECT_EQ(DiskDriveDlg::edit(drive, &parent), Outcome::Cancelled);
    user.finish();
    EXPECT_EQ(snapshot(drive), before);
}

struct ChoiceCase {
    const char* name;
    std::vector<std::string> options;
    // Queues the user's actions on the step; it runs before the dialog is shown, so it can't look
    // at the window except through inspect().
    std::function<void(UserPlayer::Step&)> play;
    std::optional<SelectDlg::Choice> answer;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kDriveTypes = {"FloppyDrive", "FixedDrive"};

class SelectDlgTest : public DialogTestEnv, public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SelectDlgTest, AnswersTheFirstBoxClickedOrNothing) {
    const ChoiceCase& c = GetParam();
    UserPlayer::Step& step = user.expectDialog("Select a Drive Type:");
    c.play(step);
    EXPECT_EQ(SelectDlg::choose(c.options, "Select a Drive Type:", &parent), c.answer);
    user.finish();
}

// With three options, clicking the last one answers Second, so the answer is not the option's
// index.
INSTANTIATE_TEST_SUITE_P(
    SelectDlg, SelectDlgTest,
    ::testing::Values(
        ChoiceCase{"First", kDriveTypes, [](auto& s) { s.click("FloppyDrive"); },
                   SelectDlg::Choice::First},
        ChoiceCase{"Second", kDriveTypes, [](auto& s) { s.click("FixedDrive"); },
                   SelectDlg::Choice::Second},
        // Enter has no effect; the dialog is then closed without a choice.
        ChoiceCase{
            "EnterThenClosed", kDriveTypes,
            [](auto& s) {
                s.pressEnter().inspect([](QWidget* w) { EXPECT_TRUE(w->isVisible()); }).close();
            },
            std::nullopt},
        ChoiceCase{"Escape", kDriveTypes, [](auto& s) { s.pressKey(Qt::Key_Escape); },
                   std::nullopt},
        ChoiceCase{"FirstAndLastOfThree",
                   {"Tape drive", "Optical drive", "Fixed drive"},
                   [](auto& s) { s.isChecked("Tape drive", false).click("Fixed drive"); },
                   SelectDlg::Choice::Second},
        ChoiceCase{"NoOptions",
                   {},
                   [](auto& s) {
                       // The loop also passes when there are no boxes at all; any box that does
                       // exist must carry no label.
                       s.inspect([](QWidget* w) {
                            for (auto* box : w->findChildren<CheckBox*>())
                                EXPECT_EQ(box->label(), "");
                        }).close();
                   },
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zarv::test
