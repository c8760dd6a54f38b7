#pragma once

#include "platform/Controls.h"

namespace zarv {

// A dialog's controls as data: one row per control, in creation order (which Tab follows unless
// the dialog moves a control in it), each naming the member of the dialog class that keeps the
// control made from it wherever the dialog reaches the control through a member.

class Dialog;
class TextArea;

/// The kinds of control a dialog's table can hold: a label, a field of one line or of several
/// (an area), a push button, a check box.
enum class ControlKind { Text, Edit, Area, Button, Check };

/// A control's place in dialog units.
struct Place {
    int x = 0, y = 0, width = 0, height = 0;
};

/// One row of a dialog's control table: kind, text, place in dialog units, and
/// where the created control goes. Write rows with the `Rows<D>` helpers below.
template <class D> struct ControlRow {
    ControlKind kind = ControlKind::Text;
    const char* text = "";
    int x = 0, y = 0, width = 0, height = 0;
    Align align = Align::Left;
    void (D::*action)() = nullptr;
    void (Dialog::*dialogAction)() = nullptr; ///< an action D inherits (accept, cancel)
    TextBox* D::*textBox = nullptr;
    EditLine* D::*editLine = nullptr;
    PushButton* D::*pushButton = nullptr;
    CheckBox* D::*checkBox = nullptr;
    TextArea* D::*textArea = nullptr;
    const char* name = nullptr;          ///< object name, by which tests and helpers find it
    EditLine* D::*labelled = nullptr;    ///< the field a label names
    const char* unlabeledName = nullptr; ///< a field's accessible name while its label is blank
    /// Where a label's own edit line goes, made right after it (kept in `labelled`, named
    /// `name`); a label without one has no height here.
    Place field{};

    /// Whether this label makes the edit line it names.
    constexpr bool makesField() const { return kind == ControlKind::Text && field.height != 0; }

    /// This label names the field `field`: it is the field's buddy and its accessible name.
    constexpr ControlRow labelling(EditLine* D::*field) const {
        ControlRow row = *this;
        row.labelled = field;
        return row;
    }
    /// This control is named `objectName`.
    constexpr ControlRow named(const char* objectName) const {
        ControlRow row = *this;
        row.name = objectName;
        return row;
    }
    /// The field's accessible name while its label is blank.
    constexpr ControlRow namedWhenUnlabeled(const char* spoken) const {
        ControlRow row = *this;
        row.unlabeledName = spoken;
        return row;
    }
};

/// Builders of control rows for a dialog class D.
template <class D> struct Rows {
    using Row = ControlRow<D>;
    /// A control of `kind` showing `text` at x, y, w × h.
    static constexpr Row placed(ControlKind kind, const char* text, int x, int y, int w, int h) {
        return {.kind = kind, .text = text, .x = x, .y = y, .width = w, .height = h};
    }
    /// A label, optionally kept in `field`.
    static constexpr Row label(const char* text, int x, int y, int w, int h,
                               TextBox* D::*field = nullptr, Align align = Align::Left) {
        Row row = placed(ControlKind::Text, text, x, y, w, h);
        row.align = align;
        row.textBox = field;
        return row;
    }
    /// A label at `at` and, right after it, the edit line it names at `fieldAt`, kept in `field`
    /// and named `name`.
    static constexpr Row labelled(const char* text, Place at, Place fieldAt, EditLine* D::*field,
                                  const char* name, Align align = Align::Left) {
        Row row = label(text, at.x, at.y, at.width, at.height, nullptr, align).labelling(field);
        row.field = fieldAt;
        row.name = name;
        return row;
    }
    /// An edit line kept in `field`, named `name`.
    static constexpr Row edit(int x, int y, int w, int h, EditLine* D::*field,
                              const char* name = nullptr) {
        Row row = placed(ControlKind::Edit, "", x, y, w, h);
        row.editLine = field;
        row.name = name;
        return row;
    }
    /// A field of several lines kept in `field`, named `name`.
    static constexpr Row area(int x, int y, int w, int h, TextArea* D::*field, const char* name) {
        Row row = placed(ControlKind::Area, "", x, y, w, h);
        row.textArea = field;
        row.name = name;
        return row;
    }
    /// A push button running `action` on the dialog.
    static constexpr Row button(const char* text, int x, int y, int w, int h, void (D::*action)(),
                                PushButton* D::*field = nullptr) {
        Row row = placed(ControlKind::Button, text, x, y, w, h);
        row.action = action;
        row.pushButton = field;
        return row;
    }
    /// A push button running an action the dialog inherits (`&D::accept`, `&D::cancel`).
    static constexpr Row button(const char* text, int x, int y, int w, int h,
                                void (Dialog::*action)(), PushButton* D::*field = nullptr) {
        Row row = placed(ControlKind::Button, text, x, y, w, h);
        row.dialogAction = action;
        row.pushButton = field;
        return row;
    }
    /// The OK button, kept in `field` if any.
    static constexpr Row ok(int x, int y, int w, int h, PushButton* D::*field = nullptr);
    /// The Cancel button, kept in `field` if any.
    static constexpr Row cancel(int x, int y, int w, int h, PushButton* D::*field = nullptr);
    /// A check box kept in `field`, running `action` (if any) after each toggle.
    static constexpr Row check(const char* text, int x, int y, int w, int h, CheckBox* D::*field,
                               void (D::*action)() = nullptr) {
        Row row = placed(ControlKind::Check, text, x, y, w, h);
        row.action = action;
        row.checkBox = field;
        return row;
    }
};

} // namespace zarv
