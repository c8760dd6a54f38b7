// The motherboard's type is asked for before its dialog opens and only shown there.

#include "DialogTestEnv.h"
#include "Snapshot.h"

#include "dialogs/CatalogueLink.h"
#include "dialogs/MotherBoardDlg.h"
#include "model/MotherBoard.h"
#include "support/QtPrint.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

namespace zarv::test {
namespace {

/// Index of the type label in the dialog's creation order.
constexpr std::size_t kTypeLabel = 1;

// Each test queues its answers on `user` first and only then calls edit(), which stays inside its
// prompt and dialog until those answers have closed them.
class MotherBoardDlgTest : public DialogTestEnv, public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each test, so a type stored by one never reaches the
    // next. After initialize() the type is "80386-25 CPU", which later tests expect to find.
    MotherBoardDlgTest() { board.initialize(); }
    MotherBoard board;
};

TEST_F(MotherBoardDlgTest, PromptOffersTheWholeTypeSelectedOverTheMiddleOfTheDialog) {
    // The 120 characters hold a tab, line breaks, a zero byte and bytes outside ASCII, so the
    // prompt must offer them back without cutting or changing any.
    const std::string type = longText('T', 120);
    board.setType(type);
    user.expectInput(kTypePrompt)
        .hasText(type)
        .hasAllSelected()
        .inspect([](QWidget* prompt) {
            // Owned by the dialog and asked before the dialog itself is shown.
            ASSERT_NE(dynamic_cast<MotherBoardDlg*>(prompt->parentWidget()), nullptr);
            EXPECT_FALSE(prompt->parentWidget()->isVisible());
            const QRect dialog = prompt->parentWidget()->frameGeometry();
            // A dialog 400 wide and 200 high puts the prompt's corner 100 to the right of and 50
            // below its own.
            EXPECT_EQ(prompt->frameGeometry().topLeft(),
                      dialog.topLeft() + QPoint(dialog.width() / 4, dialog.height() / 4));
            // The box may grow past 0.6 x 0.35 of the dialog to keep its buttons whole.
            const QSize size = prompt->frameGeometry().size();
            EXPECT_GE(size.width(), int(dialog.width() * 0.6));
            EXPECT_GE(size.height(), int(dialog.height() * 0.35));
        })
        .pressOk();
    // The label breaks its line at a carriage return, as labels do; the type itself keeps it.
    std::string shown = type;
    std::ranges::replace(shown, '\r', '\n');
    // The lambda refers to `shown`, which must live until edit() below has returned, since the
    // steps run inside that call.
    user.expectDialog()
        .inspect([&](QWidget* w) { EXPECT_EQ(labelAt(w, kTypeLabel), shown); })
        .pressCancel();
    EXPECT_EQ(MotherBoardDlg::edit(board, &parent), Outcome::Cancelled);
    user.finish();
}

// A type longer than the dialog is wide stays whole: cut at the dialog's edge, it shows whole as
// the label's tooltip.
TEST_F(MotherBoardDlgTest, LongTypeIsShownWholeAsTheLabelsTooltip) {
    const std::string longType = "80486DX2-66 CPU with 256KB write-back cache and VESA local bus";
    const std::string types[] = {longType, "80386-25 CPU"};
    for (const std::string& type : types) {
        const bool tooLong = type == longType;
        user.expectInput(kTypePrompt).typeOver(type).pressOk();
        // The lambda copies both values: it runs only after this loop has ended, when `tooLong` no
        // longer exists.
        user.expectDialog()
            .inspect([type, tooLong](QWidget* w) {
                auto* label = qobject_cast<TextBox*>(controlsOf(w).at(kTypeLabel));
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->value(), type);
                const QRect area(QPoint(0, 0), label->parentWidget()->size());
                EXPECT_TRUE(area.contains(label->geometry())) << "within the dialog";
                EXPECT_EQ(label->toolTip().toStdString(), tooLong ? type : std::string());
                if (tooLong) {
                    // Confirms that the text truly is wider than its label with the font in use;
                    // otherwise the tooltip check would show nothing about cut text.
                    EXPECT_GT(label->fontMetrics().horizontalAdvance(label->text()),
                              label->width());
                }
            })
            .pressCancel();
    }
    // Each call plays one prompt and one dialog from the queue. Cancel stores nothing, so the
    // second call starts from the same board as the first.
    for (std::size_t i = 0; i < std::size(types); ++i)
        EXPECT_EQ(MotherBoardDlg::edit(board, &parent), Outcome::Cancelled);
    user.finish();
}

