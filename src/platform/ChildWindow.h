#pragma once

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// A captioned child window whose client area keeps every line drawn into it
/// since its last erase and paints them again whenever it is exposed.
class ChildWindow final : public QFrame {
    Q_OBJECT
public:
    /// One line of text drawn into the client area; `at` is the top-left of the line.
    struct Line {
        QPoint at;
        QString text;
        bool operator==(const Line&) const = default;
    };

    ChildWindow(QWidget* parent, std::string_view title);

    /// Replaces the caption (Windows-1252).
    void setTitle(std::string_view title);
    /// The caption, in Windows-1252.
    std::string title() const;

    /// Draws `text` (Windows-1252) in the window's text font with the top of the line at (x, y).
    void drawText(int x, int y, std::string_view text);
    /// Makes `font` the font every line is drawn in (the display font when the window is made).
    void setTextFont(const QFont& font);
    /// Erases the client area to its background.
    void erase();
    /// What the client area shows now, in drawing order.
    const std::vector<Line>& lines() const { return lines_; }
    /// The client area (below the caption), where drawing positions are measured from.
    QWidget* clientArea() const;

private:
    class Canvas;
    /// Hands the shown lines to screen readers as the client area's description.
    void tellAssistiveTools();

    QLabel* caption_ = nullptr;
    Canvas* client_ = nullptr;
    std::vector<Line> lines_;
};

/// A static, left-aligned text pane without a border.
class TextPane final : public QLabel {
    Q_OBJECT
public:
    explicit TextPane(QWidget* parent);
    /// Replaces the text; "\n" breaks lines, long lines wrap.
    void setValue(const QString& text);
    /// The shown text, in UTF-8.
    std::string value() const;
};

} // namespace zarv
