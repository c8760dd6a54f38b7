/*
 * Drives the configuration walk and the single upgrade commands through scripted dialogs, then
 * checks the record and the status line they leave behind. A test first lays down the answers on
 * the player that script() returns and then calls the command, which has to open its dialogs in
 * that order. The walk asks for a type, goes through motherboard, monitor, two drives, keyboard
 * and case, and then visits the upgrades the record already holds. The helpers and the tests share
 * the fixture's record and view, so a test that needs a finished configuration calls walkFresh
 * first and builds on what it left.
 */
#include "ViewTest.h"

namespace zarv::test {
namespace {

constexpr std::string_view kTypePrompt = "Enter the type for the MotherBoard:";
constexpr std::string_view kMotherBoard = "ClockSpeed:"; // a label only that dialog shows
// The run of spaces is part of the text the dialog is looked up by, as in "Modem  Dialog" further
// down, so collapsing it changes what is looked for.
constexpr std::string_view kMonitor = "Monitor   Dialog";
// Fixed and floppy drives share this title. The walk opens it twice, and the tests tell the two
// apart by the type that is checked.
constexpr std::string_view kDrive = "Disk Drive Dialog";
constexpr std::string_view kNoDrive =
    "No default drive specified yet, please start with configuration.";

class ConfigureCommandsTest : public ViewTest {
protected:
    /// Plays a first walk on a fresh record, pricing each part.
    static void playFreshWalk(UserPlayer& user) {
        // These calls lay down answers and open nothing themselves, so the command has to be
        // started after them.
        user.expectInput(kTypePrompt).pressOk();
        user.expectDialog(kMotherBoard).field("priceField").typeOver("999.99").press("OK");
        user.expectDialog(kMonitor).field("priceField").typeOver("349.95").press("OK");
        user.expectDialog(kDrive)
            .isChecked("Fixed")
            .field("priceField")
            .typeOver("250.25")
            .press("OK");
        user.expectDialog(kDrive)
            .isChecked("Floppy")
            .field("priceField")
            .typeOver("80.10")
            .press("OK");
        // The one part here with a quantity above one: 2 at 10.50 put 21.00 into the total.
        user.expectDialog("KeyBoard Dialog")
            .field("quantityField")
            .typeOver("2")
            .field("priceField")
            .typeOver("10.50")
            .press("OK");
        user.expectDialog("Sys. Unit Case Dialog").field("priceField").typeOver("75").press("OK");
    }

    /// Plays a walk over parts that are all there, accepting each dialog unchanged.
    static void playSecondWalk(UserPlayer& user, std::vector<std::string_view> upgrades = {}) {
        // No price or quantity is typed here, so a caller can expect the subtotal to be the same
        // before and after the walk.
        user.expectInput(kTypePrompt).pressOk();
        user.expectDialog(kMotherBoard).press("OK");
        user.expectDialog(kMonitor).press("OK");
        user.expectDialog(kDrive).isChecked("Fixed").press("OK");
        user.expectDialog(kDrive).isChecked("Floppy").press("OK");
        user.expectDialog("KeyBoard Dialog").press("OK");
        user.expectDialog("Sys. Unit Case Dialog").press("OK");
        // The titles have to come in the order the walk visits them: mouse, modem, printer, then
        // the other parts.
        for (std::string_view title : upgrades)
            user.expectDialog(title).press("OK");
    }

    /// Gives the record a modem and one other upgrade, so that a second walk visits both.
    void addModemAndOtherPart() {
        // Ownership passes to the record with the move, so each part is initialized while it is
        // still held here.
        auto modem = std::make_unique<Modem>();
        modem->initialize();
        record.setModem(std::move(modem));
        auto part = std::make_unique<OtherParts>();
        part->initialize();
        record.appendOtherUpgrade(std::move(part));
    }
    // Leaves a complete and modified configuration with a subtotal of 1776.29, the starting point
    // of the tests about later walks.
    void walkFresh() {
        playFreshWalk(script());
        view->configure().startConfiguration();
        script();
    }

