#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace zarv {

/// A multi-line edit field with a border, for texts of several lines such as an address. Enter
/// starts a new line; Tab moves on to the next control.
class TextArea final : public QPlainTextEdit {
    Q_OBJECT
public:
    TextArea(QWidget* parent, const QRect& rect, const QString& text = {});
    /// The typed text, lines separated by line feeds.
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
};

} // namespace zarv
