#pragma once

#include "dialogs/CatalogueLink.h"
#include "dialogs/FieldBinder.h"
#include "dialogs/Fields.h"
#include "model/Margin.h"
#include "platform/Dialog.h"

#include <utility>

namespace zarv {

/// What the component dialogs share: the part they edit, its bound fields shown on opening and
/// taken back on OK, OK and Cancel, and Enter, which presses OK (the default button) unless the
/// focus is on Cancel.
///
/// `D` gives its client size as `kWidth` and `kHeight`, its control table as `kControls` (the
/// price field first, so that it has the focus when the dialog opens) and its fields bound to
/// the part as `kFields`, in the order OK checks them; it makes this base its friend. What a
/// dialog shows or takes beyond its bound fields it does in the hooks below, which it hides.
template <class D, class Part> class ComponentDlg : public Dialog {
public:
    /// Edits `part` in a dialog centred on `parent`. Accepted when the dealer pressed OK and
    /// every field was taken.
    static Outcome edit(Part& part, QWidget* parent) { return runDialog(part, parent); }

    /// Takes back every bound field in table order; the first refused one is told and the
    /// dialog stays open with everything as typed. Otherwise stores them all and closes.
    void accept() final {
        D& self = static_cast<D&>(*this);
        if (!self.mayTake())
            return;
        FieldCheck check(this);
        fields_.take(self, check);
        self.takeMore(check);
        if (check.tellRefusal())
            return;
        Part& part = *component_;
        fields_.store(part);
        self.storeMore(part);
        end(Outcome::Accepted);
    }

protected:
    explicit ComponentDlg(QWidget* parent) : Dialog(parent, D::kWidth, D::kHeight) {}

    /// Builds the dialog from its table, centred on `parent`, and runs it on `part`.
    template <class... Args> static Outcome runDialog(Part& part, QWidget* parent, Args&&... args) {
        D dialog(parent);
        dialog.build(D::kControls);
        translateTable(dialog, D::kControls);
        dialog.setDefaultButton(dialog.okButton_);
        dialog.component_ = &part;
        CatalogueOffer offer(dialog, kindOf(part), D::kHeight);
        dialog.offer_ = &offer;
        dialog.showMore(part, std::forward<Args>(args)...);
        dialog.fields_.show(dialog, part);
        dialog.shown(part);
        const Outcome outcome = dialog.runModal();
        if (outcome == Outcome::Accepted)
            offer.accepted(part);
        return outcome;
    }

    // The hooks, doing nothing unless D hides them.
    /// Before the bound fields are shown (with `edit`'s further arguments).
    void showMore(Part&) {}
    /// After the bound fields are shown.
    void shown(Part&) {}
    /// On OK, before any field is checked: false keeps the dialog open.
    bool mayTake() { return true; }
    /// On OK, after the bound fields are checked, with the same check.
    void takeMore(FieldCheck&) {}
    /// On OK, after the bound fields are stored.
    void storeMore(Part&) {}

    Part* component_ = nullptr;
    CatalogueOffer* offer_ = nullptr;
    EditLine* priceField_ = nullptr;
    EditLine* manufacturerField_ = nullptr;
    PushButton* okButton_ = nullptr;

private:
    FieldBinder<D, Part> fields_;
};

} // namespace zarv
