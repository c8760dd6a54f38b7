// Tab walks each form dialog's fields as they stand on the form, whatever order they were made
// in, from the field that has the focus when it opens, and wraps.

#include "DialogTestEnv.h"

#include "dialogs/InvoiceDlg.h"
#include "dialogs/PasteListDlg.h"
#include "dialogs/ShopDetailsDlg.h"

#include <QAbstractButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace zarv::test {
namespace {

// Each row scripts one form dialog, opens it and compares the Tab walk with a written list. The
// test queues the user's steps under the title first, because the dialog is answered while open
// runs. Each control is reduced to a name by nameOf, so a walk is a plain list of strings that can
// be compared and printed.
struct TabCase {
    const char* name;
    const char* title;
    /// The controls Tab visits from the one focused on opening: object names, a button's text.
    std::vector<std::string> order;
    std::function<Outcome(QWidget* parent)> open;
};

// GoogleTest picks this overload up by argument-dependent lookup when it prints a parameter, and
// would otherwise dump the struct's raw bytes.
void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.name;
}

// The first name in a row is the field focused on opening, which need not be the top one.
// InvoiceDlg opens on customerField, so dateField, standing above it, comes last, just before the
// wrap.
std::vector<TabCase> cases() {
    return {
        {"InvoiceDlg",
         "Invoice",
         {"customerField", "addressField", "termsField", "Cancel", "OK", "dateField"},
         [](QWidget* parent) {
             InvoiceDetails details{7, "2026-12-22", "SMITH", "", ""};
             return InvoiceDlg::ask(details, parent);
         }},
        {"PasteListDlg",
         "Paste Part List",
         {"listField", "unreadField", "Cancel", "OK"},
         [](QWidget* parent) {
             PartListReading reading;
             return PasteListDlg::ask(reading, parent);
         }},
        {"ShopDetailsDlg",
         "Shop Details",
         {"nameField",
          "addressField",
          "phoneField",
          "emailField",
          "gstField",
          "qstField",
          "provinceField",
          "paymentField",
          "tax1Name",
          "tax1Rate",
          "tax1Compound",
          "tax1Number",
          "tax2Name",
          "tax2Rate",
          "tax2Compound",
          "tax2Number",
          "tax3Name",
          "tax3Rate",
          "tax3Compound",
          "tax3Number",
          "frenchField",
          "Cancel",
          "OK"},
         [](QWidget* parent) {
             ShopDetails shop;
             return ShopDetailsDlg::edit(shop, parent);
         }},
    };
}

// An object name wins over a button's text, so naming a button in its dialog changes what its row
// must list. A missing focus or an unnamed control still gives a string, which shows up in the
// failed comparison.
std::string nameOf(QWidget* control) {
    if (!control)
        return "(none)";
    if (!control->objectName().isEmpty())
        return control->objectName().toStdString();
    auto* button = qobject_cast<QAbstractButton*>(control);
    return button ? button->text().toStdString() : "(unnamed)";
}

class FormTabOrderTest : public DialogTestEnv, public ::testing::TestWithParam<TabCase> {};

TEST_P(FormTabOrderTest, TabFollowsTheFormAndWraps) {
    const TabCase& c = GetParam();
    user.expectDialog(c.title)
        .inspect([&c](QWidget* window) {
            // The opening focus is recorded before the first Tab, so visited ends up one longer
            // than order.
            std::vector<std::string> visited{nameOf(window->focusWidget())};
            for (std::size_t i = 0; i < c.order.size(); ++i) {
                // The key goes to whichever control has the focus now, since each Tab moves it.
                QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
                visited.push_back(nameOf(window->focusWidget()));
            }
            std::vector<std::string> expected = c.order;
            // The wrap is checked by expecting the first name again: the six InvoiceDlg controls
            // take six Tabs and give seven names, from customerField round to customerField.
            expected.push_back(c.order.front());
            EXPECT_EQ(visited, expected);
        })
        .pressCancel();
    EXPECT_EQ(c.open(&parent), Outcome::Cancelled);
    user.finish();
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, FormTabOrderTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace zarv::test
