/*
 * Builds the basic dialog controls, each given its display font and rectangle before its text. A
 * label does the most work: new text passes through line-break clean-up, then fitting, which may
 * widen or cut the box, then naming of the field it is buddy to. Painting relies on the cut flag
 * that fitting left behind. Buttons and check boxes hold a callback and run it from Qt's clicked
 * signal, skipping an empty one.
 */
#include "platform/Controls.h"

#include "platform/Metrics.h"
#include "platform/Text.h"

#include <QPainter>

namespace zarv {
namespace {

Qt::Alignment alignmentOf(Align align) {
    switch (align) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void place(QWidget* control, const QRect& rect) {
    control->setFont(displayFont());
    control->setGeometry(rect);
}

} // namespace

TextBox::TextBox(QWidget* parent, const QRect& rect, std::string_view text, Align align)
    : QLabel(parent), rect_(rect), align_(align) {
    setTextFormat(Qt::PlainText);
    setAlignment(alignmentOf(align));
    setFocusPolicy(Qt::NoFocus);
    place(this, rect);
    // Needs the font set by place() and must precede setValue(), whose fit() reads the wrap flag.
    // With a font 16 pixels high, a box of 32 wraps and one of 31 does not.
    setWordWrap(rect.height() >= 2 * fontMetrics().height());
    setValue(text);
}

void TextBox::fit() {
    // Starts from the rectangle given at construction, not the current one, so a short text after
    // a long one shrinks the box again.
    QRect shown = rect_;
    const int needed = fontMetrics().horizontalAdvance(text()) + 2 * margin();
    const bool oneLine = !wordWrap() && !text().contains(QLatin1Char('\n'));
    if (oneLine && needed > shown.width()) {
        const int extra = needed - shown.width();
        switch (align_) {
        case Align::Left:
            shown.setWidth(needed);
            break;
        case Align::Right:
            shown.setLeft(shown.left() - extra);
            break;
        case Align::Centre:
            // Splits an odd surplus without losing a pixel: extra = 5 moves the left edge by 2 and
            // the right by 3.
            shown.adjust(-extra / 2, 0, extra - extra / 2, 0);
            break;
        }
        // Never past the edges of the window the label is in: moved back inside while the
        // window is wide enough, cut at its edges when it is not.
        if (const QWidget* area = parentWidget()) {
            // The left edge is corrected last and so wins. In a window 200 wide, a label needing
            // 240 at x = 10 first moves to x = -40, then to 0, and is then cut to a width of 200.
            if (shown.right() >= area->width())
                shown.moveRight(area->width() - 1);
            if (shown.left() < 0)
                shown.moveLeft(0);
            shown = shown.intersected(QRect(0, shown.top(), area->width(), shown.height()));
        }
    }
    // Compares with the final width, so a label that was widened enough is not cut and loses any
    // earlier tooltip.
    cut_ = oneLine && needed > shown.width();
    setToolTip(cut_ ? text() : QString());
    setGeometry(shown);
}

void TextBox::paintEvent(QPaintEvent* event) {
    if (!cut_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(room, static_cast<int>(alignment()),
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

// Gives the whole text even while an ellipsis is painted; carriage returns passed to setValue()
// come back as "\n".
std::string TextBox::value() const {
    return fromQt(text());
}

void TextBox::setValue(std::string_view text) {
    // Windows labels break lines at carriage returns as well.
    QString shown = toQt(text);
    // The pair must go first, or "\r\n" would become two line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
    fit();
    nameField();
}

void TextBox::labelField(EditLine* field) {
    setBuddy(field);
    nameField();
}

// Runs after a change of text and after a change of buddy, so either may come first. Line breaks
// become blanks: "Stock\nNo:" names the field "Stock No".
void TextBox::nameField() {
    auto* field = qobject_cast<EditLine*>(buddy());
    if (!field)
        return;
    QString name = text().simplified();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // A blank label, or one that is only a colon, falls back to the field's own name.
    field->setAccessibleName(name.isEmpty() ? field->unlabeledName() : name);
}

EditLine::EditLine(QWidget* parent, const QRect& rect, std::string_view text) : QLineEdit(parent) {
    place(this, rect);
    setValue(text);
}

std::string EditLine::value() const {
    return fromQt(text());
}

void EditLine::setValue(std::string_view text) {
    setText(toQt(text));
}

void EditLine::setUnlabeledName(std::string_view name) {
    unlabeledName_ = toQt(name);
    // A name already taken from a label stays; the new one is kept for when nameField() finds the
    // label blank.
    if (accessibleName().isEmpty())
        setAccessibleName(unlabeledName_);
}

PushButton::PushButton(QWidget* parent, const QRect& rect, std::string_view label,
                       std::function<void()> action)
    : QPushButton(toQt(label), parent), action_(std::move(action)) {
    // Enter belongs to the dialog's default action, which knows the focused button; Qt's own
    // choice of a default would move it to whichever button had the focus last.
    setAutoDefault(false);
    place(this, rect);
    connect(this, &QPushButton::clicked, this, [this] {
        if (action_)
            action_();
    });
}

CheckBox::CheckBox(QWidget* parent, const QRect& rect, std::string_view label,
                   std::function<void()> action)
    : QCheckBox(toQt(label), parent), action_(std::move(action)) {
    place(this, rect);
    // clicked comes after the mark has toggled, and only from the user.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (action_)
            action_();
    });
}

void CheckBox::setLabel(std::string_view label) {
    setText(toQt(label));
}

std::string CheckBox::label() const {
    return fromQt(text());
}

bool CheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace zarv
