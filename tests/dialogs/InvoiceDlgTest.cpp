// The invoice dialog: the number shown and never edited, the fields handed back on OK, the
// customer and a real date required, nothing changed by Cancel.

#include "DialogTestEnv.h"

#include "dialogs/InvoiceDlg.h"
#include "platform/TextArea.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDate>
#include <QLineEdit>
#include <QTest>

namespace zarv::test {
namespace {

// The tests share one pattern: queue the user's steps on user, run the dialog through ask(), then
// look at what it left in details. GoogleTest builds a new fixture for each test, so every test
// starts from the same invoice and edits made in one do not reach the next.
class InvoiceDlgTest : public DialogTestEnv, public ::testing::Test {
protected:
    // The steps must be queued before this call, because the dialog is answered while
    // InvoiceDlg::ask runs. The outcome is kept so that finish() can run before it is returned.
    Outcome ask() {
        const Outcome result = InvoiceDlg::ask(details, &parent);
        user.finish();
        return result;
    }
    // Types at the cursor without clearing, so successive calls build up the address. A failed
    // ASSERT leaves only this helper, and the calling step goes on.
    static void typeAddress(QWidget* window, const QString& text) {
        auto* area = window->findChild<TextArea*>("addressField");
        ASSERT_NE(area, nullptr);
        area->setFocus();
        QTest::keyClicks(area, text);
    }

    // The address starts empty, so the text expected after OK is exactly what the test typed.
    InvoiceDetails details{123, "2026-12-22", "SMITH", "", "Net 30"};
};

TEST_F(InvoiceDlgTest, OkHandsBackWhatWasTypedAndShowsTheNumberOnly) {
    user.expectDialog("Invoice")
        .inspect([](QWidget* window) {
            // The index counts every control from zero in creation order, fields too:
            // customerField is 0, the heading 1, the number's caption 2 and the number itself 3.
            // Number 123 is shown padded to six digits.
            EXPECT_EQ(labelAt(window, 3), "000123");
            // The three are date, customer and terms; the address is a TextArea and is not
            // counted.
            EXPECT_EQ(window->findChildren<QLineEdit*>().size(), 3) << "the number is no field";
        })
        .hasFocus("customerField")
        .field("dateField")
        .hasText("2026-12-22")
        .typeOver("2026-12-24")
        .field("customerField")
        .hasText("SMITH")
        .typeOver(QString::fromUtf8("  John M\u00fcller "))
        .inspect([](QWidget* window) {
            typeAddress(window, "1 Main Street");
            // Return must start a new line here and not press OK, or the second address line could
            // not be typed.
            QTest::keyClick(window->findChild<TextArea*>("addressField"), Qt::Key_Return);
            typeAddress(window, "Springfield");
            QTest::keyClick(window->findChild<TextArea*>("addressField"), Qt::Key_Return);
        })
        .field("termsField")
        .hasText("Net 30")
        .typeOver("Net 15")
        .pressOk();
    EXPECT_EQ(ask(), Outcome::Accepted);
    EXPECT_EQ(details.number, 123);
    EXPECT_EQ(details.date, "2026-12-24");
    // The spaces typed around the name are gone, while the one inside it stays.
    EXPECT_EQ(details.customer, "John M\u00fcller");
    // The Return after Springfield leaves no line break at the end; only the one between the two
    // lines is kept.
    EXPECT_EQ(details.address, "1 Main Street\nSpringfield");
    EXPECT_EQ(details.terms, "Net 15");
}

TEST_F(InvoiceDlgTest, CancelChangesNothing) {
    user.expectDialog("Invoice").field("customerField").typeOver("Jones").pressCancel();
    EXPECT_EQ(ask(), Outcome::Cancelled);
    EXPECT_EQ(details.customer, "SMITH");
    EXPECT_EQ(details.terms, "Net 30");
}

// A single ask() call covers all three rounds. After each alert the dialog is expected again with
// the focus on the field at fault, and earlier entries survive: Jones, typed in the second round,
// is still there when the third corrects only the date.
TEST_F(InvoiceDlgTest, CustomerAndARealDateAreRequired) {
    // Three spaces count as no name.
    user.expectDialog("Invoice").field("customerField").typeOver("   ").pressOk();
    user.expectBox("ALERT!", "Please enter the customer's name.").pressOk();
    user.expectDialog("Invoice")
        .hasFocus("customerField")
        .field("customerField")
        .typeOver("Jones")
        .field("dateField")
        .typeOver("2026-02-30")
        .pressOk();
    // The alert quotes the current day as its example, so the expected text is built at run time.
    user.expectBox("ALERT!", "Please enter the invoice date as YYYY-MM-DD, for example " +
                                 QDate::currentDate().toString(Qt::ISODate).toStdString() + ".")
        .pressOk();
    user.expectDialog("Invoice")
        .hasFocus("dateField")
        .field("dateField")
        .typeOver("2026-02-28")
        .pressOk();
    EXPECT_EQ(ask(), Outcome::Accepted);
    EXPECT_EQ(details.customer, "Jones");
    EXPECT_EQ(details.date, "2026-02-28");
}

// A screen reader reads every field of the invoice by the label beside it, the address too.
TEST_F(InvoiceDlgTest, EveryFieldIsNamedForScreenReaders) {
    // A control without an accessible interface yields an empty name, which fails the checks below
    // instead of dereferencing null.
    const auto spoken = [](QWidget* control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    user.expectDialog("Invoice")
        .inspect([&](QWidget* window) {
            const std::pair<const char*, const char*> fields[] = {
                {"dateField", "Invoice date"},
                {"customerField", "Customer name"},
                {"addressField", "Billing address"},
                {"termsField", "Payment terms"},
            };
            for (const auto& [name, label] : fields) {
                SCOPED_TRACE(name);
                auto* field = window->findChild<QWidget*>(name);
                ASSERT_NE(field, nullptr);
                // The spoken name is the label's text without its colon: "Invoice date:" on the
                // form is read as "Invoice date".
                EXPECT_EQ(spoken(field), label);
            }
            // These sweeps take in every line edit and button, so one added later without a name
            // fails even if the table above is not extended.
            for (auto* line : window->findChildren<QLineEdit*>())
                EXPECT_FALSE(spoken(line).isEmpty()) << line->objectName().toStdString();
            for (auto* button : window->findChildren<QAbstractButton*>())
                EXPECT_FALSE(spoken(button).isEmpty()) << button->text().toStdString();
        })
        .pressCancel();
    EXPECT_EQ(ask(), Outcome::Cancelled);
}

} // namespace
} // namespace zarv::test
