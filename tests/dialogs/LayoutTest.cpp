// Every dialog's controls stand where its table puts them, in dialog units of
// the display font, in creation order, and the client area is centred on the parent.

#include "DialogTestEnv.h"

#include "dialogs/DiskDriveDlg.h"
#include "dialogs/InvoiceDlg.h"
#include "dialogs/MonitDlg.h"
#include "dialogs/MotherBoardDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "dialogs/PasteListDlg.h"
#include "dialogs/SelectDlg.h"
#include "dialogs/ShopDetailsDlg.h"
#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/PartsWithExtras.h"
#include "platform/TextArea.h"
#include "support/QtPrint.h"

#include <QStyle>

#include <functional>
#include <map>
#include <string>

namespace zarv::test {
namespace {

using Kind = ControlKind;

/// A control as the dialog shows it: a label's, button's or box's text; an edit line's name.
struct Control {
    // isKind checks this by casting to the matching control class, and shownText decides what text
    // is compared with. For Edit and Area that is the object name, so a field's contents play no
    // part in the layout check.
    Kind kind;
    // In dialog units from the client area's top left corner; inPixels converts them with the
    // display font's metrics when the test runs.
    int x, y, width, height;
    std::string text;
    // Compared for labels only, so a row for another kind of control can leave it out.
    Align align = Align::Left;
};

/// Where a dialog's controls stand, written here rather than read from the dialog's table, so
/// that a control moved by mistake fails.
struct LayoutCase {
    // Ends up in the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    int width, height; ///< client size in dialog units
    // Listed in creation order, not reading order, because checkLayout pairs the two lists by
    // index. That is why a priceField near the bottom of a form can stand first.
    std::vector<Control> controls;
    /// Opens the dialog on `parent`; the user's steps are already scripted.
    std::function<void(QWidget* parent)> open;
    // Set when an input prompt comes up before the dialog itself; the tests then queue an answer
    // to it ahead of the dialog's steps.
    bool typePrompt = false;
};

// Lets GoogleTest print a failing row by name instead of as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Both DialogLayoutTest tests run over these rows, so a new row gets its positions checked as well
// as its fit. Moving, adding or reordering a control in a dialog needs the same change here.
std::vector<LayoutCase> layouts() {
    return {
        {"MotherBoardDlg",
         203,
         181,
         {
             {Kind::Edit, 153, 113, 40, 12, "priceField"},
             {Kind::Text, 64, 12, 77, 9, "80386-25 CPU"},
             {Kind::Text, 10, 32, 50, 9, "Manufacturer:"},
             {Kind::Edit, 63, 31, 130, 12, "manufacturerField"},
             {Kind::Text, 10, 52, 45, 9, "ClockSpeed:"},
             {Kind::Edit, 58, 51, 31, 12, "clockSpeedField"},
             {Kind::Text, 98, 52, 62, 9, "LandMarkSpeed:"},
             {Kind::Edit, 162, 51, 31, 12, "landmarkSpeedField"},
             {Kind::Text, 10, 72, 20, 9, "RAM:"},
             {Kind::Edit, 33, 71, 23, 12, "ramField"},
             {Kind::Text, 67, 72, 40, 9, "Max. RAM:"},
             {Kind::Edit, 110, 71, 23, 12, "maxRamField"},
             {Kind::Text, 139, 72, 25, 9, "Cache:"},
             {Kind::Edit, 167, 71, 26, 12, "cacheField"},
             {Kind::Text, 10, 94, 50, 9, "Math. Socket:"},
             {Kind::Edit, 63, 93, 15, 12, "mathSocketsField"},
             {Kind::Text, 115, 94, 60, 9, "Expansion Slot:"},
             {Kind::Edit, 178, 93, 15, 12, "expansionSlotsField"},
             {Kind::Text, 10, 114, 22, 9, "BIOS:"},
             {Kind::Edit, 35, 113, 70, 12, "biosField"},
             {Kind::Text, 127, 114, 23, 9, "Price:"},
             {Kind::Button, 121, 146, 42, 17, "OK"},
             {Kind::Button, 35, 146, 42, 17, "Cancel"},
         },
         [](QWidget* parent) {
             // The tests press OK at the type prompt without typing, so the row's "80386-25 CPU"
             // label is what an initialized board leads to when the type is left alone.
             MotherBoard board;
             board.initialize();
             (void)MotherBoardDlg::edit(board, parent);
         },
         true},
        {"SelectDlg",
         155,
         65,
         {
             {Kind::Text, 5, 9, 131, 22, "Select a Drive Type:"},
             {Kind::Check, 10, 40, 60, 12, "FloppyDrive"},
             {Kind::Check, 90, 40, 60, 12, "FixedDrive"},
         },
         [](QWidget* parent) {
             (void)SelectDlg::choose({"FloppyDrive", "FixedDrive"}, "Select a Drive Type:", parent);
         }},
        {"DiskDriveDlg",
         175,
         144,
         {
             {Kind::Edit, 73, 100, 35, 12, "priceField"},
             {Kind::Text, 50, 10, 65, 9, "Disk Drive Dialog"},
             {Kind::Text, 6, 28, 24, 8, "Name:"},
             {Kind::Edit, 33, 27, 137, 12, "nameField"},
             {Kind::Text, 6, 43, 50, 8, "Manufacturer:"},
             {Kind::Edit, 59, 42, 111, 12, "manufacturerField"},
             {Kind::Text, 6, 64, 35, 9, "Capacity:"},
             {Kind::Edit, 43, 63, 34, 12, "capacityField"},
             {Kind::Text, 95, 64, 51, 9, "Access Time:"},
             {Kind::Edit, 148, 63, 22, 12, "accessTimeField"},
             {Kind::Check, 6, 83, 36, 12, "Floppy"},
             {Kind::Check, 48, 83, 31, 12, "Fixed"},
             {Kind::Text, 91, 85, 39, 9, "Disk Size:"},
             {Kind::Edit, 132, 84, 38, 12, "diskSizeField"},
             {Kind::Text, 47, 102, 23, 9, "Price:"},
             {Kind::Button, 99, 122, 32, 14, "OK"},
             {Kind::Button, 34, 122, 38, 14, "Cancel"},
         },
         [](QWidget* parent) {
             FixedDrive drive;
             drive.initialize();
             (void)DiskDriveDlg::edit(drive, parent);
         }},
        {"MonitDlg",
         180,
         127,
         {
             {Kind::Edit, 83, 83, 40, 12, "priceField"},
             {Kind::Text, 50, 10, 65, 9, "Monitor   Dialog"},
             {Kind::Text, 6, 28, 23, 8, "Name:"},
             {Kind::Edit, 35, 27, 140, 12, "nameField"},
             {Kind::Text, 6, 43, 50, 8, "Manufacturer:"},
             {Kind::Edit, 60, 42, 115, 12, "manufacturerField"},
             {Kind::Text, 6, 65, 42, 9, "Resolution:"},
             {Kind::Edit, 50, 63, 45, 12, "resolutionField"},
             {Kind::Text, 114, 65, 37, 9, "Dot Pitch:"},
             {Kind::Edit, 154, 63, 21, 12, "dotPitchField"},
             {Kind::Text, 50, 85, 22, 9, "Price:"},
             {Kind::Button, 110, 105, 32, 14, "OK"},
             {Kind::Button, 34, 105, 38, 14, "Cancel"},
         },
         [](QWidget* parent) {
             Monitor monitor;
             monitor.initialize();
             (void)MonitDlg::edit(monitor, parent);
         }},
        {"InvoiceDlg",
         222,
         160,
         {
             {Kind::Edit, 72, 56, 143, 12, "customerField"},
             {Kind::Text, 7, 7, 208, 10, "Invoice"},
             {Kind::Text, 7, 25, 62, 9, "Invoice number:", Align::Right},
             {Kind::Text, 72, 25, 60, 9, "000123"},
             {Kind::Text, 7, 41, 62, 9, "Invoice date:", Align::Right},
             {Kind::Edit, 72, 40, 60, 12, "dateField"},
             {Kind::Text, 7, 57, 62, 9, "Customer name:", Align::Right},
             {Kind::Text, 7, 71, 62, 9, "Billing address:", Align::Right},
             {Kind::Area, 72, 70, 143, 40, "addressField"},
             {Kind::Text, 7, 119, 62, 9, "Payment terms:", Align::Right},
             {Kind::Edit, 72, 118, 143, 12, "termsField"},
             {Kind::Button, 40, 138, 35, 16, "Cancel"},
             {Kind::Button, 147, 138, 31, 16, "OK"},
         },
         [](QWidget* parent) {
             // Number 123 is what the row expects to see as "000123".
             InvoiceDetails details{123, "2026-12-22", "SMITH", "", ""};
             (void)InvoiceDlg::ask(details, parent);
         }},
        {"PasteListDlg",
         300,
         232,
         {
             {Kind::Area, 7, 18, 286, 110, "listField"},
             {Kind::Text, 7, 6, 286, 9,
              "Paste the part list (Type: Item (Price) lines, or a Type, Item, Price table):"},
             {Kind::Text, 7, 132, 286, 9, "No part read yet."},
             {Kind::Text, 7, 146, 286, 9, "Lines not read:"},
             {Kind::Area, 7, 158, 286, 46, "unreadField"},
             {Kind::Button, 80, 210, 35, 16, "Cancel"},
             {Kind::Button, 185, 210, 31, 16, "OK"},
         },
         [](QWidget* parent) {
             // An empty reading, which is why the row expects the "No part read yet." label.
             PartListReading reading;
             (void)PasteListDlg::ask(reading, parent);
         }},
        {"OtherPartsDlg",
         185,
         141,
         {
             {Kind::Edit, 142, 69, 35, 12, "priceField"},
             {Kind::Text, 57, 10, 108, 9, "Modem  Dialog"},
             {Kind::Text, 7, 32, 25, 9, "Name:"},
             {Kind::Edit, 35, 31, 142, 12, "nameField"},
             {Kind::Text, 7, 50, 52, 9, "Manufacturer:"},
             {Kind::Edit, 62, 49, 115, 12, "manufacturerField"},
             {Kind::Text, 7, 70, 37, 9, "Quantity:", Align::Right},
             {Kind::Edit, 48, 69, 17, 12, "quantityField"},
             {Kind::Text, 89, 70, 50, 9, "Price Each:", Align::Right},
             {Kind::Text, 1, 94, 46, 9, "Speed:", Align::Right},
             {Kind::Edit, 50, 92, 32, 12, "attributeValue1"},
             {Kind::Text, 85, 94, 45, 10, "Internal:", Align::Right},
             {Kind::Edit, 133, 92, 44, 12, "attributeValue2"},
             {Kind::Button, 110, 117, 31, 16, "OK"},
             {Kind::Button, 32, 117, 35, 16, "Cancel"},
         },
         [](QWidget* parent) {
             // The modem's attributes supply the "Speed:" and "Internal:" labels of the row and
             // the two attributeValue fields beside them. Another part would bring other labels,
             // and those are tested for fit by PartLabelsTest.
             Modem modem;
             modem.initialize();
             (void)OtherPartsDlg::edit(modem, "Modem  Dialog", modem.attributes(), parent);
         }},
    };
}

// Gives the text that Control::text is compared with, and names controls in failure traces. Fields
// answer with their object name, because their contents depend on the data being edited.
std::string shownText(QWidget* control) {
    if (auto* box = qobject_cast<TextBox*>(control))
        return box->value();
    if (qobject_cast<EditLine*>(control) || qobject_cast<TextArea*>(control))
        return control->objectName().toStdString();
    // Push buttons and check boxes both come through here, as each is a QAbstractButton.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    // Stands for a control of no known class, so that it fails the comparison with a readable
    // mark.
    return "?";
}

// Each cast gives null for a control of another class, and null turns into false. A new
// ControlKind needs a case here, or its controls are reported as the wrong kind.
bool isKind(QWidget* control, Kind kind) {
    switch (kind) {
    case Kind::Text:
        return qobject_cast<TextBox*>(control);
    case Kind::Edit:
        return qobject_cast<EditLine*>(control);
    case Kind::Area:
        return qobject_cast<TextArea*>(control);
    case Kind::Button:
        return qobject_cast<PushButton*>(control);
    case Kind::Check:
        return qobject_cast<CheckBox*>(control);
    }
    // Reached only by a value that has no case above.
    return false;
}

// Dialog units in pixels, each value rounded up: a quarter of the average character
// width across, an eighth of the character height down.
QRect inPixels(const FontMetrics& font, int x, int y, int width, int height) {
    // Adding one less than the divisor before an integer division rounds up, for values that are
    // not negative. With an average width of 7, 10 units are 17.5 pixels: (70 + 3) / 4 gives 18.
    const auto across = [&font](int units) { return (units * font.averageCharWidth + 3) / 4; };
    // With a character height of 15, 9 units are 16.875 pixels: (135 + 7) / 8 gives 17.
    const auto down = [&font](int units) { return (units * font.height + 7) / 8; };
    // Position and size are rounded separately, so a right edge can lie a pixel beyond the rounded
    // sum. At an average width of 7, x 10 and width 50 give 18 + 88 = 106, while 60 units alone
    // give 105.
    return {across(x), down(y), across(width), down(height)};
}

// Works from the outside in: the client area's size, the window around it, its place over the
// parent, then each control against its entry in the row. All expected pixels come from the
// display font, so the row holds whatever font the machine has.
void checkLayout(QWidget* window, const LayoutCase& c) {
    const FontMetrics font = displayFontMetrics();
    // Every expected pixel depends on these two numbers, so each failure below carries them.
    SCOPED_TRACE(::testing::Message()
                 << "average width " << font.averageCharWidth << ", height " << font.height);
    // With a width or height of zero every expected extent in that direction would be zero too,
    // and the comparisons would mean nothing.
    ASSERT_GT(font.averageCharWidth, 0);
    ASSERT_GT(font.height, 0);
    auto* dialog = qobject_cast<Dialog*>(window);
    // Must stop here on a failed cast, since the lines below go through the pointer.
    ASSERT_NE(dialog, nullptr);

    // Mapped to the screen because the window's geometry and the parent's frame, which it is
    // compared with, are in screen coordinates.
    const QRect client(dialog->clientArea()->mapToGlobal(QPoint(0, 0)),
                       dialog->clientArea()->size());
    EXPECT_EQ(client.size(), inPixels(font, 0, 0, c.width, c.height).size());
    // The window is the client area with the dialog frame around it.
    const QSize frame = dialogFrame();
    // The frame is added on both sides, so a frame 3 pixels wide makes the window 6 pixels wider
    // than its client area.
    EXPECT_EQ(window->geometry(),
              client.adjusted(-frame.width(), -frame.height(), frame.width(), frame.height()));
    // Centred on the parent's outer rectangle: truncating halves, one more on an odd difference.
    const QRect parent = window->parentWidget()->frameGeometry();
    // Either difference is negative when the client area is larger than the parent, and the
    // formula below has to hold for that as well.
    const int dx = parent.width() - client.width(), dy = parent.height() - client.height();
    // A difference of 667 gives 333 + 1 = 334. One of -5 gives -2 + 1 = -1, as division truncates
    // towards zero. The remainder is compared with zero and not with one because it is -1 for a
    // negative odd difference.
    EXPECT_EQ(client.topLeft(), QPoint(parent.left() + dx / 2 + (dx % 2 != 0),
                                       parent.top() + dy / 2 + (dy % 2 != 0)));

    const std::vector<QWidget*> controls = controlsOf(window);
    // Has to be an ASSERT: the loop uses one index for both lists and would run past the end of
    // the shorter one.
    ASSERT_EQ(controls.size(), c.controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& want = c.controls[i];
        // Counts from one, while the index that labelAt takes counts from zero.
        SCOPED_TRACE(::testing::Message() << "control " << i + 1 << " " << want.text);
        EXPECT_TRUE(isKind(controls[i], want.kind));
        EXPECT_EQ(shownText(controls[i]), want.text);
        // The controls are children of the client area, so their geometry is already relative to
        // its corner and needs no mapping.
        EXPECT_EQ(controls[i]->geometry(), inPixels(font, want.x, want.y, want.width, want.height));
        // Only labels carry an alignment to compare. The flag test is turned into a bool so that
        // both sides are plain yes or no.
        if (auto* box = qobject_cast<TextBox*>(controls[i])) {
            EXPECT_EQ(bool(box->alignment() & Qt::AlignRight), want.align == Align::Right);
        }
    }
}

class DialogLayoutTest : public DialogTestEnv, public ::testing::TestWithParam<LayoutCase> {};

// The steps are queued before open is called, since the dialog is played while that call runs. The
// row is captured by reference, which holds because GoogleTest keeps the parameter for the whole
// test.
TEST_P(DialogLayoutTest, ControlsStandWhereTheTablePutsThem) {
    const LayoutCase& c = GetParam();
    // The prompt appears before the dialog, so its answer has to be queued first.
    if (c.typePrompt)
        user.expectInput(kTypePrompt).pressOk();
    user.expectDialog().inspect([&c](QWidget* window) { checkLayout(window, c); }).close();
    c.open(&parent);
    user.finish();
}

// What the dealer sees: no label, box or button cut short, no control over another.
void checkNothingCutOrCovered(QWidget* window) {
    const std::vector<QWidget*> controls = controlsOf(window);
    // Taken from rect(), whose corner is 0, 0, so it shares the coordinates of the children's
    // geometry.
    const QRect client = qobject_cast<Dialog*>(window)->clientArea()->rect();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        // Fields appear in the trace under their object names, labels and buttons under their
        // text.
        SCOPED_TRACE(::testing::Message() << "control " << i + 1 << " " << shownText(control));
        const QRect place = control->geometry();
        EXPECT_TRUE(client.contains(place)) << "reaches out of the dialog";
        if (auto* box = qobject_cast<TextBox*>(control)) {
            // A wrapping label can spread over several lines, so what counts is the height it
            // needs at its given width. A label that does not wrap can only run out sideways, so
            // its text width is measured.
            if (box->wordWrap())
                EXPECT_LE(box->heightForWidth(place.width()), place.height());
            else
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), place.width());
        } else if (auto* check = qobject_cast<CheckBox*>(control)) {
            // The box, the gap after it and the text share the control's width, and the style
            // decides the first two. FloppyDrive fits its 60 units only if all three together do.
            QStyle* style = check->style();
            EXPECT_LE(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check) +
                          check->fontMetrics().horizontalAdvance(check->text()),
                      place.width());
        } else if (auto* button = qobject_cast<PushButton*>(control)) {
            // The margin is counted once on each side of the text.
            const int frame = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * frame,
                      place.width());
        } else {
            // A line of text, one pixel above and below it, inside the field's frame.
            const int frame = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            // A font 15 pixels high in a frame of 2 needs 15 + 2 + 4 = 21 pixels.
            EXPECT_LE(control->fontMetrics().height() + 2 + 2 * frame, place.height());
        }
        // Starting after i tests each pair once and never a control against itself. Rectangles
        // that merely touch share no pixel and pass.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(place.intersects(controls[j]->geometry()))
                << "covers control " << j + 1 << " " << shownText(controls[j]);
    }
}

