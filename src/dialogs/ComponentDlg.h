#pragma once

#include "dialogs/CatalogueLink.h"
#include "dialogs/FieldText.h"
#include "dialogs/Fields.h"
#include "model/Margin.h"
#include "platform/Dialog.h"

#include <utility>

namespace zarv {

/// What the component dialogs share: the part they edit, its manufacturer and price fields, OK
/// and Cancel, and Enter, which presses OK (the default button) unless the focus is on Cancel.
///
/// `D` gives its client size as `kWidth` and `kHeight`, its control table as `kControls` (the
/// price field first, so that it has the focus when the dialog opens) and fills its fields in
/// `run(Part&, ...)`; it makes this base its friend.
template <class D, class Part> class ComponentDlg : public Dialog {
protected:
    explicit ComponentDlg(QWidget* parent) : Dialog(parent, D::kWidth, D::kHeight) {}

    /// Builds the dialog from its table, centred on `parent`, and runs it on `part`.
    template <class... Args> static Outcome runDialog(Part& part, QWidget* parent, Args&&... args) {
        D dialog(parent);
        dialog.build(D::kControls);
        dialog.setDefaultButton(dialog.okButton_);
        dialog.component_ = &part;
        CatalogueOffer offer(dialog, kindOf(part), D::kHeight);
        const Outcome outcome = dialog.run(part, std::forward<Args>(args)...);
        if (outcome == Outcome::Accepted)
            offer.accepted(part);
        return outcome;
    }

    /// Shows the price wholly selected, so that typing replaces it.
    void showPrice(double price) {
        price_.show(*priceField_, price, fieldText::price, ExactNumber::Selection::All);
    }

    Part* component_ = nullptr;
    ExactNumber price_;
    EditLine* priceField_ = nullptr;
    EditLine* manufacturerField_ = nullptr;
    PushButton* okButton_ = nullptr;
    PushButton* cancelButton_ = nullptr;
};

} // namespace zarv
