/*
 * Drives an AppView and its child windows, menus and modal windows through Qt events and checks
 * what reaches the view. CountingView counts help commands, paints and close questions, and its
 * settings decide how it answers a close. Where a call blocks, such as a box, a dialog or
 * waitForEnter(), the test first gives a UserPlayer the user's steps, then makes the call, and
 * finish() afterwards reports steps that did not happen. The last part tests the player itself
 * with scripts that go wrong.
 */
#include "platform/AppView.h"
#include "platform/Boxes.h"
#include "platform/Dialog.h"

#include "support/QtPrint.h"
#include "support/UserPlayer.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace zarv {
namespace {

using test::UserPlayer;

// A view that counts what reaches it.
class CountingView final : public AppView {
public:
    CountingView() : AppView("Counting") {
        // The command is bound in the constructor, so F1 works in each test without further setup,
        // and the count shows whether a key press got through.
        keys().bind(Qt::Key_F1, [this] { ++helps; });
    }
    using AppView::agreesToEndSession;
    int helps = 0;
    int paints = 0;
    int closeQuestions = 0;
    // The answer queryClose() gives: 1 keeps the window open and 0 lets it close.
    int closeAnswer = 1;
    // Makes queryClose() post a quit, as when the user agrees to leave. It does not change
    // closeAnswer.
    bool userQuits = false;

protected:
    bool paint() override {
        ++paints;
        return true;
    }
    int queryClose() override {
        ++closeQuestions;
        if (userQuits)
            postQuit(0);
        return closeAnswer;
    }
};

class AppViewTest : public ::testing::Test {
protected:
    // Waits until the window system has exposed the window, since showing is asynchronous and the
    // tests send input or count paints right afterwards.
    void show() {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    CountingView view;
};

// Counts the pixels darker than middle grey in a fresh rendering of the widget. An empty light
// background gives 0, so a count above that means something was drawn.
int darkPixels(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

// The view is not shown here, so the placement and title must already be set by the constructor,
// which must also leave the window hidden.
TEST_F(AppViewTest, StartsAtTheDefaultPlacementWithItsTitle) {
    EXPECT_EQ(view.frameGeometry(), QRect(102, 77, 768, 576));
    EXPECT_EQ(view.windowTitle(), "Counting");
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(AppView("").windowTitle().isEmpty());
}

// The children are checked twice: while the view is still hidden, and after a resize. The expected
// rectangles come from rectAt() with the client size measured at that moment, so the test shows
// that the children follow the client area and not the frame.
TEST_F(AppViewTest, ChildrenKeepTheirFractionsOfTheClientArea) {
    view.placeOuter({29, 21, 972, 729});
    EXPECT_EQ(view.frameGeometry(), QRect(29, 21, 972, 729));
    const Fractions left{0.0, 0.0, 0.38, 0.28};
    const Fractions right{0.4, 0.0, 0.58, 0.28};
    ChildWindow* child = view.createChildWindow("Status Window", left);
    TextPane* pane = view.createTextPane(right);
    const QSize client = view.clientArea()->size();
    ASSERT_GT(client.height(), 600);
    EXPECT_EQ(child->geometry(), rectAt(left, client));
    EXPECT_EQ(pane->geometry(), rectAt(right, client));

    show();
    view.resize(501, 333);
    // The resize event has to be delivered before the child geometry is read. The width check
    // after it proves that the client area really shrank from the earlier 972-wide frame.
    QApplication::processEvents();
    const QSize resized = view.clientArea()->size();
    ASSERT_LT(resized.width(), 502);
    EXPECT_EQ(child->geometry(), rectAt(left, resized));
    EXPECT_EQ(pane->geometry(), rectAt(right, resized));
}

TEST_F(AppViewTest, ChildWindowRepaintsWhatWasDrawnUntilErased) {
    ChildWindow* child = view.createChildWindow("Display Window", {0.0, 0.28, 1.0, 0.72});
    show();
    EXPECT_EQ(child->title(), "Display Window");
    EXPECT_EQ(darkPixels(child->clientArea()), 0);

    child->drawText(6, 4, "For suggestions & ordering information, please contact:");
    // Grabbing repaints the client area from scratch, as after being covered.
    EXPECT_GT(darkPixels(child->clientArea()), 100);
    EXPECT_EQ(child->lines(),
              (std::vector<ChildWindow::Line>{
                  {{6, 4}, "For suggestions & ordering information, please contact:"}}));

    // Erasing must clear the stored lines as well as the pixels, since stored lines would be drawn
    // again at the next repaint.
    child->erase();
    EXPECT_EQ(darkPixels(child->clientArea()), 0);
    EXPECT_TRUE(child->lines().empty());
}

TEST_F(AppViewTest, TextOfALineStartsAtItsTopEdge) {
    ChildWindow* child = view.createChildWindow("Status Window", {0.0, 0.0, 0.5, 0.5});
    show();
    child->drawText(0, 40, "MMMMMMMM");
    const QImage image = child->clientArea()->grab().toImage();
    // The two values start at the opposite ends of the image and close in on the first and last
    // rows that hold dark pixels.
    int top = image.height();
    int bottom = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The y given to drawText() is the top of the line, not its baseline: drawn at 40, the letters
    // must lie from row 40 up to 40 plus the font height. With a baseline at 40 they would reach
    // above it.
    EXPECT_GE(top, 40);
    EXPECT_LT(bottom, 40 + displayFontMetrics().height);
}

TEST_F(AppViewTest, PlainF1RunsItsCommandWhicheverWidgetHasTheFocus) {
    struct Press {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        int helps;
    };
    // One press without a modifier runs the command once, and the same key with Shift, Ctrl, Alt
    // or Ctrl+Shift must leave the count at 0.
    const Press presses[] = {{"Plain", Qt::NoModifier, 1},
                             {"Shift", Qt::ShiftModifier, 0},
                             {"Ctrl", Qt::ControlModifier, 0},
                             {"Alt", Qt::AltModifier, 0},
                             {"CtrlShift", Qt::ControlModifier | Qt::ShiftModifier, 0}};
    auto* field = new QLineEdit(view.clientArea());
    show();
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        // The key goes to the view itself and to a line edit inside it, so a focused field must
        // not keep F1 from the command. The count is reset for each target.
        for (QWidget* target : {static_cast<QWidget*>(&view), static_cast<QWidget*>(field)}) {
            view.helps = 0;
            QTest::keyClick(target, Qt::Key_F1, press.modifiers);
            EXPECT_EQ(view.helps, press.helps);
        }
    }
    EXPECT_TRUE(field->text().isEmpty());
}

// The two kinds of modal window: a box and a dialog, each left with Escape.
struct Modal {
    const char* name;
    // Adds the step that recognises this window to the player's script and returns it, so a test
    // can append its own actions. It must be called before run, which returns only once the window
    // has closed.
    std::function<UserPlayer::Step&(UserPlayer&)> expect;
    std::function<void(QWidget* owner)> run;
};

const Modal kModals[] = {
    {"Box", [](UserPlayer& user) -> UserPlayer::Step& { return user.expectBox("ALERT!", "x"); },
     [](QWidget* owner) { showAlert(owner, "x"); }},
    {"Dialog", [](UserPlayer& user) -> UserPlayer::Step& { return user.expectDialog(); },
     [](QWidget* owner) { Dialog(owner, 100, 60).runModal(); }},
};

TEST_F(AppViewTest, F1DoesNothingWhileAModalWindowIsOpen) {
    show();
    for (const Modal& modal : kModals) {
        SCOPED_TRACE(modal.name);
        view.helps = 0;
        UserPlayer user;
        // F1 is tried on the modal window and also sent straight to the view behind it. Escape
        // then closes the window so that run() can return.
        modal.expect(user)
            .pressKey(Qt::Key_F1)
            .inspect([&](QWidget*) { QTest::keyClick(&view, Qt::Key_F1); })
            .pressKey(Qt::Key_Escape);
        modal.run(&view);
        user.finish();
        EXPECT_EQ(view.helps, 0);
        // The same key works again once the window is gone, which shows that the 0 above came from
        // the modal window and not from a missing binding.
        QTest::keyClick(&view, Qt::Key_F1);
        EXPECT_EQ(view.helps, 1);
    }
}

TEST_F(AppViewTest, ClicksOutsideAModalWindowHaveNoEffect) {
    auto* button = new QPushButton("Press", view.clientArea());
    button->setGeometry(10, 10, 80, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    show();
    // Through the window system, as a real click comes.
    const auto click = [&] {
        // The click goes to the QWindow, so Qt applies its modal blocking to it. An event sent
        // directly to the button would go round that check and count as a click.
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&view, button->rect().center()));
    };
    for (const Modal& modal : kModals) {
        SCOPED_TRACE(modal.name);
        clicks = 0;
        UserPlayer user;
        modal.expect(user).inspect([&](QWidget*) { click(); }).pressKey(Qt::Key_Escape);
        modal.run(&view);
        user.finish();
        EXPECT_EQ(clicks, 0);
        // A second click after closing must count, proving that the position does hit the button.
        click();
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(AppViewTest, WaitForEnterEndsOnEnterOrTheLeftButton) {
    struct Ending {
        const char* name;
        std::function<void(UserPlayer::Step&)> how;
    };
    const Ending endings[] = {
        {"Enter", [](UserPlayer::Step& s) { s.pressEnter(); }},
        {"KeypadEnter", [](UserPlayer::Step& s) { s.pressKey(Qt::Key_Enter, Qt::KeypadModifier); }},
        {"LeftClick", [](UserPlayer::Step& s) { s.clickLeft(); }},
        {"LeftDrag",
         [](UserPlayer::Step& s) {
             // A mouse move with the left button held, without a press before it, must end the
             // wait too. The event is built by hand because its own button is none while the held
             // buttons include the left one.
             s.inspect([](QWidget* window) {
                 QMouseEvent drag(QEvent::MouseMove, QPointF(5, 5),
                                  window->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::LeftButton,
                                  Qt::NoModifier);
                 QApplication::sendEvent(window, &drag);
             });
         }},
    };
    show();
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        UserPlayer user;
        ending.how(user.expectWaitForEnter());
        EXPECT_EQ(view.waitForEnter(), 1);
        user.finish();
        // The waiting state is static, shared by all views, so it must be cleared when the wait
        // returns.
        EXPECT_FALSE(AppView::waitingForEnter());
    }
}

TEST_F(AppViewTest, WaitForEnterSwallowsEveryOtherInput) {
    auto* field = new QLineEdit(view.clientArea());
    show();
    field->setFocus();
    UserPlayer user;
    user.expectWaitForEnter()
        .type("abc")
        .pressKey(Qt::Key_F1)
        .pressKey(Qt::Key_Escape)
        .inspect([&](QWidget* window) {
            // A right click on the window, a middle click on the field and a close request all
            // arrive while the wait goes on. The Enter that follows is what ends it.
            QTest::mouseClick(window, Qt::RightButton);
            QTest::mouseClick(field, Qt::MiddleButton);
            window->close();
            EXPECT_TRUE(AppView::waitingForEnter());
        })
        .pressEnter();
    EXPECT_EQ(view.waitForEnter(), 1);
    user.finish();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(view.helps, 0);
    // The close request was dropped before queryClose(), so it is not merely refused: the question
    // was not asked.
    EXPECT_EQ(view.closeQuestions, 0);
    EXPECT_TRUE(view.isVisible());
}

TEST_F(AppViewTest, ABoxOpenedDuringAWaitForEnterCanBeAnswered) {
    show();
    // As when the desktop asks to end the session while a page waits for Enter.
    Answer answer = Answer::Cancel;
    UserPlayer user;
    user.expectWaitForEnter()
        .inspect(
            [&](QWidget*) { answer = askYesNoCancel(&view, "Do you want to save your work?"); })
        .pressEnter();
    // This step is added second but is played while the first is still inside inspect():
    // askYesNoCancel() blocks there until No is pressed, and then the Enter of the first step ends
    // the wait.
    user.expectBox(" ", "Do you want to save your work?").pressNo();
    EXPECT_EQ(view.waitForEnter(), 1);
    user.finish();
    EXPECT_EQ(answer, Answer::No);
}

TEST_F(AppViewTest, WaitForEnterAnswersZeroWhenAQuitArrives) {
    show();
    // The timer fires inside the event loop that waitForEnter() runs, so the quit arrives during
    // the wait and no player is needed.
    QTimer::singleShot(20, &view, [this] { view.postQuit(0); });
    EXPECT_EQ(view.waitForEnter(), 0);
    EXPECT_TRUE(view.quitPosted());
    // Once quitting, no further wait blocks.
    EXPECT_EQ(view.waitForEnter(), 0);
}

// The first close meets the default answer 1 and is refused. The second meets 0 and hides the
// window.
TEST_F(AppViewTest, CloseCommandAsksTheViewFirst) {
    show();
    view.close();
    EXPECT_EQ(view.closeQuestions, 1);
    EXPECT_TRUE(view.isVisible());
    view.closeAnswer = 0;
    view.close();
    EXPECT_FALSE(view.isVisible());
}

// closeAnswer stays 1 in each case, so agreement follows from the quit posted in queryClose() and
// not from its return value. When asking is not allowed, the view refuses without a question, even
// though the user would have quit.
TEST(AppView, EndOfSessionIsAgreedOnlyWhenTheUserQuits) {
    struct Case {
        const char* name;
        bool mayAsk;
        bool userQuits;
        int questions;
        bool agreed;
    };
    const Case cases[] = {{"Quits", true, true, 1, true},
                          {"Stays", true, false, 1, false},
                          {"MayNotAsk", false, true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingView view;
        view.userQuits = c.userQuits;
        EXPECT_EQ(view.agreesToEndSession(c.mayAsk), c.agreed);
        EXPECT_EQ(view.closeQuestions, c.questions);
    }
}

TEST_F(AppViewTest, PaintHookRunsWhenTheWindowIsPainted) {
    show();
    const int before = view.paints;
    EXPECT_GT(before, 0);
    // repaint() paints at once, without waiting for the event loop, so the count can be read on
    // the next line.
    view.repaint();
    EXPECT_GT(view.paints, before);
}

TEST_F(AppViewTest, MenuItemsRunTheirCommands) {
    std::vector<std::string> ran;
    auto* bar = new MenuBar(&view);
    bar->addCommand("About", [&] { ran.push_back("about"); });
    bar->addDropDown("Setup", {{"Set Date", [&] { ran.push_back("date"); }},
                               {"Reset System", [&] { ran.push_back("reset"); }}});
    // Installing the same bar twice must leave it in place and usable, with its two entries
    // intact.
    view.installMenuBar(bar);
    view.installMenuBar(bar);
    ASSERT_EQ(view.menuBar(), bar);

    const QList<QAction*> entries = bar->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "About");
    EXPECT_EQ(entries[1]->text(), "Setup");
    const QList<QAction*> setup = entries[1]->menu()->actions();
    ASSERT_EQ(setup.size(), 2);
    EXPECT_EQ(setup[1]->text(), "Reset System");
    // The commands are triggered in an order unlike that of the menu, so the recorded list shows
    // that each entry runs its own command.
    entries[0]->trigger();
    setup[1]->trigger();
    setup[0]->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"about", "reset", "date"}));
}

