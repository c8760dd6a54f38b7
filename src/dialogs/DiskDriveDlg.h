#pragma once

#include "dialogs/Fields.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zarv {

class DiskDrive;

/// The dialog in which the dealer enters a fixed or floppy disk drive.
class DiskDriveDlg final : public Dialog {
public:
    /// Edits `drive` in a dialog centred on `parent`. Accepted when the dealer
    /// pressed OK with exactly one of the Floppy and Fixed boxes marked.
    static Outcome edit(DiskDrive& drive, QWidget* parent);

    /// Client size in dialog units.
    static constexpr int kWidth = 175, kHeight = 144;
    /// Shown when OK finds both boxes or neither marked.
    static constexpr std::string_view kSelectOneMessage = "Select either floppy or fixed drive.";

    /// Checks the boxes, then writes every field into the drive and closes.
    void accept() override;
    /// Enter never accepts the dialog.
    void defaultAction() override {}

private:
    explicit DiskDriveDlg(QWidget* parent) : Dialog(parent, kWidth, kHeight) {}
    void initialize();
    Outcome run(DiskDrive& drive);

    static const ControlRow<DiskDriveDlg> kControls[17];

    DiskDrive* component_ = nullptr;
    ExactNumber accessTime_, price_;
    EditLine* nameField_ = nullptr;
    EditLine* manufacturerField_ = nullptr;
    EditLine* capacityField_ = nullptr;
    EditLine* accessTimeField_ = nullptr;
    EditLine* diskSizeField_ = nullptr;
    EditLine* priceField_ = nullptr;
    PushButton* okButton_ = nullptr;
    PushButton* cancelButton_ = nullptr;
    CheckBox* floppyBox_ = nullptr;
    CheckBox* fixedBox_ = nullptr;
};

} // namespace zarv
