#pragma once

#include "platform/ControlTable.h"
#include "platform/Controls.h"
#include "platform/Metrics.h"

#include <QDialog>

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

namespace zarv {

/// How a modal dialog ended.
enum class Outcome { Cancelled, Accepted };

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
    /// An empty area at `at` with its object name if given.
    TextArea* addNamedArea(Place at, const char* name);

    void reject() override { cancel(); }
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DialogUnits units_;
    QWidget* client_ = nullptr;
    PushButton* defaultButton_ = nullptr;
};

// The table's OK and Cancel rows run what every dialog has.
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
        case ControlKind::Area:
            keep(row.textArea, addNamedArea({row.x, row.y, row.width, row.height}, row.name));
            break;
        case ControlKind::Button:
            keep(row.pushButton,
                 addPushButton(row.text, row.x, row.y, row.width, row.height, std::move(action)));
            break;
        case ControlKind::Check: {
            CheckBox* box =
                addCheckBox(row.text, row.x, row.y, row.width, row.height, std::move(action));
            if (row.name)
                box->setObjectName(row.name);
            keep(row.checkBox, box);
            break;
        }
        }
    }
    for (std::size_t i = 0; i < N; ++i)
        if (labels[i] && rows[i].labelled && self.*rows[i].labelled)
            labels[i]->labelField(self.*rows[i].labelled);
}

} // namespace zarv
