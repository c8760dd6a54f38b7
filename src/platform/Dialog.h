#pragma once

#include "platform/Controls.h"
#include "platform/Metrics.h"

#include <QDialog>

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

namespace zarv {

class Dialog;

/// How a modal dialog ended.
enum class Outcome { Cancelled, Accepted };

/// The kinds of control a dialog's table can hold.
enum class ControlKind { Text, Edit, Button, Check };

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
    const char* name = nullptr;          ///< object name, for tests that look a control up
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
    /// The OK button, kept in `field`.
    static constexpr Row ok(int x, int y, int w, int h, PushButton* D::*field);
    /// The Cancel button, kept in `field`.
    static constexpr Row cancel(int x, int y, int w, int h, PushButton* D::*field);
    /// A check box kept in `field`, running `action` (if any) after each toggle.
    static constexpr Row check(const char* text, int x, int y, int w, int h, CheckBox* D::*field,
                               void (D::*action)() = nullptr) {
        Row row = placed(ControlKind::Check, text, x, y, w, h);
        row.action = action;
        row.checkBox = field;
        return row;
    }
};

/// A modal dialog laid out in dialog units, centred on its parent, with a
/// dialog frame and no caption bar. Created hidden; `runModal` shows it.
///
/// Focus starts at the first control that takes it; Tab and Shift+Tab follow
/// creation order; Enter sends `defaultAction`; Escape and closing send `cancel`; F1 opens the
/// manual at the dialog's section. A push button made the default is drawn as such and pressed
/// by Enter.
class Dialog : public QDialog {
    Q_OBJECT
public:
    /// A hidden dialog whose client area is `width` × `height` dialog units, centred on `parent`
    /// as `centring` says.
    Dialog(QWidget* parent, int width, int height, Centring centring = Centring::ClientArea);

    /// The units the dialog was laid out with (read from the display font when it was created).
    const DialogUnits& units() const { return units_; }
    /// The area the controls live in.
    QWidget* clientArea() const { return client_; }
    /// Sets the window title (Windows-1252), shown by the desktop and read by tests.
    void setTitle(std::string_view title);

    /// Shows the dialog and runs it modally until `end`; answers the outcome given to `end`.
    Outcome runModal();
    /// Ends the modal run with `outcome`.
    void end(Outcome outcome);

    /// OK: ends accepted unless a dialog overrides it.
    void accept() override;
    /// Cancel, Escape and closing: ends cancelled unless a dialog overrides it.
    virtual void cancel();
    /// Enter: presses the focused push button, else the default button; without either it
    /// does nothing.
    virtual void defaultAction();
    /// Makes `button` the one drawn as the default and pressed by Enter.
    void setDefaultButton(PushButton* button);

    TextBox* addTextBox(std::string_view text, int x, int y, int w, int h,
                        Align align = Align::Left);
    EditLine* addEditLine(int x, int y, int w, int h, std::string_view text = {});
    PushButton* addPushButton(std::string_view label, int x, int y, int w, int h,
                              std::function<void()> action);
    CheckBox* addCheckBox(std::string_view label, int x, int y, int w, int h,
                          std::function<void()> action = {});

protected:
    /// Creates every control of `rows` in order, storing each in its field.
    template <class D, std::size_t N> void build(const ControlRow<D> (&rows)[N]);
    /// An edit line at `at` showing `text`, with its object name and blank-label name if given.
    EditLine* addNamedLine(Place at, std::string_view text, const char* name,
                           const char* unlabeledName);

    void reject() override { cancel(); }
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DialogUnits units_;
    QWidget* client_ = nullptr;
    PushButton* defaultButton_ = nullptr;
};

template <class D>
constexpr ControlRow<D> Rows<D>::ok(int x, int y, int w, int h, PushButton* D::*field) {
    return button(QT_TRANSLATE_NOOP("Dialogs", "OK"), x, y, w, h, &Dialog::accept, field);
}

template <class D>
constexpr ControlRow<D> Rows<D>::cancel(int x, int y, int w, int h, PushButton* D::*field) {
    return button(QT_TRANSLATE_NOOP("Dialogs", "Cancel"), x, y, w, h, &Dialog::cancel, field);
}

template <class D, std::size_t N> void Dialog::build(const ControlRow<D> (&rows)[N]) {
    D& self = static_cast<D&>(*this);
    // A row that names a field keeps its control there.
    const auto keep = [&self](auto field, auto* control) {
        if (field)
            self.*field = control;
    };
    // A label may come before or after its field, so labels are tied once all exist.
    std::array<TextBox*, N> labels{};
    for (std::size_t i = 0; i < N; ++i) {
        const ControlRow<D>& row = rows[i];
        std::function<void()> action;
        if (row.action)
            action = [&self, a = row.action] { (self.*a)(); };
        else if (row.dialogAction)
            action = [this, a = row.dialogAction] { (this->*a)(); };
        switch (row.kind) {
        case ControlKind::Text:
            labels[i] = addTextBox(row.text, row.x, row.y, row.width, row.height, row.align);
            keep(row.textBox, labels[i]);
            if (row.makesField())
                keep(row.labelled, addNamedLine(row.field, "", row.name, row.unlabeledName));
            break;
        case ControlKind::Edit:
            keep(row.editLine, addNamedLine({row.x, row.y, row.width, row.height}, row.text,
                                            row.name, row.unlabeledName));
            break;
        case ControlKind::Button:
            keep(row.pushButton,
                 addPushButton(row.text, row.x, row.y, row.width, row.height, std::move(action)));
            break;
        case ControlKind::Check:
            keep(row.checkBox,
                 addCheckBox(row.text, row.x, row.y, row.width, row.height, std::move(action)));
            break;
        }
    }
    for (std::size_t i = 0; i < N; ++i)
        if (labels[i] && rows[i].labelled && self.*rows[i].labelled)
            labels[i]->labelField(self.*rows[i].labelled);
}

} // namespace zarv
