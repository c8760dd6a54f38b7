#include "dialogs/Fields.h"

#include "model/NumberText.h"
#include "platform/Controls.h"

namespace zarv {
namespace {

void showWhole(EditLine& field, std::string_view text) {
    // A file may hold texts longer than a field takes by default; showing them cut would
    // store them cut on OK.
    if (text.size() > static_cast<std::size_t>(field.maxLength()))
        field.setMaxLength(static_cast<int>(text.size()));
    field.setValue(text);
}

} // namespace

void showText(EditLine& field, std::string_view text) {
    showWhole(field, text);
    // A text longer than its field would otherwise open scrolled to its end.
    field.setCursorPosition(0);
}

void showSelected(EditLine& field, std::string_view text) {
    showWhole(field, text);
    // Selecting backwards leaves the cursor, and so the view, at the start.
    const auto length = static_cast<int>(field.text().size());
    field.setSelection(length, -length);
}

void ExactNumber::show(EditLine& field, double value, Format format, Selection selection) {
    field_ = &field;
    value_ = value;
    shown_ = format(value);
    if (selection == Selection::All)
        showSelected(field, shown_);
    else
        showText(field, shown_);
}

double ExactNumber::takeBack() const {
    const std::string typed = field_->value();
    return typed == shown_ ? value_ : readDecimal(typed);
}

} // namespace zarv
