// Every dialog's controls stand where its table puts them, in dialog units of
// the display font, in creation order, and the client area is centred on the parent.

#include "DialogTestEnv.h"

#include "dialogs/DiskDriveDlg.h"
#include "dialogs/MonitDlg.h"
#include "dialogs/MotherBoardDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "dialogs/SelectDlg.h"
#include "dialogs/ShopDetailsDlg.h"
#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/OtherParts.h"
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
    Kind kind;
    int x, y, width, height;
    std::string text;
    Align align = Align::Left;
};

struct LayoutCase {
    const char* name;
    int width, height; ///< client size in dialog units
    std::vector<Control> controls;
    /// Opens the dialog on `parent`; the user's steps are already scripted.
    std::function<void(QWidget* parent)> open;
    bool typePrompt = false;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

/// The controls a dialog's own table asks for; `filled` gives the texts that the dialog puts
/// in its labels when it opens, by their place in the table.
template <class D, std::size_t N>
std::vector<Control> tableOf(const ControlRow<D> (&rows)[N],
                             const std::map<std::size_t, std::string>& filled = {}) {
    std::vector<Control> controls;
    for (const ControlRow<D>& row : rows) {
        std::string text = row.kind == Kind::Edit ? (row.name ? row.name : "") : row.text;
        if (const auto it = filled.find(controls.size()); it != filled.end())
            text = it->second;
        controls.push_back({row.kind, row.x, row.y, row.width, row.height, text, row.align});
    }
    return controls;
}

std::vector<LayoutCase> layouts() {
    return {
        {"MotherBoardDlg", MotherBoardDlg::kWidth, MotherBoardDlg::kHeight,
         tableOf(MotherBoardDlg::kControls, {{1, "80386-25 CPU"}}),
         [](QWidget* parent) {
             MotherBoard board;
             board.initialize();
             (void)MotherBoardDlg::edit(board, parent);
         },
         true},
        {"SelectDlg", SelectDlg::kWidth, SelectDlg::kHeight,
         tableOf(SelectDlg::kControls,
                 {{0, "Select a Drive Type:"}, {1, "FloppyDrive"}, {2, "FixedDrive"}}),
         [](QWidget* parent) {
             (void)SelectDlg::choose({"FloppyDrive", "FixedDrive"}, "Select a Drive Type:", parent);
         }},
        {"DiskDriveDlg", DiskDriveDlg::kWidth, DiskDriveDlg::kHeight,
         tableOf(DiskDriveDlg::kControls),
         [](QWidget* parent) {
             FixedDrive drive;
             drive.initialize();
             (void)DiskDriveDlg::edit(drive, parent);
         }},
        {"MonitDlg", MonitDlg::kWidth, MonitDlg::kHeight, tableOf(MonitDlg::kControls),
         [](QWidget* parent) {
             Monitor monitor;
             monitor.initialize();
             (void)MonitDlg::edit(monitor, parent);
         }},
        {"OtherPartsDlg", OtherPartsDlg::kWidth, OtherPartsDlg::kHeight,
         tableOf(OtherPartsDlg::kControls,
                 {{1, "Modem  Dialog"}, {9, "Speed:"}, {11, "Internal:"}}),
         [](QWidget* parent) {
             Modem modem;
             modem.initialize();
             (void)OtherPartsDlg::edit(modem, "Modem  Dialog", modem.attributes(), parent);
         }},
    };
}

std::string shownText(QWidget* control) {
    if (auto* box = qobject_cast<TextBox*>(control))
        return box->value();
    if (auto* edit = qobject_cast<EditLine*>(control))
        return edit->objectName().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    return "?";
}

bool isKind(QWidget* control, Kind kind) {
    switch (kind) {
    case Kind::Text:
        return qobject_cast<TextBox*>(control);
    case Kind::Edit:
        return qobject_cast<EditLine*>(control);
    case Kind::Button:
        return qobject_cast<PushButton*>(control);
    case Kind::Check:
        return qobject_cast<CheckBox*>(control);
    }
    return false;
}

// Dialog units in pixels, each value rounded up: a quarter of the average character
// width across, an eighth of the character height down.
QRect inPixels(const FontMetrics& font, int x, int y, int width, int height) {
    const auto across = [&font](int units) { return (units * font.averageCharWidth + 3) / 4; };
    const auto down = [&font](int units) { return (units * font.height + 7) / 8; };
    return {across(x), down(y), across(width), down(height)};
}

void checkLayout(QWidget* window, const LayoutCase& c) {
    const FontMetrics font = displayFontMetrics();
    SCOPED_TRACE(::testing::Message()
                 << "average width " << font.averageCharWidth << ", height " << font.height);
    ASSERT_GT(font.averageCharWidth, 0);
    ASSERT_GT(font.height, 0);
    auto* dialog = qobject_cast<Dialog*>(window);
    ASSERT_NE(dialog, nullptr);

    const QRect client(dialog->clientArea()->mapToGlobal(QPoint(0, 0)),
                       dialog->clientArea()->size());
    EXPECT_EQ(client.size(), inPixels(font, 0, 0, c.width, c.height).size());
    // The window is the client area with the dialog frame around it.
    const QSize frame = dialogFrame();
    EXPECT_EQ(window->geometry(),
              client.adjusted(-frame.width(), -frame.height(), frame.width(), frame.height()));
    // Centred on the parent's outer rectangle: truncating halves, one more on an odd difference.
    const QRect parent = window->parentWidget()->frameGeometry();
    const int dx = parent.width() - client.width(), dy = parent.height() - client.height();
    EXPECT_EQ(client.topLeft(), QPoint(parent.left() + dx / 2 + (dx % 2 != 0),
                                       parent.top() + dy / 2 + (dy % 2 != 0)));

    const std::vector<QWidget*> controls = controlsOf(window);
    ASSERT_EQ(controls.size(), c.controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& want = c.controls[i];
        SCOPED_TRACE(::testing::Message() << "control " << i + 1 << " " << want.text);
        EXPECT_TRUE(isKind(controls[i], want.kind));
        EXPECT_EQ(shownText(controls[i]), want.text);
        EXPECT_EQ(controls[i]->geometry(), inPixels(font, want.x, want.y, want.width, want.height));
        if (auto* box = qobject_cast<TextBox*>(controls[i])) {
            EXPECT_EQ(bool(box->alignment() & Qt::AlignRight), want.align == Align::Right);
        }
    }
}

class DialogLayoutTest : public DialogTestEnv, public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DialogLayoutTest, ControlsStandWhereTheTablePutsThem) {
    const LayoutCase& c = GetParam();
    if (c.typePrompt)
        user.expectInput(kTypePrompt).pressOk();
    user.expectDialog().inspect([&c](QWidget* window) { checkLayout(window, c); }).close();
    c.open(&parent);
    user.finish();
}

