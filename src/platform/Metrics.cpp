#include "platform/Metrics.h"

#include "platform/Text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <cmath>
#include <functional>
#include <string>

namespace zarv {
namespace {

// For products of zero or more, any remainder adds one: 7 units at a metric of 6 in 4 parts is 42
// / 4 = 10 remainder 2, giving 11.
int roundedUp(int units, int metric, int parts) {
    const int product = units * metric;
    return product / parts + (product % parts != 0 ? 1 : 0);
}

int halfUp(double fraction, int size) {
    return static_cast<int>(fraction * size + 0.5);
}

} // namespace

namespace {

bool drawsTextAt(const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    for (char16_t c = 0x21; c < 0x7f; ++c)
        if (!metrics.inFont(QChar(c)))
            return false;
    return true;
}

} // namespace

bool drawsText(const QFont& font) {
    return drawsTextAt(font, nullptr);
}

bool drawsText(const QFont& font, const QPaintDevice& device) {
    return drawsTextAt(font, &device);
}

const QString& printableCodePage() {
    static const QString characters = [] {
        std::string bytes;
        for (int byte = 0x20; byte <= 0xff; ++byte)
            if (byte != 0x7f && byte != 0xad)
                bytes.push_back(static_cast<char>(byte));
        QString shown = toQt(bytes);
        shown.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        return shown;
    }();
    return characters;
}

namespace {

/// Each of those characters twice over, then the letters faces most often join: laid out as
/// one line, a ligature or a kerned pair among them makes the line narrower or wider.
const QString& joinedPairs() {
    static const QString pairs = [] {
        QString line;
        for (const QChar c : printableCodePage())
            line.append(c).append(c);
        return line.append(QStringLiteral("fi fl ffi ffl"));
    }();
    return pairs;
}

/// On the screen when `device` is null. A printout's face measured at its device's resolution
/// is the one its document then draws with, not a second one made for the screen.
bool columnsAt(const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    const qreal advance = metrics.horizontalAdvance(QChar(u'M'));
    if (advance <= 0)
        return false;
    // A face that lacks a character draws it from another face, at that face's width.
    for (const QChar c : printableCodePage())
        if (!metrics.inFont(c) || std::abs(metrics.horizontalAdvance(c) - advance) > 0.01)
            return false;
    // Glyphs measured alone miss what the layout of a line does to them ("ff" drawn as one
    // glyph, say); one line of pairs shows it at the cost of one layout.
    const QString& pairs = joinedPairs();
    const auto count = static_cast<qreal>(pairs.size());
    return std::abs(metrics.horizontalAdvance(pairs) - count * advance) <= 0.01 * count / 8;
}

} // namespace

bool drawsInColumns(const QFont& font) {
    return columnsAt(font, nullptr);
}

bool drawsInColumns(const QFont& font, const QPaintDevice& device) {
    return columnsAt(font, &device);
}

namespace {

std::optional<QFont> inColumns(const QString& family, const std::function<void(QFont&)>& sized,
                               const QPaintDevice* device) {
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    sized(font);
    if (columnsAt(font, device))
        return font;
    return std::nullopt;
}

std::optional<QFont> firstInColumns(const std::function<void(QFont&)>& sized,
                                    const QPaintDevice* device = nullptr) {
    // The desktop's own choice first, then the common faces; the whole list of installed
    // families only when none of those will do. What "monospace" names need not be drawn at
    // one width (nor be marked so by the font system), so every candidate is measured, not
    // asked.
    const QStringList tried{QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                            QStringLiteral("DejaVu Sans Mono"),
                            QStringLiteral("Liberation Mono"),
                            QStringLiteral("Noto Mono"),
                            QStringLiteral("Noto Sans Mono"),
                            QStringLiteral("Nimbus Mono PS"),
                            QStringLiteral("FreeMono"),
                            QStringLiteral("Courier New")};
    for (const QString& family : tried)
        if (auto font = inColumns(family, sized, device))
            return font;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && !tried.contains(family))
            if (auto font = inColumns(family, sized, device))
                return font;
    return std::nullopt;
}

} // namespace

std::optional<QFont> fixedFont(qreal points) {
    return firstInColumns([points](QFont& font) { font.setPointSizeF(points); });
}

std::optional<QFont> fixedFont(qreal points, const QPaintDevice& device) {
    return firstInColumns([points](QFont& font) { font.setPointSizeF(points); }, &device);
}

std::optional<QFont> fixedFont(const QFont& sizedLike) {
    if (sizedLike.pointSizeF() > 0)
        return fixedFont(sizedLike.pointSizeF());
    return firstInColumns([&sizedLike](QFont& font) { font.setPixelSize(sizedLike.pixelSize()); });
}

QSize screenSize() {
    // With no screen the result is an invalid QSize, -1 by -1.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

int DialogUnits::x(int units) const {
    return roundedUp(units, metrics_.averageCharWidth, 4);
}

int DialogUnits::y(int units) const {
    return roundedUp(units, metrics_.height, 8);
}

// Position and size round separately, so edges can differ from a converted sum: at an average
// width of 5, x(1) + x(1) is 4 but x(2) is 3.
QRect DialogUnits::rect(int x, int y, int width, int height) const {
    return {this->x(x), this->y(y), this->x(width), this->y(height)};
}

QPoint centreOn(const QRect& outer, QSize size) {
    const int dx = outer.width() - size.width();
    const int dy = outer.height() - size.height();
    // The remainder is -1 for an odd negative difference, so test it against zero.
    return {outer.left() + dx / 2 + (dx % 2 != 0 ? 1 : 0),
            outer.top() + dy / 2 + (dy % 2 != 0 ? 1 : 0)};
}

// The frame takes an even amount off the difference, so both ways agree unless an odd difference
// changes sign: parent 100, client 99 and frame 2 put the left edge at -1 for ClientArea and at 0
// for Frame.
QRect centredDialog(const QRect& parentOuter, QSize client, QSize frame, Centring centring) {
    const QSize outer = client + 2 * frame;
    if (centring == Centring::Frame)
        return {centreOn(parentOuter, outer), outer};
    const QPoint corner(frame.width(), frame.height());
    return {centreOn(parentOuter, client) - corner, outer};
}

QRect partOf(const QRect& outer, const Fractions& f) {
    return {outer.left() + static_cast<int>(outer.width() * f.x),
            outer.top() + static_cast<int>(outer.height() * f.y),
            static_cast<int>(outer.width() * f.width), static_cast<int>(outer.height() * f.height)};
}

QRect rectAt(const Fractions& f, QSize client) {
    return {halfUp(f.x, client.width()), halfUp(f.y, client.height()),
            halfUp(f.width, client.width()), halfUp(f.height, client.height())};
}

QRect defaultPlacement(QSize screen) {
    return rectAt({0.1, 0.1, 0.75, 0.75}, screen);
}

// A 1366 by 768 screen gives a size of 1297 by 729 at (38, 21).
QRect mainViewPlacement(QSize screen) {
    const int w = static_cast<int>(screen.width() * 0.95);
    const int h = static_cast<int>(screen.height() * 0.95);
    return {static_cast<int>(w * 0.03), static_cast<int>(h * 0.03), w, h};
}

} // namespace zarv
