// What the windows and dialogs are measured by: the display font and the style, which belong to
// Qt Widgets. Apart from the rest of Metrics so that what lays out a document (zarv-render) links
// Qt Gui alone.

#include "platform/Metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace zarv {

QFont displayFont() {
    return QApplication::font();
}

std::optional<QFont> fixedFont() {
    return fixedFont(displayFont());
}

FontMetrics displayFontMetrics() {
    const QFontMetrics metrics(displayFont());
    // The font's own average (from its glyph table) runs narrow for proportional fonts and
    // cuts labels laid out in dialog units; the mean advance of the 52 letters, rounded,
    // measures what the labels hold.
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int average = (metrics.horizontalAdvance(letters) + 26) / 52;
    return {average, metrics.height()};
}

QSize dialogFrame() {
    const int width = QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {width, width};
}

void setOuterGeometry(QWidget* window, const QRect& outer) {
    // The frame is known once the platform window exists.
    window->winId();
    const QMargins frame =
        window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    window->setGeometry(outer.marginsRemoved(frame));
}

} // namespace zarv
