// The extra fields of the other-parts dialog: labels and values from the part's
// attribute list, handed back as two separate values, ignored without a list.

#include "DialogTestEnv.h"
#include "Snapshot.h"

#include "dialogs/OtherPartsDlg.h"
#include "model/PartsWithExtras.h"

#include <optional>

namespace zarv::test {
namespace {

// Where the extra fields' labels stand in the creation order.
constexpr std::size_t kLabel1 = 9, kLabel2 = 11;

class OtherPartsDlgTest : public DialogTestEnv, public ::testing::Test {
protected:
    // Call it after queuing the steps: the dialog runs to its end inside, and finish() closes the
    // script before the test looks at the part.
    Outcome edit(OtherParts& part, const std::optional<std::vector<std::string>>& attributes) {
        const Outcome result = OtherPartsDlg::edit(part, "Parts Dialog", attributes, &parent);
        user.finish();
        return result;
    }
};

// `before` and `after` differ in each case, so a flag left alone fails the test.
struct SoftTouchCase {
    const char* typed;
    std::int16_t before, after;
};

// The quotes make the trailing blank of "TRUE " and the empty text visible in a failure.
void PrintTo(const SoftTouchCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class SoftTouchTest : public OtherPartsDlgTest,
                      public ::testing::WithParamInterface<SoftTouchCase> {};

TEST_P(SoftTouchTest, YesOrNoInAnyCaseSetsTheFlagAndTheSecondValueIsIgnored) {
    KeyBoard keyboard;
    keyboard.initialize();
    // Set before the snapshot and before attributes() is read, so both start from the case's flag.
    keyboard.setSoftTouch(GetParam().before);
    const Snapshot before = snapshot(keyboard);
    // Kept as a reference because the branches below go on with this same step, not with a new
    // one.
    UserPlayer::Step& step = user.expectDialog("Parts Dialog").field("attributeValue1");
    // The first character is zero for an empty text. That case types an x and takes it back, which
    // leaves the field empty where the old value stood.
    if (*GetParam().typed)
        step.typeOver(GetParam().typed);
    else
        step.typeOver("x").pressKey(Qt::Key_Backspace);
    // Should this text ever reach the flag, the cases that end at 0 would end at 1.
    step.field("attributeValue2").type("TRUE").pressOk();
    EXPECT_EQ(edit(keyboard, keyboard.attributes()), Outcome::Accepted);
    EXPECT_EQ(snapshot(keyboard),
              changed(before, {{"softTouch", std::to_string(GetParam().after)}}));
}

// Case and a trailing blank make no difference, and an empty text counts as no.
INSTANTIATE_TEST_SUITE_P(OtherPartsDlg, SoftTouchTest,
                         ::testing::Values(SoftTouchCase{"TRUE", 0, 1}, SoftTouchCase{"true", 0, 1},
                                           SoftTouchCase{"yes", 0, 1}, SoftTouchCase{"TRUE ", 0, 1},
                                           SoftTouchCase{"No", 1, 0}, SoftTouchCase{"false", 1, 0},
                                           SoftTouchCase{"", 1, 0}));

// Equal texts must still reach both fields as two values; neither is dropped as a repeat of the
// other.
TEST_F(OtherPartsDlgTest, MouseTakesTheSameTextInBothValues) {
    Mouse mouse;
    mouse.initialize();
    const Snapshot before = snapshot(mouse);
    user.expectDialog("Parts Dialog")
        .inspect([](QWidget* w) {
            // Labels and values alternate in the list, so the mouse's two pairs fill both halves
            // of the extra fields.
            EXPECT_EQ(labelAt(w, kLabel1), "Resolution:");
            EXPECT_EQ(labelAt(w, kLabel2), "Speed:");
        })
        .field("attributeValue1")
        .hasText("400 dpi")
        .typeOver("Optical")
        .field("attributeValue2")
        .hasText("Adjustable")
        .typeOver("Optical")
        .pressOk();
    EXPECT_EQ(edit(mouse, mouse.attributes()), Outcome::Accepted);
    EXPECT_EQ(snapshot(mouse), changed(before, {{"resolution", "Optical"}, {"speed", "Optical"}}));
}

TEST_F(OtherPartsDlgTest, WithoutAnAttributeListTheExtraFieldsTakeNoTyping) {
    // A mouse would take the values if they were handed over.
    Mouse mouse;
    mouse.initialize();
    const Snapshot before = snapshot(mouse);
    user.expectDialog("Parts Dialog")
        .inspect([](QWidget* w) {
            EXPECT_EQ(labelAt(w, kLabel1), "");
            EXPECT_EQ(labelAt(w, kLabel2), "");
        })
        .field("attributeValue1")
        .type("Optical")
        .hasText("")
        .field("attributeValue2")
        .type("Fast")
        .hasText("")
        .pressOk();
    // Typing into a field without a label leaves it empty, and OK still succeeds with nothing to
    // hand over.
    EXPECT_EQ(edit(mouse, std::nullopt), Outcome::Accepted);
    EXPECT_EQ(snapshot(mouse), before);
}

struct ListCase {
    const char* name;
    // Read in turn as label, value, label, value; a shorter list leaves the rest empty.
    std::vector<std::string> attributes;
    std::string label1, value1, label2, value2;
    bool typable1, typable2; ///< a field takes typing only under a label
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class AttributeListTest : public OtherPartsDlgTest,
                          public ::testing::WithParamInterface<ListCase> {};

TEST_P(AttributeListTest, EntriesFillLabelValueLabelValueAndMissingOnesStayEmpty) {
    const ListCase& c = GetParam();
    // A plain part without extra fields of its own: the labels and values shown here come from the
    // case's list alone.
    OtherParts part;
    part.initialize();
    user.expectDialog("Parts Dialog")
        .inspect([&c](QWidget* w) {
            EXPECT_EQ(labelAt(w, kLabel1), c.label1);
            EXPECT_EQ(labelAt(w, kLabel2), c.label2);
            // The label alone decides this: "SecondLabelWithoutValue" has no second value, yet its
            // second field is enabled.
            EXPECT_EQ(w->findChild<EditLine*>("attributeValue1")->isEnabled(), c.typable1);
            EXPECT_EQ(w->findChild<EditLine*>("attributeValue2")->isEnabled(), c.typable2);
        })
        .field("attributeValue1")
        .hasText(c.value1)
        .field("attributeValue2")
        .hasText(c.value2)
        .pressCancel();
    EXPECT_EQ(edit(part, c.attributes), Outcome::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(
    OtherPartsDlg, AttributeListTest,
    ::testing::Values(
        ListCase{"Empty", {}, "", "", "", "", false, false},
        ListCase{"LabelOnly", {"Soft Touch:"}, "Soft Touch:", "", "", "", true, false},
        ListCase{"OnePair", {"Soft Touch:", "FALSE"}, "Soft Touch:", "FALSE", "", "", true, false},
        ListCase{"SecondLabelWithoutValue",
                 {"Speed:", "2400-BPS", "Internal:"},
                 "Speed:",
                 "2400-BPS",
                 "Internal:",
                 "",
                 true,
                 true},
        ListCase{"TwoPairs",
                 {"Prn Head:", "9-PIN", "Speed:", "192/38 CPS"},
                 "Prn Head:",
                 "9-PIN",
                 "Speed:",
                 "192/38 CPS",
                 true,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zarv::test