// Runs over the same rows as the position test but compares nothing with their tables. It catches
// a table that is followed exactly and still leaves a text too little room in the display font.
TEST_P(DialogLayoutTest, NothingIsCutShortOrCovered) {
    const LayoutCase& c = GetParam();
    if (c.typePrompt)
        user.expectInput(kTypePrompt).pressOk();
    user.expectDialog().inspect(checkNothingCutOrCovered).close();
    c.open(&parent);
    user.finish();
}

// The generator turns the C string into the std::string that GoogleTest wants for a test name.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest, ::testing::ValuesIn(layouts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The extra fields' labels come from each part; every one must fit its place.
template <class Part> std::function<void(QWidget*)> openPart() {
    // The part is created when the function is called, not when the suite is set up, so each run
    // edits a fresh one. It lives until edit returns, which keeps it valid while the dialog is
    // open.
    return [](QWidget* parent) {
        Part part;
        part.initialize();
        (void)OtherPartsDlg::edit(part, "Parts Dialog", part.attributes(), parent);
    };
}

// Takes just a name and a way to open the dialog, because it expects no positions: these dialogs
// are checked for fit and overlap only, without a row in layouts().
class PartLabelsTest
    : public DialogTestEnv,
      public ::testing::TestWithParam<std::pair<const char*, std::function<void(QWidget*)>>> {};

