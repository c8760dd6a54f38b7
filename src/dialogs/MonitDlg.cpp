/*
 * Edits one monitor in a modal dialog. After runDialog has built the controls and set component_,
 * run fills the fields and waits; accept reads them all into locals and writes the monitor only
 * when none was refused. A refusal therefore leaves both the monitor and the typed texts as they
 * were.
 */
#include "dialogs/MonitDlg.h"

#include "dialogs/FieldText.h"
#include "dialogs/Fields.h"
#include "model/Monitor.h"

namespace zarv {

using R = Rows<MonitDlg>;
using D = MonitDlg;

// The price field comes first so that it has the focus when the dialog opens.
constexpr ControlRow<MonitDlg> MonitDlg::kControls[13] = {
    R::edit(83, 83, 40, 12, &D::priceField_, "priceField"),
    R::label("Monitor   Dialog", 50, 10, 65, 9),
    R::label("Name:", 6, 28, 23, 8).labelling(&D::nameField_),
    R::edit(35, 27, 140, 12, &D::nameField_, "nameField"),
    R::label("Manufacturer:", 6, 43, 50, 8).labelling(&D::manufacturerField_),
    R::edit(60, 42, 115, 12, &D::manufacturerField_, "manufacturerField"),
    R::label("Resolution:", 6, 65, 42, 9).labelling(&D::resolutionField_),
    R::edit(50, 63, 45, 12, &D::resolutionField_, "resolutionField"),
    R::label("Dot Pitch:", 114, 65, 37, 9).labelling(&D::dotPitchField_),
    R::edit(154, 63, 21, 12, &D::dotPitchField_, "dotPitchField"),
    R::label("Price:", 50, 85, 22, 9).labelling(&D::priceField_),
    R::button("OK", 110, 105, 32, 14, &D::accept, &D::okButton_),
    R::button("Cancel", 34, 105, 38, 14, &D::cancel, &D::cancelButton_),
};

Outcome MonitDlg::run(Monitor& monitor) {
    // Whole texts, never cut: OK on an untouched dialog must give back what it was given.
    showSelected(*nameField_, monitor.name());
    showText(*manufacturerField_, monitor.manufacturer());
    showText(*resolutionField_, monitor.resolution());
    // The field shows two decimals but remembers the full value: 0.254 appears as "0.25" and goes
    // back as 0.254 unless the text is edited.
    dotPitch_.show(*dotPitchField_, monitor.dotPitch(), fieldText::dotPitch);
    showPrice(monitor.exactPrice());
    return runModal();
}

void MonitDlg::accept() {
    FieldCheck check(this);
    std::string name = check.text(*nameField_, "Name");
    std::string manufacturer = check.text(*manufacturerField_, "Manufacturer");
    std::string resolution = check.text(*resolutionField_, "Resolution");
    const double dotPitch = check.number(dotPitch_, "Dot Pitch");
    const double price = check.number(price_, "Price");
    // On a refusal the dialog stays open, and the empty or zero placeholders in the locals are
    // dropped.
    if (check.tellRefusal())
        return;
    // The same object that run was given; runDialog set the pointer before calling run.
    Monitor& monitor = *component_;
    monitor.setName(std::move(name));
    monitor.setManufacturer(std::move(manufacturer));
    monitor.setResolution(std::move(resolution));
    monitor.setDotPitch(dotPitch);
    monitor.setExactPrice(price);
    // Comes last, so the monitor is complete when the caller sees Accepted.
    end(Outcome::Accepted);
}

} // namespace zarv