struct PromptCase {
    const char* name;
    std::optional<std::string> typed; ///< typed over the offered type and OK; none: Cancel
    bool okInDialog;
    // What the dialog shows and what the board holds afterwards differ in one case: a type typed
    // and then cancelled in the dialog shows the 80486 but keeps the 80386.
    std::string shownType;
    std::string storedType;
};

void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.name;
}

class TypePromptTest : public MotherBoardDlgTest,
                       public ::testing::WithParamInterface<PromptCase> {};

TEST_P(TypePromptTest, TypeComesFromThePromptAndOnlyOkStoresIt) {
    const PromptCase& c = GetParam();
    const Snapshot before = snapshot(board);
    // An empty text has no keys to type, so the offered type, selected as a whole, is removed with
    // Delete.
    if (c.typed && c.typed->empty())
        user.expectInput(kTypePrompt).hasAllSelected().pressKey(Qt::Key_Delete).pressOk();
    else if (c.typed)
        user.expectInput(kTypePrompt).typeOver(*c.typed).pressOk();
    else
        user.expectInput(kTypePrompt).pressCancel();
    user.expectDialog("LandMarkSpeed:")
        .inspect([&c](QWidget* w) { EXPECT_EQ(labelAt(w, kTypeLabel), c.shownType); })
        .press(c.okInDialog ? "OK" : "Cancel");
    EXPECT_EQ(MotherBoardDlg::edit(board, &parent),
              c.okInDialog ? Outcome::Accepted : Outcome::Cancelled);
    user.finish();
    // With a stored type of "80386-25 CPU" the change equals the old value, so the whole board
    // must be as it was.
    EXPECT_EQ(snapshot(board), changed(before, {{"type", c.storedType}}));
}

