#pragma once

#include "platform/Dialog.h"

namespace zarv {

/// What the form dialogs share (the invoice's details, the shop's details, a pasted part
/// list): a client size of `D::kWidth` by `D::kHeight` dialog units, the `Edited` object the
/// form shows and takes back on OK, and Enter, which never accepts a form (each says why).
///
/// `D` makes this base its friend and gives its control table as `kControls`, `initialize()`,
/// which finishes the controls the table made (its title, their language, what no row says),
/// and, if it shows what it edits, `fill(const Edited&)`; its `accept` stores what OK takes in
/// `edited_`.
template <class D, class Edited> class FormDlg : public Dialog {
public:
    /// Enter does nothing.
    void defaultAction() final {}

protected:
    explicit FormDlg(QWidget* parent) : Dialog(parent, D::kWidth, D::kHeight) {}

    /// Makes the dialog centred on `parent` from its table, shows `edited` in it and runs it.
    static Outcome run(Edited& edited, QWidget* parent) {
        D dialog(parent);
        dialog.build(D::kControls);
        dialog.initialize();
        dialog.edited_ = &edited;
        dialog.fill(edited);
        return dialog.runModal();
    }

    /// Shows `edited` in the controls; nothing unless D hides it.
    void fill(const Edited&) {}

    Edited* edited_ = nullptr;
};

} // namespace zarv
