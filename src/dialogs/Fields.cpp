#include "dialogs/Fields.h"

#include "platform/Controls.h"

namespace zarv {

void showText(EditLine& field, std::string_view text) {
    field.setValue(text);
    // A text longer than its field would otherwise open scrolled to its end.
    field.setCursorPosition(0);
}

void showSelected(EditLine& field, std::string_view text) {
    field.setValue(text);
    // Selecting backwards leaves the cursor, and so the view, at the start.
    const auto length = static_cast<int>(field.text().size());
    field.setSelection(length, -length);
}

} // namespace zarv
