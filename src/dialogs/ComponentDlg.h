#pragma once

#include "dialogs/BoundField.h"
#include "dialogs/CatalogueLink.h"
#include "dialogs/DialogText.h"
#include "dialogs/Fields.h"
#include "model/Margin.h"
#include "platform/Dialog.h"
#include "platform/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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
    /// Takes back every bound field in table order; the first refused one is told and the
    /// dialog stays open with everything as typed. Otherwise stores them all and closes.
    void accept() final {
        D& self = static_cast<D&>(*this);
        if (!self.mayTake())
            return;
        FieldCheck check(this);
        std::array<Taken, fieldCount()> taken{};
        for (std::size_t i = 0; i < fieldCount(); ++i)
            taken[i] = take(check, D::kFields[i], i);
        self.takeMore(check);
        if (check.tellRefusal())
            return;
        Part& part = *component_;
        for (std::size_t i = 0; i < fieldCount(); ++i)
            store(part, D::kFields[i], std::move(taken[i]));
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
        dialog.showFields(part);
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
    PushButton* cancelButton_ = nullptr;

private:
    static constexpr std::size_t fieldCount() { return std::extent_v<decltype(D::kFields)>; }
    using Field = BoundField<D, Part>;

    /// A field's value as OK took it.
    struct Taken {
        std::string text;
        std::int16_t count = 0;
        double decimal = 0.0;
    };

    // Whole texts, never cut: OK on an untouched dialog must give back what it was given.
    void showFields(const Part& part) {
        D& self = static_cast<D&>(*this);
        numbers_.assign(fieldCount(), ExactNumber());
        for (std::size_t i = 0; i < fieldCount(); ++i) {
            const Field& bound = D::kFields[i];
            EditLine& line = *(self.*bound.field);
            switch (bound.kind) {
            case FieldKind::Text:
                if (bound.shown == Shown::Selected)
                    showSelected(line, bound.readText(part));
                else
                    showText(line, bound.readText(part));
                break;
            case FieldKind::Count:
                showText(line, bound.countFormat(bound.readCount(part)));
                break;
            case FieldKind::Decimal:
                numbers_[i].show(line, bound.readDecimal(part), bound.decimalFormat,
                                 bound.shown == Shown::Selected ? ExactNumber::Selection::All
                                                                : ExactNumber::Selection::None);
                break;
            }
        }
    }

    Taken take(FieldCheck& check, const Field& bound, std::size_t at) {
        D& self = static_cast<D&>(*this);
        EditLine& line = *(self.*bound.field);
        // Named as the dealer reads its label.
        const std::string name =
            messageName(fromQt(dialogText(labelOf(D::kControls, bound.field).data())));
        Taken taken;
        switch (bound.kind) {
        case FieldKind::Text:
            taken.text = check.text(line, name);
            break;
        case FieldKind::Count:
            taken.count = check.count(line, name);
            break;
        case FieldKind::Decimal:
            taken.decimal = check.number(numbers_[at], name);
            break;
        }
        return taken;
    }

    static void store(Part& part, const Field& bound, Taken&& taken) {
        switch (bound.kind) {
        case FieldKind::Text:
            bound.writeText(part, std::move(taken.text));
            break;
        case FieldKind::Count:
            bound.writeCount(part, taken.count);
            break;
        case FieldKind::Decimal:
            bound.writeDecimal(part, taken.decimal);
            break;
        }
    }

    std::vector<ExactNumber> numbers_; ///< one per bound field, used by the decimal ones
};

} // namespace zarv
