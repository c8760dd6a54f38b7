/*
 * Edits one disk drive in a modal dialog. Once runDialog has built the controls, run copies the
 * drive into them and accept copies them back on OK. The drive is written only after the boxes and
 * all the fields have passed, so a refusal leaves it as it was. Access time and price go through
 * ExactNumber, which keeps the unrounded value while its text is untouched.
 */
#include "dialogs/DiskDriveDlg.h"

#include "dialogs/FieldText.h"
#include "dialogs/Fields.h"
#include "model/DiskDrive.h"
#include "platform/Boxes.h"

namespace zarv {

using R = Rows<DiskDriveDlg>;
using D = DiskDriveDlg;

// The price field comes first so that it has the focus when the dialog opens. The two boxes
// have no action: they toggle independently and are only read by OK.
constexpr ControlRow<DiskDriveDlg> DiskDriveDlg::kControls[17] = {
    R::edit(73, 100, 35, 12, &D::priceField_, "priceField"),
    R::label("Disk Drive Dialog", 50, 10, 65, 9),
    R::label("Name:", 6, 28, 24, 8).labelling(&D::nameField_),
    R::edit(33, 27, 137, 12, &D::nameField_, "nameField"),
    R::label("Manufacturer:", 6, 43, 50, 8).labelling(&D::manufacturerField_),
    R::edit(59, 42, 111, 12, &D::manufacturerField_, "manufacturerField"),
    R::label("Capacity:", 6, 64, 35, 9).labelling(&D::capacityField_),
    R::edit(43, 63, 34, 12, &D::capacityField_, "capacityField"),
    R::label("Access Time:", 95, 64, 51, 9).labelling(&D::accessTimeField_),
    R::edit(148, 63, 22, 12, &D::accessTimeField_, "accessTimeField"),
    R::check("Floppy", 6, 83, 36, 12, &D::floppyBox_),
    R::check("Fixed", 48, 83, 31, 12, &D::fixedBox_),
    R::label("Disk Size:", 91, 85, 39, 9).labelling(&D::diskSizeField_),
    R::edit(132, 84, 38, 12, &D::diskSizeField_, "diskSizeField"),
    R::label("Price:", 47, 102, 23, 9).labelling(&D::priceField_),
    R::button("OK", 99, 122, 32, 14, &D::accept, &D::okButton_),
    R::button("Cancel", 34, 122, 38, 14, &D::cancel, &D::cancelButton_),
};

Outcome DiskDriveDlg::run(DiskDrive& drive) {
    // Whole texts, never cut: OK on an untouched dialog must give back what it was given.
    showSelected(*nameField_, drive.name());
    showText(*manufacturerField_, drive.manufacturer());
    showText(*capacityField_, drive.capacity());
    showText(*diskSizeField_, drive.diskSize());
    // Keeps the field and the unrounded value for accept: 12.34 shows as "12.3" and, left alone,
    // is stored as 12.34 again.
    accessTime_.show(*accessTimeField_, drive.accessTime(), fieldText::accessTime);
    showPrice(drive.exactPrice());
    // Any non-zero value counts as floppy. Exactly one box starts marked, so an untouched dialog
    // passes the box test in accept.
    floppyBox_->setChecked(drive.isFloppy() != 0);
    fixedBox_->setChecked(drive.isFloppy() == 0);
    return runModal();
}

void DiskDriveDlg::accept() {
    const bool floppy = floppyBox_->checked();
    // Equal states mean both boxes are marked or neither is. Returning without end keeps the
    // dialog open.
    if (floppy == fixedBox_->checked()) {
        showAlert(this, kSelectOneMessage);
        return;
    }
    FieldCheck check(this);
    std::string name = check.text(*nameField_, "Name");
    std::string manufacturer = check.text(*manufacturerField_, "Manufacturer");
    std::string capacity = check.text(*capacityField_, "Capacity");
    const double accessTime = check.number(accessTime_, "Access Time");
    std::string diskSize = check.text(*diskSizeField_, "Disk Size");
    const double price = check.number(price_, "Price");
    // A refused field yielded an empty string or 0.0 above; returning here keeps those
    // placeholders out of the drive.
    if (check.tellRefusal())
        return;
    DiskDrive& drive = *component_;
    drive.setName(std::move(name));
    drive.setManufacturer(std::move(manufacturer));
    drive.setCapacity(std::move(capacity));
    drive.setDiskSize(std::move(diskSize));
    drive.setAccessTime(accessTime);
    drive.setExactPrice(price);
    drive.setIsFloppy(floppy ? 1 : 0);
    end(Outcome::Accepted);
}

} // namespace zarv
