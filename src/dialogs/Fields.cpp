#include "dialogs/Fields.h"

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

} // namespace zarv
