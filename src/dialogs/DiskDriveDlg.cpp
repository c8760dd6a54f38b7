/*
 * Describes the disk drive dialog by two tables, one that lays out the controls and one that binds
 * edit lines to the drive, and handles the Floppy and Fixed boxes by hand. The shared base shows
 * the bound fields and then calls `shown`; on OK it calls `mayTake` before checking them and
 * `storeMore` after storing them.
 */
#include "dialogs/DiskDriveDlg.h"

#include "dialogs/DialogText.h"
#include "dialogs/FieldText.h"
#include "dialogs/Fields.h"
#include "model/DiskDrive.h"
#include "platform/Boxes.h"

namespace zarv {

using R = Rows<DiskDriveDlg>;
using D = DiskDriveDlg;
using B = Bind<DiskDriveDlg, DiskDrive>;

// The price field comes first so that it has the focus when the dialog opens. The two boxes
// have no action: they toggle independently and are only read by OK.
constexpr ControlRow<DiskDriveDlg> DiskDriveDlg::kControls[12] = {
    R::edit(73, 100, 35, 12, &D::priceField_, "priceField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Disk Drive Dialog"), 50, 10, 65, 9),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Name:"), {6, 28, 24, 8}, {33, 27, 137, 12},
                &D::nameField_, "nameField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Manufacturer:"), {6, 43, 50, 8}, {59, 42, 111, 12},
                &D::manufacturerField_, "manufacturerField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Capacity:"), {6, 64, 35, 9}, {43, 63, 34, 12},
                &D::capacityField_, "capacityField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Access Time:"), {95, 64, 51, 9}, {148, 63, 22, 12},
                &D::accessTimeField_, "accessTimeField"),
    R::check(QT_TRANSLATE_NOOP("Dialogs", "Floppy"), 6, 83, 36, 12, &D::floppyBox_),
    R::check(QT_TRANSLATE_NOOP("Dialogs", "Fixed"), 48, 83, 31, 12, &D::fixedBox_),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Disk Size:"), {91, 85, 39, 9}, {132, 84, 38, 12},
                &D::diskSizeField_, "diskSizeField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Price:"), 47, 102, 23, 9).labelling(&D::priceField_),
    R::ok(99, 122, 32, 14, &D::okButton_),
    R::cancel(34, 122, 38, 14),
};

// The order decides which refusal the dealer is told: with both the access time and the price
// unreadable, it is the access time, although the price field is created first.
constexpr BoundField<DiskDriveDlg, DiskDrive> DiskDriveDlg::kFields[6] = {
    B::text<&DiskDrive::name, &DiskDrive::setName>(&D::nameField_, Shown::Selected),
    B::text<&DiskDrive::manufacturer, &DiskDrive::setManufacturer>(&D::manufacturerField_),
    B::text<&DiskDrive::capacity, &DiskDrive::setCapacity>(&D::capacityField_),
    B::decimal<&DiskDrive::accessTime, &DiskDrive::setAccessTime>(&D::accessTimeField_,
                                                                  fieldText::accessTime),
    B::text<&DiskDrive::diskSize, &DiskDrive::setDiskSize>(&D::diskSizeField_),
    B::decimal<&DiskDrive::exactPrice, &DiskDrive::setExactPrice>(&D::priceField_, fieldText::price,
                                                                  Shown::Selected),
};

// The boxes are set from one flag as opposites, so an untouched dialog passes `mayTake`.
void DiskDriveDlg::shown(DiskDrive& drive) {
    floppyBox_->setChecked(drive.isFloppy() != 0);
    fixedBox_->setChecked(drive.isFloppy() == 0);
}

// Equal states mean both boxes or neither are marked; returning false ends OK before any field is
// read or stored.
bool DiskDriveDlg::mayTake() {
    if (floppyBox_->checked() != fixedBox_->checked())
        return true;
    showAlert(this, dialogText(kSelectOneMessage));
    return false;
}

// Reading one box is enough, since `mayTake` has made sure the other is its opposite.
void DiskDriveDlg::storeMore(DiskDrive& drive) {
    drive.setIsFloppy(floppyBox_->checked() ? 1 : 0);
}

} // namespace zarv
