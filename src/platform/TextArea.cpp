/*
 * A plain-text field that wraps at its own width and lets Tab leave it.
 */
#include "platform/TextArea.h"

namespace zarv {

TextArea::TextArea(QWidget* parent, const QRect& rect, const QString& text)
    : QPlainTextEdit(text, parent) {
    setGeometry(rect);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

} // namespace zarv
