/*
 * Lays out the monitor dialog as two constant tables: one makes the controls, the other ties five
 * of the edit fields to getter and setter pairs of `Monitor`. There is no dialog logic of its own
 * here; showing the values and taking them back is left to the `ComponentDlg` base, which works
 * from these tables. The two orders are independent: the price field is made first but bound last.
 */
#include "dialogs/MonitDlg.h"

#include "dialogs/DialogText.h"
#include "dialogs/FieldText.h"
#include "dialogs/Fields.h"
#include "model/Monitor.h"

namespace zarv {

using R = Rows<MonitDlg>;
using D = MonitDlg;
using B = Bind<MonitDlg, Monitor>;

// The price field comes first so that it has the focus when the dialog opens.
constexpr ControlRow<MonitDlg> MonitDlg::kControls[9] = {
    R::edit(83, 83, 40, 12, &D::priceField_, "priceField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Monitor   Dialog"), 50, 10, 65, 9),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Name:"), {6, 28, 23, 8}, {35, 27, 140, 12},
                &D::nameField_, "nameField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Manufacturer:"), {6, 43, 50, 8}, {60, 42, 115, 12},
                &D::manufacturerField_, "manufacturerField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Resolution:"), {6, 65, 42, 9}, {50, 63, 45, 12},
                &D::resolutionField_, "resolutionField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Dot Pitch:"), {114, 65, 37, 9}, {154, 63, 21, 12},
                &D::dotPitchField_, "dotPitchField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Price:"), 50, 85, 22, 9).labelling(&D::priceField_),
    R::ok(110, 105, 32, 14, &D::okButton_),
    R::cancel(34, 105, 38, 14),
};

// The order decides which refusal the dealer sees: if both the name and the price are refused, the
// name is reported, since the first one is remembered.
constexpr BoundField<MonitDlg, Monitor> MonitDlg::kFields[5] = {
    B::text<&Monitor::name, &Monitor::setName>(&D::nameField_, Shown::Selected),
    B::text<&Monitor::manufacturer, &Monitor::setManufacturer>(&D::manufacturerField_),
    B::text<&Monitor::resolution, &Monitor::setResolution>(&D::resolutionField_),
    B::decimal<&Monitor::dotPitch, &Monitor::setDotPitch>(&D::dotPitchField_, fieldText::dotPitch),
    B::decimal<&Monitor::exactPrice, &Monitor::setExactPrice>(&D::priceField_, fieldText::price,
                                                              Shown::Selected),
};

} // namespace zarv
