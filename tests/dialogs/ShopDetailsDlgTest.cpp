// The shop details dialog: every field handed back on OK without blanks around it, the custom
// taxes row by row, wrong numbers refused with the dialog kept open, nothing changed by Cancel.

#include "DialogTestEnv.h"

#include "dialogs/ShopDetailsDlg.h"
#include "platform/Controls.h"
#include "platform/TextArea.h"

#include <QTest>

namespace zarv::test {
namespace {

class ShopDetailsDlgTest : public DialogTestEnv, public ::testing::Test {
protected:
    // Works on the fixture's `shop` and ends the script of `user`, so a test that opens the dialog
    // again needs a player of its own.
    Outcome edit() {
        const Outcome result = ShopDetailsDlg::edit(shop, &parent);
        user.finish();
        return result;
    }
    // Inserts at the cursor and keeps what is there, so clear the field first to replace its text.
    static void typeInto(QWidget* window, const char* area, const QString& text) {
        auto* field = window->findChild<TextArea*>(area);
        ASSERT_NE(field, nullptr) << area;
        field->setFocus();
        // Typed as a keyboard layout with accents would: the characters arrive as text.
        field->insertPlainText(text);
    }
    // Flips the tick rather than setting it, so the outcome depends on the state before the call.
    static void mark(QWidget* window, const char* check) {
        auto* box = window->findChild<CheckBox*>(check);
        ASSERT_NE(box, nullptr) << check;
        box->setChecked(!box->isChecked());
    }

