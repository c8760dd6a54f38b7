/*
 * Tests dialogs laid out from a table, using one small sample dialog: where it appears, how
 * controls are sized, where focus goes, how it ends and what its edit lines and labels hold. Each
 * test builds the dialog on the fixture's parent window. Tests that need a user first queue steps
 * on a UserPlayer, then call runModal, which plays them and returns the outcome, and last call
 * finish. The steps must be queued before runModal, since that call does not return until the
 * dialog is left. The other tests read the built controls directly.
 */
#include "platform/Dialog.h"

#include "support/QtPrint.h"
#include "support/UserPlayer.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace zarv {
namespace {

using test::UserPlayer;

// A dialog laid out from a table, as the component dialogs are.
class SampleDlg final : public Dialog {
public:
    explicit SampleDlg(QWidget* parent) : Dialog(parent, 100, 60) {
        using R = Rows<SampleDlg>;
        // The order of the rows is the order in which controls are created, and so the Tab order
        // that the focus test expects. Moving a row changes both.
        static constexpr ControlRow<SampleDlg> rows[] = {
            R::label("Sample Dialog", 2, 2, 60, 8),
            R::edit(24, 12, 60, 12, &SampleDlg::nameField, "nameField"),
            R::label("Price:", 2, 26, 20, 8, &SampleDlg::priceLabel, Align::Right),
            R::edit(24, 26, 60, 12, &SampleDlg::priceField, "priceField"),
            R::check("Floppy", 2, 40, 30, 12, &SampleDlg::floppyBox, &SampleDlg::noteMark),
            R::button("OK", 10, 44, 30, 14, &SampleDlg::accept, &SampleDlg::okButton),
            R::button("Cancel", 50, 44, 30, 14, &SampleDlg::cancel),
        };
        // The table is built in the constructor's body because the fields below get their nullptr
        // initialisers just before it runs. Pointers stored any earlier would be overwritten with
        // null.
        build(rows);
    }

    // Only counts, and does not end the dialog, so a test can press Enter more than once in the
    // same run.
    void defaultAction() override { ++enters; }
    // Records the state as the action sees it, which shows whether the box toggled before or after
    // the action ran.
    void noteMark() { marks.push_back(floppyBox->checked()); }

