#pragma once

#include "dialogs/Fields.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <string>

namespace zarv {

class Monitor;

/// The dialog in which the dealer enters the monitor; screen size and vertical
/// frequency have no field and are never changed here.
class MonitDlg final : public Dialog {
public:
    /// Edits `monitor` in a dialog centred on `parent`. Accepted when the dealer
    /// pressed OK.
    static Outcome edit(Monitor& monitor, QWidget* parent);

    /// Client size in dialog units.
    static constexpr int kWidth = 180, kHeight = 127;

    /// Writes every field into the monitor and closes.
    void accept() override;
    /// Enter never accepts the dialog.
    void defaultAction() override {}

private:
    explicit MonitDlg(QWidget* parent) : Dialog(parent, kWidth, kHeight) {}
    void initialize();
    Outcome run(Monitor& monitor);

    static const ControlRow<MonitDlg> kControls[13];

    Monitor* component_ = nullptr;
    ExactNumber dotPitch_, price_;
    EditLine* nameField_ = nullptr;
    EditLine* manufacturerField_ = nullptr;
    EditLine* resolutionField_ = nullptr;
    EditLine* dotPitchField_ = nullptr;
    EditLine* priceField_ = nullptr;
    PushButton* okButton_ = nullptr;
    PushButton* cancelButton_ = nullptr;
};

} // namespace zarv