    // The total is the fourth entry of the status, index 3, and is compared as displayed text,
    // padding included.
    std::string shownTotal() const { return status().at(3); }
};

TEST_F(ConfigureCommandsTest, FreshWalkOpensSixDialogsInOrderAndCompletesTheConfiguration) {
    playFreshWalk(script());
    view->configure().startConfiguration();
    script();

    EXPECT_EQ(view->configurationComplete(), 1);
    ASSERT_NE(record.motherBoard(), nullptr);
    ASSERT_NE(record.monitor(), nullptr);
    // Asserted rather than expected, because the next two checks index into the list and would
    // read past its end if a drive were absent.
    ASSERT_EQ(record.drives().size(), 2u);
    EXPECT_EQ(record.drives()[0]->className(), "FixedDrive");
    EXPECT_EQ(record.drives()[1]->className(), "FloppyDrive");
    ASSERT_NE(record.keyBoard(), nullptr);
    EXPECT_EQ(record.keyBoard()->quantity(), 2);
    EXPECT_NE(record.systemUnitCase(), nullptr);
    // A first walk opens no dialog for upgrades, so these four stay empty until an upgrade command
    // or a setter fills them.
    EXPECT_EQ(record.mouse(), nullptr);
    EXPECT_EQ(record.modem(), nullptr);
    EXPECT_EQ(record.printerDevice(), nullptr);
    EXPECT_TRUE(record.otherUpgrades().empty());
    // 999.99 + 349.95 + 250.25 + 80.10 + 2 x 10.50 + 75.00, to the cent.
    EXPECT_EQ(record.subtotalCents().value(), 177629);
    EXPECT_EQ(shownTotal(), "  Total Price:  $1776.29");
    EXPECT_TRUE(record.isModified());
}

TEST_F(ConfigureCommandsTest, SecondWalkReopensTheSamePartsAndWalksOnlyUpgradesThatAreThere) {
    walkFresh();
    // Kept as a pointer so that the later comparison proves identity: a walk that built a new
    // motherboard with equal values would fail it.
    const MotherBoard* board = record.motherBoard();
    addModemAndOtherPart();
    // Read after the two upgrades went in, so whatever they cost is already part of the figure the
    // walk must preserve.
    const Cents before = record.subtotalCents().value();

    // No mouse dialog is listed, because the record has no mouse; the walk must neither ask for
    // one nor create one.
    playSecondWalk(script(), {"Modem  Dialog", "Other Parts Dialog"});
    view->configure().startConfiguration();
    script();
    EXPECT_EQ(record.motherBoard(), board);
    EXPECT_EQ(record.drives().size(), 2u);
    EXPECT_EQ(record.otherUpgrades().size(), 1u);
    EXPECT_EQ(record.mouse(), nullptr);
    EXPECT_EQ(record.subtotalCents().value(), before);
    EXPECT_EQ(view->configurationComplete(), 1);
}

TEST_F(ConfigureCommandsTest, WalkVisitsMouseModemAndPrinterInThatOrderThenTheOtherParts) {
    walkFresh();
    // Works for each part type: the pointer comes in by value and is moved out again on return, so
    // the setter it is passed to becomes the owner.
    const auto made = [](auto part) {
        part->initialize();
        return part;
    };
    // Filled in the order printer, modem, mouse, the reverse of the expected visits, so the order
    // of the dialogs cannot come from the order of insertion.
    record.setPrinterDevice(made(std::make_unique<PrinterDevice>()));
    record.setModem(made(std::make_unique<Modem>()));
    record.setMouse(made(std::make_unique<Mouse>()));
    record.appendOtherUpgrade(made(std::make_unique<OtherParts>()));

    auto& user = script();
    // Appends the six basic dialogs to the same player, and the upgrade dialogs that follow are
    // queued behind them.
    playSecondWalk(user);
    // A cancelled upgrade does not stop the walk; a cancelled other part does.
    user.expectDialog("Mouse Dialog").press("OK");
    user.expectDialog("Modem  Dialog").press("Cancel");
    user.expectDialog("Printer Dialog").press("OK");
    user.expectDialog("Other Parts Dialog").press("Cancel");
    view->configure().startConfiguration();
    script();
    EXPECT_EQ(view->configurationComplete(), 1) << "a cancelled walk takes nothing out";
}

TEST_F(ConfigureCommandsTest, CancelledMotherBoardOfASecondWalkKeepsEveryPart) {
    walkFresh();
    // The first walk left the record modified. The flag is cleared so that the last check on it
    // speaks for the cancelled walk alone.
    record.setModified(0);
    auto& user = script();
    user.expectInput(kTypePrompt).pressOk();
    // The typed 1 must be dropped with the dialog, and since nothing further is queued, the walk
    // has to end here. A price that leaked through would show in both the part's price and the
    // total below.
    user.expectDialog(kMotherBoard).field("priceField").typeOver("1").press("Cancel");
    view->configure().startConfiguration();
    EXPECT_EQ(view->configurationComplete(), 1);
    EXPECT_EQ(record.drives().size(), 2u);
    EXPECT_EQ(record.motherBoard()->exactPrice(), 999.99);
    EXPECT_EQ(shownTotal(), "  Total Price:  $1776.29");
    EXPECT_FALSE(record.isModified());

    // Still complete: reports ask nothing first.
    script().expectInput(kFileNamePrompt).pressCancel();
    // Reaching the file name prompt is what counts; cancelling it ends the command before a report
    // is asked for under any name.
    view->report().toFile();
}

// Escape in the first dialog of a walk over a loaded configuration removes nothing, so the
// configuration stays complete and can be saved; on a fresh record it was never complete.
TEST_F(ConfigureCommandsTest, EscapedWalkLeavesCompletenessAsItWas) {
    // First half: the record has never been configured, so leaving the first dialog must give 0
    // and not 1.
    auto& fresh = script();
    fresh.expectInput(kTypePrompt).pressOk();
    fresh.expectDialog(kMotherBoard).pressKey(Qt::Key_Escape);
    view->configure().startConfiguration();
    script();
    EXPECT_EQ(view->configurationComplete(), 0);

    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    auto& loaded = script();
    loaded.expectInput(kTypePrompt).pressOk();
    loaded.expectDialog(kMotherBoard).pressKey(Qt::Key_Escape);
    view->configure().startConfiguration();
    script();
    EXPECT_EQ(view->configurationComplete(), 1);
    auto& save = script();
    // The proposed name is that of the customer, SMITH, and not that of the loaded file, FULL.CFG.
    save.expectInput(kFileNamePrompt).hasText("SMITH").pressOk();
    save.expectBox(" ", "Do you want to quit now?").pressNo();
    // The outcome tells of the saving: it is Accepted although the question about quitting was
    // answered with No.
    EXPECT_EQ(view->files().saveQuote(), Outcome::Accepted);
}

TEST_F(ConfigureCommandsTest, CancelAtEachStepOfASecondWalk) {
    walkFresh();
    addModemAndOtherPart();

    // One dialog of the walk, and whether cancelling it ends the walk or lets it go on to the next
    // dialog.
    struct Step {
        std::string_view dialog;
        bool stopsTheWalk;
    };
    // Listed in the order the walk opens them. The drive dialog stands twice, for the fixed drive
    // and then the floppy, and the last two are the parts added above.
    const Step steps[] = {{kMotherBoard, true},
                          {kMonitor, true},
                          {kDrive, true},
                          {kDrive, true},
                          {"KeyBoard Dialog", false},
                          {"Sys. Unit Case Dialog", false},
                          {"Modem  Dialog", false},
                          {"Other Parts Dialog", true}};
    // All rounds run on the same record, one cancelled dialog per round. That works because no
    // round may remove a part, so each finds the full configuration again.
    for (std::size_t cancelled = 0; cancelled < std::size(steps); ++cancelled) {
        SCOPED_TRACE(cancelled);
        auto& user = script();
        user.expectInput(kTypePrompt).pressOk();
        std::size_t shown = 0;
        // Queues just the dialogs the walk should reach. With cancelled at 0 that is the
        // motherboard alone, since its cancel stops the walk; with cancelled at 4, the keyboard,
        // all eight are queued and the fifth is cancelled.
        for (; shown < std::size(steps); ++shown) {
            auto& step = user.expectDialog(steps[shown].dialog);
            if (shown != cancelled) {
                step.press("OK");
                continue;
            }
            step.press("Cancel");
            if (steps[shown].stopsTheWalk)
                break;
        }
        view->configure().startConfiguration();
        script();
        // Stopped or not, the walk took nothing out of a complete configuration.
        EXPECT_EQ(view->configurationComplete(), 1);
        EXPECT_EQ(record.drives().size(), 2u);
        EXPECT_EQ(record.otherUpgrades().size(), 1u);
        EXPECT_NE(record.modem(), nullptr);
    }
}

// On a first walk a cancelled drive ends the walk but does not undo the parts accepted before it.
TEST_F(ConfigureCommandsTest, CancelledFloppyOfAFirstWalkKeepsTheFixedDrive) {
    auto& user = script();
    user.expectInput(kTypePrompt).pressOk();
    user.expectDialog(kMotherBoard).field("priceField").typeOver("100").press("OK");
    user.expectDialog(kMonitor).field("priceField").typeOver("200").press("OK");
    user.expectDialog(kDrive).field("priceField").typeOver("50.25").press("OK");
    user.expectDialog(kDrive).isChecked("Floppy").press("Cancel");
    view->configure().startConfiguration();
    script();
    ASSERT_EQ(record.drives().size(), 1u);
    EXPECT_EQ(record.drives()[0]->className(), "FixedDrive");
    // The walk stopped at the second drive, so the keyboard was never reached and the
    // configuration stays incomplete.
    EXPECT_EQ(record.keyBoard(), nullptr);
    EXPECT_EQ(view->configurationComplete(), 0);
    // 100 + 200 + 50.25 = 350.25. The amount fills seven characters, so a blank stands after the
    // dollar sign where 1776.29 leaves none.
    EXPECT_EQ(shownTotal(), "  Total Price:  $ 350.25");
}

// Unlike the drives, a cancelled keyboard or case does not stop a first walk: the part goes in
// with the values it started with.
TEST_F(ConfigureCommandsTest, CancelledKeyBoardAndCaseStillEnterTheConfiguration) {
    auto& user = script();
    user.expectInput(kTypePrompt).pressOk();
    user.expectDialog(kMotherBoard).press("OK");
    user.expectDialog(kMonitor).press("OK");
    user.expectDialog(kDrive).press("OK");
    user.expectDialog(kDrive).press("OK");
    user.expectDialog("KeyBoard Dialog").field("quantityField").typeOver("9").press("Cancel");
    user.expectDialog("Sys. Unit Case Dialog").press("Cancel");
    view->configure().startConfiguration();
    script();
    ASSERT_NE(record.keyBoard(), nullptr);
    // The typed 9 is discarded with the dialog, which leaves the quantity of one.
    EXPECT_EQ(record.keyBoard()->quantity(), 1);
    EXPECT_NE(record.systemUnitCase(), nullptr);
    EXPECT_EQ(view->configurationComplete(), 1);
}

// An upgrade that is opened again must have its old amount replaced in the subtotal, not added to,
// both on an unfinished record and on a complete one.
TEST_F(ConfigureCommandsTest, ReEditedUpgradeReplacesItsAmountWhetherOrNotComplete) {
    struct Case {
        const char* name;
        bool complete;
    };
    for (const Case c : {Case{"incomplete", false}, Case{"complete", true}}) {
        SCOPED_TRACE(c.name);
        // The reset asks about saving when there are changes, as there are once the first round
        // has added its upgrades, so the answer is queued on that condition.
        if (record.isModified())
            script().expectBox(" ", "Do you want to save your work?").pressNo();
        view->setup().resetSystem();
        if (c.complete)
            walkFresh();
        // The starting figure of this round: that of a reset record in the first, 177629 after the
        // walk in the second.
        const Cents base = record.subtotalCents().value();

        script().expectDialog("Mouse Dialog").field("priceField").typeOver("30").press("OK");
        view->configure().upgradeMouse();
        // The price accepted before comes back as 30.00 with two trailing blanks. Accepting it
        // unchanged must leave the mouse at 3000 cents, not 6000.
        script().expectDialog("Mouse Dialog").field("priceField").hasText("30.00  ").press("OK");
        view->configure().upgradeMouse();
        EXPECT_EQ(record.subtotalCents().value(), base + 3000) << "the mouse counts once";

        auto& modem = script();
        // Two edits queued together for the two calls below. The first makes 2 x 50 = 100.00; the
        // second changes the price alone, so the kept quantity gives 2 x 60 = 120.00, the 12000
        // cents checked afterwards.
        modem.expectDialog("Modem  Dialog")
            .field("quantityField")
            .typeOver("2")
            .field("priceField")
            .typeOver("50")
            .press("OK");
        modem.expectDialog("Modem  Dialog").field("priceField").typeOver("60").press("OK");
        view->configure().upgradeModem();
        view->configure().upgradeModem();
        EXPECT_EQ(record.subtotalCents().value(), base + 3000 + 12000);

        // Cancelled while the record has no printer, so none may be created, and the later 399.99
        // is the whole of the printer's share.
        script().expectDialog("Printer Dialog").field("priceField").typeOver("400").press("Cancel");
        view->configure().upgradePrinter();
        EXPECT_EQ(record.printerDevice(), nullptr);
        script().expectDialog("Printer Dialog").field("priceField").typeOver("399.99").press("OK");
        view->configure().upgradePrinter();
        EXPECT_EQ(record.subtotalCents().value(), base + 3000 + 12000 + 39999);
        EXPECT_EQ(view->configurationComplete(), c.complete ? 1 : 0);
        script();
    }
}

TEST_F(ConfigureCommandsTest, DiskDriveNeedsAWalkFirstThenAddsTheChosenType) {
    // With no drive in the record the command ends at this alert and does not go on to ask for a
    // type.
    script().expectBox("ALERT!", kNoDrive).pressOk();
    view->configure().upgradeDiskDrive();
    EXPECT_TRUE(record.drives().empty());
    walkFresh();

    struct Case {
        const char* type;
        const char* className;
        const char* checked;
    };
    // The type names the choice to click, and the drive dialog must then open with the matching
    // type checked.
    for (const Case c : {Case{"FixedDrive", "FixedDrive", "Fixed"},
                         Case{"FloppyDrive", "FloppyDrive", "Floppy"}}) {
        SCOPED_TRACE(c.type);
        // Read again in each round, because the floppy round starts from a record that already
        // holds the fixed drive added before it.
        const std::size_t drives = record.drives().size();
        const Cents before = record.subtotalCents().value();
        auto& user = script();
        user.expectDialog("Select a Drive Type:").click(c.type);
        user.expectDialog(kDrive)
            .isChecked(c.checked)
            .field("priceField")
            .typeOver("10.01")
            .press("OK");
        view->configure().upgradeDiskDrive();
        // Asserted so that back() below is the drive just added and not one from the walk.
        ASSERT_EQ(record.drives().size(), drives + 1);
        EXPECT_EQ(record.drives().back()->className(), c.className);
        EXPECT_EQ(record.subtotalCents().value(), before + 1001);
    }

    const std::size_t drives = record.drives().size();
    script().expectDialog("Select a Drive Type:").close();
    view->configure().upgradeDiskDrive(); // a closed choice ends the command
    EXPECT_EQ(record.drives().size(), drives);
    // Here the type is chosen but the drive's own dialog is cancelled, and the new drive must not
    // be appended.
    auto& cancelled = script();
    cancelled.expectDialog("Select a Drive Type:").click("FixedDrive");
    cancelled.expectDialog(kDrive).press("Cancel");
    view->configure().upgradeDiskDrive();
    EXPECT_EQ(record.drives().size(), drives);
}

TEST_F(ConfigureCommandsTest, OtherUpgradeIsAddedOnlyWhenAccepted) {
    script().expectDialog("Other Parts Dialog").field("nameField").type("Tape").press("Cancel");
    view->configure().addOtherUpgrade();
    EXPECT_TRUE(record.otherUpgrades().empty());
    // Clears the flag after the cancelled attempt, so that the check at the end shows the accepted
    // part setting it.
    record.setModified(0);

    auto& user = script();
    user.expectDialog("Other Parts Dialog")
        .field("nameField")
        .type("Tape Streamer")
        .field("priceField")
        .typeOver("199.95")
        .press("OK");
    view->configure().addOtherUpgrade();
    ASSERT_EQ(record.otherUpgrades().size(), 1u);
    EXPECT_EQ(record.otherUpgrades()[0]->name(), "Tape Streamer");
    // No walk has taken place, so the part's price is the entire total: other parts can be added
    // to an unfinished configuration.
    EXPECT_EQ(shownTotal(), "  Total Price:  $ 199.95");
    EXPECT_TRUE(record.isModified());
}

} // namespace
} // namespace zarv::test