    // These pointers do not own the controls, which are Qt children of the dialog and die with it.
    EditLine* nameField = nullptr;
    TextBox* priceLabel = nullptr;
    EditLine* priceField = nullptr;
    CheckBox* floppyBox = nullptr;
    PushButton* okButton = nullptr;
    int enters = 0;
    std::vector<bool> marks;
};

class DialogTest : public ::testing::Test {
protected:
    // The parent stands away from the screen's origin, so a placement that forgets the parent's
    // offset gives a wrong answer.
    DialogTest() { parent.setGeometry(100, 50, 400, 300); }
    QWidget parent;
};

TEST_F(DialogTest, CentresItsClientAreaOnTheParentAndFramesIt) {
    SampleDlg dialog(&parent);
    const DialogUnits& units = dialog.units();
    const QSize client(units.x(100), units.y(60));
    const QSize frame = dialogFrame();
    const QPoint centred = centreOn(parent.frameGeometry(), client);

    EXPECT_FALSE(dialog.isVisible());
    // The client area is what gets centred; the frame is then added around it. With a client of 51
    // x 39 centred at (35, 41) and a frame of 3 x 2, the dialog starts at (32, 39) and measures 57
    // x 43.
    EXPECT_EQ(dialog.geometry(),
              QRect(centred - QPoint(frame.width(), frame.height()), client + 2 * frame));
    // The client area's geometry is relative to the dialog, so it starts one frame width in and
    // one frame height down, wherever the dialog is on the screen.
    EXPECT_EQ(dialog.clientArea()->geometry(),
              QRect(QPoint(frame.width(), frame.height()), client));
    EXPECT_EQ(dialog.nameField->geometry(), units.rect(24, 12, 60, 12));
    EXPECT_EQ(dialog.okButton->geometry(), units.rect(10, 44, 30, 14));
}

TEST_F(DialogTest, CentresOnAChildWindowsRectangleOnTheScreen) {
    auto* child = new QWidget(&parent);
    child->setGeometry(10, 200, 100, 60);
    SampleDlg dialog(child);
    const QSize client(dialog.units().x(100), dialog.units().y(60));
    // A child's own geometry is relative to its parent, so (10, 200) has to be mapped to the
    // screen first. Centring on the unmapped rectangle would ignore where the parent stands.
    const QRect onScreen(parent.mapToGlobal(QPoint(10, 200)), QSize(100, 60));
    EXPECT_EQ(dialog.clientArea()->mapToGlobal(QPoint(0, 0)), centreOn(onScreen, client));
}

TEST_F(DialogTest, UnitsComeFromTheDisplayFont) {
    SampleDlg dialog(&parent);
    const FontMetrics font = displayFontMetrics();
    // Four horizontal units are one average character width and eight vertical units are one font
    // height, so these two counts convert without any rounding.
    EXPECT_EQ(dialog.units().x(4), font.averageCharWidth);
    EXPECT_EQ(dialog.units().y(8), font.height);
}

TEST_F(DialogTest, TableFillsFieldsLabelsAndAlignment) {
    SampleDlg dialog(&parent);
    ASSERT_NE(dialog.priceLabel, nullptr);
    EXPECT_EQ(dialog.priceLabel->value(), "Price:");
    // Tests one flag with a mask, because alignment() may also carry a vertical flag.
    EXPECT_TRUE(dialog.priceLabel->alignment() & Qt::AlignRight);
    EXPECT_EQ(dialog.priceLabel->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dialog.floppyBox->label(), "Floppy");
}

TEST_F(DialogTest, FocusStartsAtFirstTakerAndTabFollowsCreationOrder) {
    SampleDlg dialog(&parent);
    UserPlayer user;
    std::vector<QWidget*> visited;
    // Asks the window for its focus widget from inside the modal run, as the order can only be
    // seen while the dialog is open.
    const auto noteFocus = [&](QWidget* window) { visited.push_back(window->focusWidget()); };
    auto& step = user.expectDialog("Sample Dialog").inspect(noteFocus);
    for (int i = 0; i < 5; ++i)
        step.pressKey(Qt::Key_Tab).inspect(noteFocus);
    step.pressKey(Qt::Key_Tab, Qt::ShiftModifier).inspect(noteFocus).pressCancel();

    EXPECT_EQ(dialog.runModal(), Outcome::Cancelled);
    user.finish();
    // The Cancel row stores no pointer in the sample dialog, so the button is looked up by its
    // text.
    QWidget* cancel = nullptr;
    for (auto* button : dialog.findChildren<PushButton*>())
        if (button->text() == "Cancel")
            cancel = button;
    // Seven entries: the focus at the start, one after each of five Tabs, and one after Shift+Tab.
    // The fifth Tab wraps from Cancel to the first edit line, and Shift+Tab wraps back to Cancel.
    // Labels are skipped.
    const std::vector<QWidget*> expected = {dialog.nameField,
                                            dialog.priceField,
                                            dialog.floppyBox,
                                            dialog.okButton,
                                            cancel,
                                            dialog.nameField,
                                            cancel};
    EXPECT_EQ(visited, expected);
}

TEST_F(DialogTest, EnterSendsTheDefaultActionAndKeepsTheDialogOpen) {
    SampleDlg dialog(&parent);
    UserPlayer user;
    // The main Enter key and the keypad's are different Qt keys, and both must reach defaultAction
    // from different fields, which makes two calls. The check runs inside the steps because the
    // dialog is gone once OK is pressed.
    user.expectDialog("Sample Dialog")
        .pressEnter()
        .field("priceField")
        .pressKey(Qt::Key_Enter, Qt::KeypadModifier)
        .inspect([&](QWidget* window) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(dialog.enters, 2);
        })
        .pressOk();
    EXPECT_EQ(dialog.runModal(), Outcome::Accepted);
    user.finish();
}

TEST_F(DialogTest, EndsWithTheResultOfTheWayItWasLeft) {
    struct Leave {
        const char* name;
        std::function<void(UserPlayer::Step&)> how;
        Outcome result;
    };
    const Leave cases[] = {
        {"OK", [](UserPlayer::Step& s) { s.pressOk(); }, Outcome::Accepted},
        {"Cancel", [](UserPlayer::Step& s) { s.pressCancel(); }, Outcome::Cancelled},
        {"Escape", [](UserPlayer::Step& s) { s.pressKey(Qt::Key_Escape); }, Outcome::Cancelled},
        {"Close", [](UserPlayer::Step& s) { s.close(); }, Outcome::Cancelled},
    };
    // A new dialog and player for each way of leaving, so no case can inherit the result or
    // leftover steps of the one before.
    for (const Leave& leave : cases) {
        SCOPED_TRACE(leave.name);
        SampleDlg dialog(&parent);
        UserPlayer player;
        // This only queues the step; it is played when runModal runs on the next line.
        leave.how(player.expectDialog("Sample Dialog"));
        EXPECT_EQ(dialog.runModal(), leave.result);
        player.finish();
    }
}

TEST_F(DialogTest, CheckBoxTogglesThenRunsItsAction) {
    SampleDlg dialog(&parent);
    UserPlayer user;
    user.expectDialog("Sample Dialog")
        .click("Floppy")
        .isChecked("Floppy")
        .click("Floppy")
        .isChecked("Floppy", false)
        .pressOk();
    dialog.runModal();
    user.finish();
    // The first click must record true and the second false. An action that ran before the toggle
    // would record them the other way round.
    EXPECT_EQ(dialog.marks, (std::vector<bool>{true, false}));
}

