#pragma once

#include "dialogs/ComponentDlg.h"
#include "model/Monitor.h"

namespace zarv {

/// The dialog in which the dealer enters the monitor; screen size and vertical
/// frequency have no field and are never changed here.
class MonitDlg final : public ComponentDlg<MonitDlg, Monitor> {
public:
    /// Client size in dialog units.
    static constexpr int kWidth = 180, kHeight = 127;

    /// The controls in creation order.
    static const ControlRow<MonitDlg> kControls[9];
    /// The fields bound to the monitor, in the order OK checks them.
    static const BoundField<MonitDlg, Monitor> kFields[5];

private:
    friend ComponentDlg;
    using ComponentDlg::ComponentDlg;

    EditLine* nameField_ = nullptr;
    EditLine* resolutionField_ = nullptr;
    EditLine* dotPitchField_ = nullptr;
};

} // namespace zarv
