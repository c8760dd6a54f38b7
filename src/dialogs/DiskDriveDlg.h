#pragma once

#include "dialogs/ComponentDlg.h"
#include "model/DiskDrive.h"

#include <string_view>

namespace zarv {

/// The dialog in which the dealer enters a fixed or floppy disk drive; OK needs exactly one of
/// the Floppy and Fixed boxes marked.
class DiskDriveDlg final : public ComponentDlg<DiskDriveDlg, DiskDrive> {
public:
    /// Client size in dialog units.
    static constexpr int kWidth = 175, kHeight = 144;
    /// Shown when OK finds both boxes or neither marked.
    static constexpr const char* kSelectOneMessage =
        QT_TRANSLATE_NOOP("Dialogs", "Select either floppy or fixed drive.");

    /// The controls in creation order.
    static const ControlRow<DiskDriveDlg> kControls[12];
    /// The fields bound to the drive, in the order OK checks them.
    static const BoundField<DiskDriveDlg, DiskDrive> kFields[6];

private:
    friend ComponentDlg;
    using ComponentDlg::ComponentDlg;
    void shown(DiskDrive& drive);
    /// OK checks the boxes before any field.
    bool mayTake();
    void storeMore(DiskDrive& drive);

    EditLine* nameField_ = nullptr;
    EditLine* capacityField_ = nullptr;
    EditLine* accessTimeField_ = nullptr;
    EditLine* diskSizeField_ = nullptr;
    CheckBox* floppyBox_ = nullptr;
    CheckBox* fixedBox_ = nullptr;
};

} // namespace zarv
