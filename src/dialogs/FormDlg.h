#pragma once

#include "platform/Dialog.h"

namespace zarv {

/// What the form dialogs share (the invoice's details, the shop's details, a pasted part
/// list): a client size of `D::kWidth` by `D::kHeight` dialog units, the OK and Cancel buttons
/// of its control table, and Enter, which never accepts a form (each says why).
template <class D> class FormDlg : public Dialog {
public:
    /// Enter does nothing.
    void defaultAction() final {}

protected:
    explicit FormDlg(QWidget* parent) : Dialog(parent, D::kWidth, D::kHeight) {}

    PushButton* okButton_ = nullptr;
    PushButton* cancelButton_ = nullptr;
};

} // namespace zarv
