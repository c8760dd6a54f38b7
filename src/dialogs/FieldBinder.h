#pragma once

#include "dialogs/BoundField.h"
#include "dialogs/DialogText.h"
#include "dialogs/Fields.h"
#include "platform/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zarv {

/// Shows the fields a dialog D binds to its Part (`D::kFields`) and takes them back on OK,
/// keeping the exact value of each number shown.
template <class D, class Part> class FieldBinder final {
public:
    // Whole texts, never cut: OK on an untouched dialog must give back what it was given.
    void show(D& dialog, const Part& part) {
        numbers_.assign(count(), ExactNumber());
        for (std::size_t i = 0; i < count(); ++i) {
            const Field& bound = D::kFields[i];
            EditLine& line = *(dialog.*bound.field);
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

    /// Takes back every field in table order; `check` remembers the first refused.
    void take(D& dialog, FieldCheck& check) {
        taken_.assign(count(), Taken());
        for (std::size_t i = 0; i < count(); ++i) {
            const Field& bound = D::kFields[i];
            EditLine& line = *(dialog.*bound.field);
            // Named as the dealer reads its label.
            const std::string name =
                messageName(fromQt(dialogText(labelOf(D::kControls, bound.field).data())));
            switch (bound.kind) {
            case FieldKind::Text:
                taken_[i].text = check.text(line, name);
                break;
            case FieldKind::Count:
                taken_[i].count = check.count(line, name);
                break;
            case FieldKind::Decimal:
                taken_[i].decimal = check.number(numbers_[i], name);
                break;
            }
        }
    }

    /// Writes what `take` took into `part`.
    void store(Part& part) {
        for (std::size_t i = 0; i < count() && i < taken_.size(); ++i) {
            const Field& bound = D::kFields[i];
            switch (bound.kind) {
            case FieldKind::Text:
                bound.writeText(part, std::move(taken_[i].text));
                break;
            case FieldKind::Count:
                bound.writeCount(part, taken_[i].count);
                break;
            case FieldKind::Decimal:
                bound.writeDecimal(part, taken_[i].decimal);
                break;
            }
        }
    }

private:
    using Field = BoundField<D, Part>;
    // A function, so that D is complete when it is read.
    static constexpr std::size_t count() { return std::extent_v<decltype(D::kFields)>; }

    /// A field's value as OK took it.
    struct Taken {
        std::string text;
        std::int16_t count = 0;
        double decimal = 0.0;
    };

    std::vector<ExactNumber> numbers_; ///< one per bound field, used by the decimal ones
    std::vector<Taken> taken_;
};

} // namespace zarv
