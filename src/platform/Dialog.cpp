/*
 * Builds frameless modal dialogs whose controls are placed in dialog units, and brings the ways of
 * closing them to one exit. The constructor turns units into pixels and makes the client area,
 * which must exist before any control is added, since controls are created as its children.
 * runModal then blocks until end supplies the outcome; buttons, keys and closing reach end through
 * accept and cancel, which a subclass may override.
 */
#include "platform/Dialog.h"

#include "platform/Busy.h"
#include "platform/HelpWindow.h"
#include "platform/Text.h"
#include "platform/TextArea.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFrame>

namespace zarv {
namespace {

// The parent's outer rectangle on the screen; a child window has no frame of its own.
QRect outerOf(const QWidget* parent) {
    // frameGeometry is in screen coordinates for a window, while a child's own geometry is
    // relative to its parent and has to be mapped. Without a parent the primary screen stands in,
    // or an empty rectangle when there is no screen.
    if (parent && parent->isWindow())
        return parent->frameGeometry();
    if (parent)
        return {parent->mapToGlobal(QPoint(0, 0)), parent->size()};
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

Dialog::Dialog(QWidget* parent, int width, int height, Centring centring)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), units_(DialogUnits::current()) {
    setFont(displayFont());
    const QSize frame = dialogFrame();
    const QSize size(units_.x(width), units_.y(height));
    setGeometry(centredDialog(outerOf(parent), size, frame, centring));
    client_ = new QWidget(this);
    // The client area starts one frame thickness in from the top left, which leaves the border
    // free for paintEvent to draw on.
    client_->setGeometry(QRect(QPoint(frame.width(), frame.height()), size));
}

void Dialog::setTitle(std::string_view title) {
    setWindowTitle(toQt(title));
}

Outcome Dialog::runModal() {
    // Held until the function returns, so the suspension covers the whole modal run.
    const BusyPeriod::Suspension answerable;
    return exec() == QDialog::Accepted ? Outcome::Accepted : Outcome::Cancelled;
}

void Dialog::end(Outcome outcome) {
    // Calls done directly: reject is overridden to call cancel, which comes back here, so going
    // through reject would recurse without end.
    done(outcome == Outcome::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void Dialog::accept() {
    end(Outcome::Accepted);
}

void Dialog::cancel() {
    end(Outcome::Cancelled);
}

void Dialog::defaultAction() {
    // Enter on a button the dealer moved to means that button, as Space does.
    auto* focused = qobject_cast<PushButton*>(focusWidget());
    // A focused push button takes precedence even when disabled; Enter then does nothing and does
    // not fall back to the default button.
    PushButton* pressed = focused ? focused : defaultButton_;
    if (pressed && pressed->isEnabled())
        pressed->click();
}

void Dialog::setDefaultButton(PushButton* button) {
    // The old button is cleared before the new one is marked, so passing the same button again
    // leaves it the default, and null leaves none.
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

TextBox* Dialog::addTextBox(std::string_view text, int x, int y, int w, int h, Align align) {
    return new TextBox(client_, units_.rect(x, y, w, h), text, align);
}

EditLine* Dialog::addEditLine(int x, int y, int w, int h, std::string_view text) {
    return new EditLine(client_, units_.rect(x, y, w, h), text);
}

EditLine* Dialog::addNamedLine(Place at, std::string_view text, const char* name,
                               const char* unlabeledName) {
    EditLine* line = addEditLine(at.x, at.y, at.width, at.height, text);
    if (name)
        line->setObjectName(name);
    if (unlabeledName)
        line->setUnlabeledName(unlabeledName);
    return line;
}

TextArea* Dialog::addNamedArea(Place at, const char* name) {
    auto* area = new TextArea(client_, units_.rect(at.x, at.y, at.width, at.height));
    if (name)
        area->setObjectName(name);
    return area;
}

PushButton* Dialog::addPushButton(std::string_view label, int x, int y, int w, int h,
                                  std::function<void()> action) {
    return new PushButton(client_, units_.rect(x, y, w, h), label, std::move(action));
}

CheckBox* Dialog::addCheckBox(std::string_view label, int x, int y, int w, int h,
                              std::function<void()> action) {
    return new CheckBox(client_, units_.rect(x, y, w, h), label, std::move(action));
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Enter key of the keypad carries KeypadModifier, so that one is allowed; with Shift,
        // Ctrl or Alt the key is passed on.
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        defaultAction();
        return;
    case Qt::Key_Escape:
        if (event->modifiers() != Qt::NoModifier)
            break;
        cancel();
        return;
    case Qt::Key_F1:
        if (event->modifiers() != Qt::NoModifier)
            break;
        HelpWindow::showFor(this);
        return;
    default:
        break;
    }
    // Goes past QDialog to QWidget, because QDialog's handler has its own treatment of Enter and
    // Escape.
    QWidget::keyPressEvent(event);
}

void Dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Creation order is the focus order; the first control that takes the focus gets it.
    for (QObject* child : client_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) {
            control->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void Dialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = dialogFrame().width();
    frame.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

} // namespace zarv