TEST_P(PartLabelsTest, NothingIsCutShortOrCovered) {
    user.expectDialog().inspect(checkNothingCutOrCovered).close();
    // The opener runs the dialog, so the inspection queued above has been played by the time it
    // returns.
    GetParam().second(&parent);
    user.finish();
}

// Modem is left out because its row in layouts() already goes through the same check. A new part
// type with labels of its own belongs in this list.
INSTANTIATE_TEST_SUITE_P(OtherPartsDlg, PartLabelsTest,
                         ::testing::Values(std::pair{"KeyBoard", openPart<KeyBoard>()},
                                           std::pair{"Case", openPart<Case>()},
                                           std::pair{"Mouse", openPart<Mouse>()},
                                           std::pair{"PrinterDevice", openPart<PrinterDevice>()}),
                         [](const auto& info) { return std::string(info.param.first); });

// A second set of parameters for the same test, told apart by its prefix, which must differ from
// the one above.
INSTANTIATE_TEST_SUITE_P(ShopDetailsDlg, PartLabelsTest,
                         ::testing::Values(std::pair{"ShopDetails",
                                                     std::function<void(QWidget*)>([](QWidget* p) {
                                                         // A default shop is enough, since the check measures
                                                         // labels, buttons and the room in the fields, not
                                                         // what the fields contain.
                                                         ShopDetails shop;
                                                         (void)ShopDetailsDlg::edit(shop, p);
                                                     })}),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
} // namespace zarv::test