// What a test that goes wrong does; the player must report it and never hang.
void unexpectedAlert() {
    UserPlayer user;
    // No step was scripted for this box, so the player has to close it itself; otherwise the call
    // would not return.
    showAlert(nullptr, "Surprise");
    user.finish();
}

void inputThatNeverCame() {
    UserPlayer user;
    // Nothing opens a text input here, so the step is still waiting when finish() is called and
    // must be reported there.
    user.expectInput("Enter company name (max 25 characters).").pressOk();
    user.finish(50);
}

void wrongBox() {
    UserPlayer user;
    // The script expects one box but another opens. The report must name the box that is really
    // open.
    user.expectBox(" ", "Do you want to quit now?").pressYes();
    showAlert(nullptr, "Configuration not complete. Please select 'Configure'.");
    user.finish();
}

TEST(UserPlayer, ReportsWhatWentDifferentFromTheScript) {
    // The macro passes only if the call records exactly one non-fatal failure containing the given
    // text, so a player that stays silent or reports twice fails here.
    EXPECT_NONFATAL_FAILURE(unexpectedAlert(),
                            "The user did not expect box \"ALERT!\": \"Surprise\"");
    EXPECT_NONFATAL_FAILURE(
        inputThatNeverCame(),
        "text input \"Enter company name (max 25 characters).\", which never appeared");
    EXPECT_NONFATAL_FAILURE(
        wrongBox(),
        "but box \"ALERT!\": \"Configuration not complete. Please select 'Configure'.\" is open");
}

} // namespace
} // namespace zarv
