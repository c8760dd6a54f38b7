// The part list dialog: what is read is shown while the list is pasted, unread lines are shown
// with their reasons and need the dealer's yes, and a list with no part is refused.

#include "DialogTestEnv.h"

#include "dialogs/PasteListDlg.h"
#include "platform/TextArea.h"

namespace zarv::test {
namespace {

// Two lines name a part with a price, 189.99 + 129.99 = 319.98. The memory line has no price and
// stays unread; the total is neither a part nor an unread line.
constexpr const char* kList = "CPU: Ryzen 5 7600 ($189.99 @ Amazon)\n"
                              "Memory: 32 GB (see shop)\n"
                              "Case: Fractal North ($129.99)\n"
                              "Total: $319.98\n";

class PasteListDlgTest : public DialogTestEnv, public ::testing::Test {
protected:
    Outcome ask() {
        const Outcome result = PasteListDlg::ask(reading, &parent);
        user.finish();
        return result;
    }
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return a pointer.
    static TextArea* area(QWidget* window, const char* name) {
        auto* found = window->findChild<TextArea*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void paste(QWidget* window, const QString& text) {
        area(window, "listField")->setText(text);
    }

    // Filled by ask(); each test starts with it empty, so what it holds later came from the
    // dialog.
    PartListReading reading;
};

TEST_F(PasteListDlgTest, ShowsWhatIsReadAndAsksBeforeLeavingLinesOut) {
    user.expectDialog("Paste Part List")
        .hasFocus("listField")
        .inspect([](QWidget* window) {
            paste(window, kList);
            // Checked before OK is pressed, so the text must be read as soon as it changes.
            EXPECT_EQ(labelAt(window, 2), "2 parts read, together 319.98.");
            EXPECT_EQ(area(window, "unreadField")->text(),
                      "Line 2 (no price): Memory: 32 GB (see shop)");
        })
        .pressOk();
    user.expectBox(" ", "1 line was not read; they are listed in the dialog. Make the "
                        "configuration of the 2 parts read?")
        .pressNo();
    // Nothing is pasted again, yet the same question follows: No went back to the dialog with the
    // list still in it.
    user.expectDialog("Paste Part List").pressOk();
    user.expectBox(" ", "1 line was not read; they are listed in the dialog. Make the "
                        "configuration of the 2 parts read?")
        .pressYes();
    ASSERT_EQ(ask(), Outcome::Accepted);
    ASSERT_EQ(reading.parts.size(), 2u);
    // $129.99 in cents. The unread line before it leaves no gap, so the case is the second part.
    EXPECT_EQ(reading.parts[1].price, 12999);
    ASSERT_EQ(reading.unread.size(), 1u);
}

TEST_F(PasteListDlgTest, AListWithNoPartIsRefusedAndCancelTakesNothing) {
    user.expectDialog("Paste Part List")
        .inspect([](QWidget* window) { paste(window, "Hello,\nplease quote these.\n"); })
        .pressOk();
    // With no part at all there is nothing to ask about, so a refusal replaces the yes-or-no
    // question.
    user.expectBox("ALERT!", "The list names no part with a price.").pressOk();
    user.expectDialog("Paste Part List").pressCancel();
    EXPECT_EQ(ask(), Outcome::Cancelled);
    EXPECT_TRUE(reading.parts.empty());
    EXPECT_TRUE(reading.unread.empty());
}

TEST_F(PasteListDlgTest, EnterStartsANewLineOfTheList) {
    user.expectDialog("Paste Part List")
        .pressEnter()
        .inspect([](QWidget* window) {
            // The list has the focus, and Enter goes into it instead of pressing the dialog's
            // default button.
            EXPECT_EQ(area(window, "listField")->text(), "\n");
            paste(window, "Mouse: M ($5.00)");
        })
        .pressOk();
    EXPECT_EQ(ask(), Outcome::Accepted);
    ASSERT_EQ(reading.parts.size(), 1u);
}

} // namespace
} // namespace zarv::test
