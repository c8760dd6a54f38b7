#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QRect>
#include <QSize>

#include <optional>
#include <string_view>

class QPaintDevice;
class QWidget;

namespace zarv {

/// The display font's average character width (the mean advance of the letters A to Z and
/// a to z) and full character height (leading included), in pixels.
struct FontMetrics {
    int averageCharWidth = 0;
    int height = 0;
};

/// The font every window, dialog and control of the program draws in.
QFont displayFont();
/// A face at the display font's size that draws every printable Windows-1252 character at one
/// advance, for text laid out in columns: the desktop's fixed-pitch font when it does, else the
/// first of the common fixed-pitch families that does. None when no installed face does.
std::optional<QFont> fixedFont();
/// The same at `points` points.
std::optional<QFont> fixedFont(qreal points);
/// The same at `points` points, measured as `device` draws it (at its resolution).
std::optional<QFont> fixedFont(qreal points, const QPaintDevice& device);
/// The same at the size of `sizedLike`: its points, or its pixels when it has no point size.
std::optional<QFont> fixedFont(const QFont& sizedLike);
/// Every character a quotation line can hold, as the code page gives them, once each: the
/// soft hyphen, which shows in no face, and the code page's unassigned bytes left out.
const QString& printableCodePage();
/// Whether `font` draws every printable Windows-1252 character, each at one advance, so that
/// columns of text line up.
bool drawsInColumns(const QFont& font);
/// The same as `device` draws it, at its resolution.
bool drawsInColumns(const QFont& font, const QPaintDevice& device);
/// Whether `font` has a glyph of its own for every printable ASCII character.
bool drawsText(const QFont& font);
/// The same as `device` draws it: a document asks at its own resolution, which loads no face
/// for the screen beside the one it draws with.
bool drawsText(const QFont& font, const QPaintDevice& device);
/// What the dealer is told when no installed face draws text at all.
inline constexpr std::string_view kNoFont = QT_TRANSLATE_NOOP(
    "zarv::Metrics", "No font is installed that can draw the document's text. Please install one, "
                     "such as DejaVu Sans (package fonts-dejavu-core).");
/// What the dealer is told when no installed face draws text in columns.
inline constexpr std::string_view kNoFixedFont = QT_TRANSLATE_NOOP(
    "zarv::Metrics",
    "No fixed-pitch font is installed that draws every character at one width, so the "
    "quotation's columns would not line up. Please install one, such as DejaVu Sans Mono "
    "(package fonts-dejavu-core) or Liberation Mono (fonts-liberation).");
/// The display font's metrics, read from Qt afresh on every call.
FontMetrics displayFontMetrics();
/// The primary screen's size in pixels, read afresh on every call.
QSize screenSize();
/// Width and height of the frame drawn around a dialog, from the current style.
QSize dialogFrame();

/// Converts dialog units to pixels, rounding every value up to a whole pixel.
class DialogUnits final {
public:
    explicit DialogUnits(FontMetrics metrics) : metrics_(metrics) {}
    /// Units of the display font as it is now.
    static DialogUnits current() { return DialogUnits(displayFontMetrics()); }

    /// A quarter of the average character width per unit.
    int x(int units) const;
    /// An eighth of the character height per unit.
    int y(int units) const;
    /// A rectangle given in dialog units, in pixels.
    QRect rect(int x, int y, int width, int height) const;

private:
    FontMetrics metrics_;
};

/// The top-left corner that centres `size` on `outer`: truncating division, +1 on an odd
/// difference.
QPoint centreOn(const QRect& outer, QSize size);

/// A region of a parent's client area, each edge as a fraction of the client size.
struct Fractions {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// `fractions` of a client area of `client`: each value fraction × size + 0.5, truncated.
QRect rectAt(const Fractions& fractions, QSize client);

/// How a dialog of a client size is centred on its parent.
enum class Centring {
    ClientArea, ///< the client area is centred, and the frame drawn around it
    Frame,      ///< the client area with its frame is centred
};

/// The outer rectangle of a dialog whose client area is `client` pixels, with `frame` around
/// it, centred on `parentOuter` as `centring` says.
QRect centredDialog(const QRect& parentOuter, QSize client, QSize frame, Centring centring);

/// A part of `outer`: its left and top moved in by fractions of its size, its width and height
/// fractions of it, each truncated toward zero.
QRect partOf(const QRect& outer, const Fractions& fractions);

/// Moves and sizes the top-level `window` so that its outer rectangle, the desktop's frame
/// included, is `outer`.
void setOuterGeometry(QWidget* window, const QRect& outer);

/// The default placement of a program's top-level window: 10 %, 10 %, 75 %, 75 % of `screen`.
QRect defaultPlacement(QSize screen);

/// Where the main view goes on `screen`: 95 % of its width and height, and 3 % of that in from
/// its top-left corner, each value truncated from the one before.
QRect mainViewPlacement(QSize screen);

} // namespace zarv