    // Only name and address are filled in; the language is not given and keeps its default.
    ShopDetails shop{"Velmoria Computers", "250 Front Street West", "", "", "", "", "", "", {}};
};

TEST_F(ShopDetailsDlgTest, OkHandsBackWhatWasTyped) {
    user.expectDialog("Shop Details")
        .hasFocus("nameField")
        .field("nameField")
        .hasText("Velmoria Computers")
        .typeOver(QString::fromUtf8("  Boutique Inforoute Lt\u00e9e "))
        .inspect([](QWidget* window) {
            auto* address = window->findChild<TextArea*>("addressField");
            ASSERT_NE(address, nullptr);
            EXPECT_EQ(address->text(), "250 Front Street West");
            address->clear();
            typeInto(window, "addressField", "12 rue Sainte-Catherine");
            // Return makes a second address line instead of pressing OK, which gives the line
            // break checked below.
            QTest::keyClick(address, Qt::Key_Return);
            typeInto(window, "addressField", QString::fromUtf8("Montr\u00e9al QC"));
            typeInto(window, "paymentField", "Interac e-Transfer");
        })
        .field("phoneField")
        .type("(514) 555-0199")
        .field("emailField")
        .type("ventes@inforoute.example")
        .field("gstField")
        .type("123456789RT0001")
        .field("qstField")
        .type("1234567890TQ0001")
        .field("provinceField")
        .type("qc")
        .pressOk();
    EXPECT_EQ(edit(), Outcome::Accepted);
    // Typed with two blanks before and one after; OK removes them.
    EXPECT_EQ(shop.name, "Boutique Inforoute Lt\u00e9e");
    EXPECT_EQ(shop.address, "12 rue Sainte-Catherine\nMontr\u00e9al QC");
    EXPECT_EQ(shop.phone, "(514) 555-0199");
    EXPECT_EQ(shop.email, "ventes@inforoute.example");
    EXPECT_EQ(shop.gstNumber, "123456789RT0001");
    EXPECT_EQ(shop.qstNumber, "1234567890TQ0001");
    // Typed as "qc": province codes come back in capitals, while the word custom stays in small
    // letters in the next test.
    EXPECT_EQ(shop.province, "QC");
    EXPECT_EQ(shop.payment, "Interac e-Transfer");
    // No tax row was touched, and untouched rows give no taxes.
    EXPECT_TRUE(shop.customTaxes.empty());
}

// Row 2 is left empty between two filled ones to show that taxes are gathered without gaps.
TEST_F(ShopDetailsDlgTest, CustomTaxesAreTakenRowByRowAndShownAgain) {
    user.expectDialog("Shop Details")
        .field("provinceField")
        .type("custom")
        .field("tax1Name")
        .type("Island Tax")
        .field("tax1Rate")
        .type("9.5")
        .field("tax1Number")
        .type("IT-42")
        .field("tax3Name")
        .type("Levy")
        .field("tax3Rate")
        .type("1")

        .inspect([](QWidget* window) { mark(window, "tax3Compound"); })
        .pressOk();
    EXPECT_EQ(edit(), Outcome::Accepted);
    EXPECT_EQ(shop.province, "custom");
    ASSERT_EQ(shop.customTaxes.size(), 2u) << "the empty row is no tax";
    // The rate stays the text that was typed, not a number.
    EXPECT_EQ(shop.customTaxes[0], (CustomTax{"Island Tax", "9.5", false, "IT-42"}));
    // From row 3 of the dialog; a tax may come without a number, and that field is then empty.
    EXPECT_EQ(shop.customTaxes[1], (CustomTax{"Levy", "1", true, ""}));

    // Opened again, the dialog shows the taxes as they were taken.
    UserPlayer again;
    // Levy, taken from row 3, now stands in row 2, and its compound tick has moved with it.
    again.expectDialog("Shop Details")
        .field("tax1Name")
        .hasText("Island Tax")
        .field("tax2Name")
        .hasText("Levy")
        .inspect([](QWidget* window) {
            EXPECT_FALSE(window->findChild<CheckBox*>("tax1Compound")->isChecked());
            EXPECT_TRUE(window->findChild<CheckBox*>("tax2Compound")->isChecked());
        })
        .pressCancel();
    // Called directly, because edit() would finish `user` and not `again`.
    EXPECT_EQ(ShopDetailsDlg::edit(shop, &parent), Outcome::Cancelled);
    again.finish();
}

TEST_F(ShopDetailsDlgTest, WrongDetailsAreToldAndTheDialogStays) {
    user.expectDialog("Shop Details")
        .field("gstField")
        .type("12345RT1")
        .field("provinceField")
        .type("QB")
        .pressOk();
    // Both mistakes come in one box, a line for each, so the dealer sees them at once.
    user.expectBox("ALERT!", "The G.S.T./H.S.T. registration number \"12345RT1\" is not nine "
                             "digits, RT and four digits (123456789RT0001).\n\"QB\" is no province "
                             "or territory code (AB, BC, MB, NB, NL, NS, NT, NU, ON, PE, QC, SK, "
                             "YT), nor 1991 or custom.")
        .pressOk();
    // The texts are still those typed before, wrong ones included.
    user.expectDialog("Shop Details")
        .field("gstField")
        .hasText("12345RT1")
        .typeOver("123456789RT0001")
        .field("provinceField")
        .typeOver("NS")
        .pressOk();
    // The refused OK does not end edit(); it returns once, after the corrected one.
    EXPECT_EQ(edit(), Outcome::Accepted);
    EXPECT_EQ(shop.gstNumber, "123456789RT0001");
    EXPECT_EQ(shop.province, "NS");
}

TEST_F(ShopDetailsDlgTest, TheDocumentLanguageIsTickedAndShownAgain) {
    user.expectDialog("Shop Details")
        .inspect([](QWidget* window) {
            // The box must start unticked, as mark() only flips it.
            EXPECT_FALSE(window->findChild<CheckBox*>("frenchField")->isChecked());
            mark(window, "frenchField");
        })
        .pressOk();
    EXPECT_EQ(edit(), Outcome::Accepted);
    EXPECT_EQ(shop.language, "fr");

    UserPlayer again;
    again.expectDialog("Shop Details")
        .inspect([](QWidget* window) {
            EXPECT_TRUE(window->findChild<CheckBox*>("frenchField")->isChecked());
            // Ticked for "fr", so the flip unticks it, and OK stores "en".
            mark(window, "frenchField");
        })
        .pressOk();
    EXPECT_EQ(ShopDetailsDlg::edit(shop, &parent), Outcome::Accepted);
    again.finish();
    EXPECT_EQ(shop.language, "en");

    // A language kept by another program is not turned into English unasked.
    shop.language = "de";
    UserPlayer other;
    other.expectDialog("Shop Details").pressOk();
    other
        .expectBox("ALERT!", "The document language \"de\" is neither en (English) nor fr "
                             "(French).")
        .pressOk();
    // For "de" the box opens unticked, so one flip asks for French and the next OK is taken.
    other.expectDialog("Shop Details")
        .inspect([](QWidget* window) { mark(window, "frenchField"); })
        .pressOk();
    EXPECT_EQ(ShopDetailsDlg::edit(shop, &parent), Outcome::Accepted);
    other.finish();
    EXPECT_EQ(shop.language, "fr");
}

TEST_F(ShopDetailsDlgTest, CancelChangesNothing) {
    // A copy, because edit() works on `shop` itself and would take the old values with it.
    const ShopDetails before = shop;
    user.expectDialog("Shop Details").field("nameField").typeOver("Someone Else").pressCancel();
    EXPECT_EQ(edit(), Outcome::Cancelled);
    EXPECT_EQ(shop, before);
}

} // namespace
} // namespace zarv::test