TEST_F(DialogTest, CheckBoxTakesAClickAnywhereInItsRectangle) {
    SampleDlg dialog(&parent);
    // Far wider and taller than its mark and label, as the dialogs' tables make them.
    CheckBox* wide = dialog.addCheckBox("Fixed", 2, 2, 96, 30);
    dialog.show();
    // The clicks go to a window shown without a modal loop, so the test waits until it is really
    // on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = wide->rect();
    // QRect's right and bottom are inside the rectangle, so bottomRight is the last pixel that
    // still belongs to the box.
    const QPoint points[] = {
        area.topLeft(), area.center(), {area.right() - 1, area.center().y()}, area.bottomRight()};
    for (const QPoint& at : points) {
        SCOPED_TRACE(testing::PrintToString(at));
        // Read again before each click, so each point is checked by itself: a click that misses
        // fails only its own point.
        const bool before = wide->checked();
        QTest::mouseClick(wide, Qt::LeftButton, {}, at);
        EXPECT_NE(wide->checked(), before);
    }
}

TEST_F(DialogTest, EditLinesCarryWindows1252Text) {
    SampleDlg dialog(&parent);
    UserPlayer user;
    // The value is held as Windows-1252 bytes: \xE9 is one byte for é, and \x80 below is the euro
    // sign.
    dialog.nameField->setValue("Caf\xE9");
    dialog.nameField->selectAll();
    user.expectDialog("Sample Dialog")
        .field("nameField")
        .hasText("Caf\xE9")
        .hasAllSelected()
        .type("\x80 5")
        .pressOk();
    dialog.runModal();
    user.finish();
    EXPECT_EQ(dialog.nameField->value(), "\x80 5");
}

TEST_F(DialogTest, OneLineLabelsWidenRatherThanCutTheirText) {
    SampleDlg dialog(&parent);
    const DialogUnits& units = dialog.units();
    struct Case {
        const char* name;
        Align align;
    };
    for (const Case c :
         {Case{"Left", Align::Left}, Case{"Right", Align::Right}, Case{"Centre", Align::Centre}}) {
        SCOPED_TRACE(c.name);
        // The rectangle the table asks for, far too narrow for the text. The loop checks which of
        // its edges stays put as the label grows: the left one for left alignment, the right one
        // for right alignment. Top and height do not change.
        const QRect table = units.rect(50, 10, 8, 9);
        TextBox* label = dialog.addTextBox("Manufacturer:", 50, 10, 8, 9, c.align);
        const QRect shown = label->geometry();
        EXPECT_FALSE(label->wordWrap());
        EXPECT_GE(shown.width(), label->fontMetrics().horizontalAdvance("Manufacturer:"));
        EXPECT_EQ(shown.top(), table.top());
        EXPECT_EQ(shown.height(), table.height());
        if (c.align == Align::Left) {
            EXPECT_EQ(shown.left(), table.left());
        } else if (c.align == Align::Right) {
            EXPECT_EQ(shown.right(), table.right());
        }
    }
    // Near the dialog's edges a widened label moves back inside; wider than the dialog, it is
    // cut at the edges and shows its whole text as its tooltip.
    const QRect area(QPoint(0, 0), dialog.clientArea()->size());
    // Right-aligned text grows leftwards, and from 2 units in it would pass the left edge, so the
    // label is pushed back to 0.
    TextBox* atLeft = dialog.addTextBox("Manufacturer:", 2, 20, 8, 9, Align::Right);
    EXPECT_EQ(atLeft->geometry().left(), 0);
    EXPECT_GE(atLeft->width(), atLeft->fontMetrics().horizontalAdvance("Manufacturer:"));
    EXPECT_TRUE(atLeft->toolTip().isEmpty());
    // Here the table's rectangle ends at 92 + 8 = 100 units, the full width of the dialog, so
    // growing rightwards would leave it.
    TextBox* atRight = dialog.addTextBox("Manufacturer:", 92, 20, 8, 9);
    EXPECT_EQ(atRight->geometry().right(), area.right());
    EXPECT_GE(atRight->width(), atRight->fontMetrics().horizontalAdvance("Manufacturer:"));
    // 100 units are 25 average characters, so 60 wide letters cannot fit however the label is
    // moved.
    const std::string wide(60, 'W');
    TextBox* tooWide = dialog.addTextBox(wide, 10, 30, 8, 9);
    EXPECT_TRUE(area.contains(tooWide->geometry()));
    EXPECT_EQ(tooWide->toolTip().toStdString(), wide);
    EXPECT_EQ(tooWide->value(), wide);
    // A label that fits keeps its place; one that is several lines high wraps instead.
    EXPECT_EQ(dialog.addTextBox("OK", 10, 10, 60, 9)->geometry(), units.rect(10, 10, 60, 9));
    // A font line is 8 units high, so 22 units hold more than one line and the text may wrap,
    // while the 9 units used above hold only one.
    TextBox* title = dialog.addTextBox("Select a Drive Type: and a long title", 5, 9, 20, 22);
    EXPECT_TRUE(title->wordWrap());
    EXPECT_EQ(title->geometry(), units.rect(5, 9, 20, 22));
}

TEST_F(DialogTest, TitleIsShownToTheDesktop) {
    SampleDlg dialog(&parent);
    // The run of blanks must reach the window title unchanged.
    dialog.setTitle("Monitor   Dialog");
    EXPECT_EQ(dialog.windowTitle(), "Monitor   Dialog");
}

} // namespace
} // namespace zarv