// What the dealer sees: no label, box or button cut short, no control over another.
void checkNothingCutOrCovered(QWidget* window) {
    const std::vector<QWidget*> controls = controlsOf(window);
    const QRect client = qobject_cast<Dialog*>(window)->clientArea()->rect();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        SCOPED_TRACE(::testing::Message() << "control " << i + 1 << " " << shownText(control));
        const QRect place = control->geometry();
        EXPECT_TRUE(client.contains(place)) << "reaches out of the dialog";
        if (auto* box = qobject_cast<TextBox*>(control)) {
            if (box->wordWrap())
                EXPECT_LE(box->heightForWidth(place.width()), place.height());
            else
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), place.width());
        } else if (auto* check = qobject_cast<CheckBox*>(control)) {
            QStyle* style = check->style();
            EXPECT_LE(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check) +
                          check->fontMetrics().horizontalAdvance(check->text()),
                      place.width());
        } else if (auto* button = qobject_cast<PushButton*>(control)) {
            const int frame = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * frame,
                      place.width());
        } else {
            // A line of text, one pixel above and below it, inside the field's frame.
            const int frame = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            EXPECT_LE(control->fontMetrics().height() + 2 + 2 * frame, place.height());
        }
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(place.intersects(controls[j]->geometry()))
                << "covers control " << j + 1 << " " << shownText(controls[j]);
    }
}

TEST_P(DialogLayoutTest, NothingIsCutShortOrCovered) {
    const LayoutCase& c = GetParam();
    if (c.typePrompt)
        user.expectInput(kTypePrompt).pressOk();
    user.expectDialog().inspect(checkNothingCutOrCovered).close();
    c.open(&parent);
    user.finish();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest, ::testing::ValuesIn(layouts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The extra fields' labels come from each part; every one must fit its place.
template <class Part> std::function<void(QWidget*)> openPart() {
    return [](QWidget* parent) {
        Part part;
        part.initialize();
        (void)OtherPartsDlg::edit(part, "Parts Dialog", part.attributes(), parent);
    };
}

class PartLabelsTest
    : public DialogTestEnv,
      public ::testing::TestWithParam<std::pair<const char*, std::function<void(QWidget*)>>> {};

TEST_P(PartLabelsTest, NothingIsCutShortOrCovered) {
    user.expectDialog().inspect(checkNothingCutOrCovered).close();
    GetParam().second(&parent);
    user.finish();
}

INSTANTIATE_TEST_SUITE_P(OtherPartsDlg, PartLabelsTest,
                         ::testing::Values(std::pair{"KeyBoard", openPart<KeyBoard>()},
                                           std::pair{"Case", openPart<Case>()},
                                           std::pair{"Mouse", openPart<Mouse>()},
                                           std::pair{"PrinterDevice", openPart<PrinterDevice>()}),
                         [](const auto& info) { return std::string(info.param.first); });

INSTANTIATE_TEST_SUITE_P(ShopDetailsDlg, PartLabelsTest,
                         ::testing::Values(std::pair{"ShopDetails",
                                                     std::function<void(QWidget*)>([](QWidget* p) {
                                                         ShopDetails shop;
                                                         (void)ShopDetailsDlg::edit(shop, p);
                                                     })}),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
} // namespace zarv::test
