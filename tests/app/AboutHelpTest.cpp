/*
 * Plays the About command from the box to the contact text behind it and checks what is on screen
 * at each stage. A test first queues the user's steps on a scripted player, then calls showAbout,
 * which has to return with both the box and the wait for Enter over. What shows in between is
 * checked by callbacks hung on the queued steps, and expectContactEnded looks at the view
 * afterwards. Both tests share contactShown and expectContactEnded, so the wording and layout of
 * the contact text stand in one place.
 */
#include "ViewTest.h"

#include "app/AboutBox.h"
#include "model/Contact.h"
#include "platform/HelpWindow.h"
#include "platform/Metrics.h"

#include <QTest>

#include <functional>

namespace zarv::test {
namespace {

constexpr std::string_view kContactMessage =
    "\n To be implemented according to dealer specification.\n Hit Enter to continue ... ";

class AboutHelpTest : public ViewTest {
protected:
    /// The contact text is shown with its six lines at their places while the wait runs.
    std::function<void(QWidget*)> contactShown() {
        return [this](QWidget*) {
            // Read when the step runs, not when it is queued. With a line height of 16 the six
            // lines sit at 4, 24, 44, 60, 76 and 92: two wider steps of 20, then plain line steps.
            const int L = view->lineHeight();
            const std::vector<ChildWindow::Line> expected = {
                {{6, 4}, "For suggestions & ordering information, please contact:"},
                {{10, L + 8}, "Velmoria"},
                {{10, 2 * L + 12},
                 QString::fromUtf8(contact::street.data(), contact::street.size())},
                {{10, 3 * L + 12},
                 QString::fromUtf8(contact::cityProvince.data(), contact::cityProvince.size())},
                {{10, 4 * L + 12},
                 QString::fromUtf8(contact::countryPostalCode.data(),
                                   contact::countryPostalCode.size())},
                {{10, 5 * L + 12},
                 QString::fromUtf8(contact::telephone.data(), contact::telephone.size())},
            };
            EXPECT_EQ(view->displayWindow()->lines(), expected);
            EXPECT_EQ(view->messageText(), kContactMessage);
        };
    }
    void expectContactEnded() {
        EXPECT_TRUE(view->displayWindow()->lines().empty());
        EXPECT_EQ(view->messageText(), ZARVView::kHint);
    }
};

TEST_F(AboutHelpTest, AboutBoxClosesEveryWayThenShowsTheContactText) {
    const std::pair<const char*, std::function<void(UserPlayer::Step&)>> closings[] = {
        {"OK", [](UserPlayer::Step& step) { step.press("OK"); }},
        {"Enter", [](UserPlayer::Step& step) { step.pressEnter(); }},
        {"close command", [](UserPlayer::Step& step) { step.close(); }},
    };
    for (const auto& [how, closeIt] : closings) {
        SCOPED_TRACE(how);
        auto& user = script();
        auto& box = user.expectDialog().inspect([this](QWidget* window) {
            // An ASSERT in this callback leaves only the callback, so the test goes on to the
            // closing step; the null check keeps the lines below from using a dialog of another
            // type.
            auto* about = qobject_cast<AboutBox*>(window);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->aboutText->value(), "\nQuorvane [ZARV]\n\nVersion 1.0\n\n" +
                                                     std::string(contact::aboutLine) +
                                                     "\nVelmoria");
            // Masked, so that a vertical flag beside the horizontal one does not matter.
            EXPECT_EQ(about->aboutText->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
            // The frame is centred with the box: x and y are not moved by it afterwards.
            const QSize frame = dialogFrame();
            const DialogUnits& units = about->units();
            const QSize outer(units.x(155) + 2 * frame.width(),
                              12 * displayFontMetrics().height + 2 * frame.height());
            const QRect parent = view->frameGeometry();
            // An odd pixel goes to the right and down: a difference of 301 gives 150 + 1 = 151,
            // where plain halving would give 150.
            const int dx = parent.width() - outer.width(), dy = parent.height() - outer.height();
            EXPECT_EQ(about->frameGeometry(),
                      QRect(QPoint(parent.left() + dx / 2 + dx % 2, parent.top() + dy / 2 + dy % 2),
                            outer));
            EXPECT_EQ(about->aboutText->geometry(), units.rect(0, 3, 153, 68));
            EXPECT_EQ(about->okButton->geometry(), units.rect(59, 74, 34, 15));
            EXPECT_EQ(about->okButton->text(), "OK");
            EXPECT_TRUE(about->okButton->isDefault());
            EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint) << "no caption";
        });
        closeIt(box);
        user.expectWaitForEnter().inspect(contactShown()).pressEnter();
        view->help().showAbout();
        expectContactEnded();
    }
}

TEST_F(AboutHelpTest, TheContactTextWaitsForEnterOrALeftClickAndSwallowsF1) {
    auto& clicked = script();
    clicked.expectDialog().pressOk();
    clicked.expectWaitForEnter().inspect(contactShown()).clickLeft();
    view->help().showAbout();
    clicked.finish();
    expectContactEnded();

    // F1 during the wait is swallowed: one wait, ended by Enter, and no manual.
    auto& user = script();
    user.expectDialog().pressOk();
    user.expectWaitForEnter()
        .inspect(contactShown())
        .pressKey(Qt::Key_F1)
        .inspect(contactShown())
        .pressEnter();
    view->help().showAbout();
    user.finish();
    expectContactEnded();
    // findChild searches the whole tree below the view, so a manual opened at any depth there
    // would be found.
    EXPECT_EQ(view->findChild<HelpWindow*>(), nullptr);
}

} // namespace
} // namespace zarv::test