// The last argument makes each case's name part of its test's name, so the names must be unique
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(MotherBoardDlg, TypePromptTest,
                         ::testing::Values(PromptCase{"TypedThenOk", "80486DX-33 CPU", true,
                                                      "80486DX-33 CPU", "80486DX-33 CPU"},
                                           PromptCase{"TypedThenCancel", "80486DX-33 CPU", false,
                                                      "80486DX-33 CPU", "80386-25 CPU"},
                                           PromptCase{"PromptCancelledThenOk", std::nullopt, true,
                                                      "80386-25 CPU", "80386-25 CPU"},
                                           PromptCase{"PromptCancelledThenCancel", std::nullopt,
                                                      false, "80386-25 CPU", "80386-25 CPU"},
                                           PromptCase{"EmptiedThenOk", "", true, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A shop's catalogue offered to the dialog, and what "Keep in catalogue" kept.
class MotherBoardCatalogueTest : public MotherBoardDlgTest {
protected:
    // Prices are in cents: 45'950 appears in the dialog as 459.50. The fields carry neither BIOS
    // nor landmark speed, which lets a test see that the board's own values stay there.
    static CatalogueEntry board486(std::string name) {
        CatalogueEntry e;
        e.kind = PartKind::MotherBoard;
        e.name = std::move(name);
        e.manufacturer = "Micronics";
        e.price = 45'950;
        e.cost = 30'000;
        e.fields = {{"clock_speed", "66MHz"}, {"ram", "8MB"}, {"math_sockets", "0"}};
        return e;
    }
    // Members are built in the order written: `link` takes `entries` and its callback fills
    // `kept`, so both come before it.
    std::vector<CatalogueEntry> entries = {board486("80486DX2-66 CPU"), board486("80486SX-25 CPU")};
    std::vector<CatalogueEntry> kept;
    CatalogueLink link{entries, [this](const CatalogueEntry& e) -> Done {
                           kept.push_back(e);
                           return {};
                       }};
    // Standing last, it is destroyed first, while the link it was given still exists.
    ScopedCatalogueLink scoped{link};

    /// Types `typed` in the prompt and chooses the first entry its completion offers.
    static void choose(QWidget* prompt, const char* typed) {
        auto* field = prompt->findChild<QLineEdit*>("inputField");
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->completer(), nullptr);
        field->selectAll();
        // Real key strokes are needed: a QLineEdit offers completions for typed text, not for text
        // set by setText().
        QTest::keyClicks(field, typed);
        QAbstractItemView* popup = field->completer()->popup();
        ASSERT_TRUE(popup->isVisible());
        // Of the two entries only the DX2 matches these characters; callers pass "80486d" and
        // "80486D", so case does not count.
        EXPECT_EQ(field->completer()->completionCount(), 1);
        // No entry is current when the list opens; Down moves to the first and Return takes it.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_EQ(field->text(), "80486DX2-66 CPU");
    }
};

TEST_F(MotherBoardCatalogueTest, TheTypeCompletesAndTheEntryFillsTheFieldsStillEditable) {
    user.expectInput(kTypePrompt).inspect([](QWidget* p) { choose(p, "80486d"); }).pressOk();
    user.expectDialog("80486DX2-66 CPU")
        .field("manufacturerField")
        .hasText("Micronics")
        .field("clockSpeedField")
        .hasText("66MHz")
        .field("ramField")
        .hasText("8MB")
        .field("mathSocketsField")
        .hasText("0")
        .field("priceField")
        .hasText("459.50")
        .typeOver("449.00")
        .field("biosField")
        .hasText("AMI 256KB")
        .isChecked("Keep in catalogue", false)
        .click("Keep in catalogue")
        .pressOk();
    ASSERT_EQ(MotherBoardDlg::edit(board, &parent), Outcome::Accepted);
    user.finish();
    EXPECT_EQ(board.type(), "80486DX2-66 CPU");
    EXPECT_EQ(board.manufacturer(), "Micronics");
    EXPECT_EQ(board.clockSpeed(), "66MHz");
    EXPECT_EQ(board.mathSockets(), 0);
    EXPECT_EQ(board.exactPrice(), 449.0);
    EXPECT_EQ(board.landmarkSpeed(), "33MHz") << "a field the entry lacks keeps the board's";
    // The entry is kept as the dealer changed it, with the shop's cost.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "80486DX2-66 CPU");
    EXPECT_EQ(kept[0].price, 44'900);
    EXPECT_EQ(kept[0].cost, 30'000);
    EXPECT_TRUE(link.keepMarked);
}

// A choice the dealer then typed over in the prompt is no longer the board's entry.
TEST_F(MotherBoardCatalogueTest, ATypeChangedAfterTheChoiceFillsNothing) {
    // The added text turns the name into "80486DX2-66 CPU OC", which no entry has, so the name at
    // OK decides and not the earlier choice.
    user.expectInput(kTypePrompt)
        .inspect([](QWidget* p) { choose(p, "80486D"); })
        .type(" OC")
        .pressOk();
    // The manufacturer and clock speed are the ones initialize() gave the board, not the entry's
    // Micronics and 66MHz.
    user.expectDialog("80486DX2-66 CPU OC")
        .field("manufacturerField")
        .hasText("Any Computer, Inc.")
        .field("clockSpeedField")
        .hasText("25MHz")
        .pressCancel();
    EXPECT_EQ(MotherBoardDlg::edit(board, &parent), Outcome::Cancelled);
    user.finish();
    EXPECT_EQ(board.type(), "80386-25 CPU");
    EXPECT_TRUE(kept.empty());
}

} // namespace
} // namespace zarv::test
