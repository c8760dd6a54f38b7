/*
 * Turns drawing calls into a kept list of lines from which the canvas repaints itself. Drawing and
 * erasing change that list, schedule a repaint and rebuild the description read by screen readers,
 * so picture and description come from the same data. The caption text doubles as the client
 * area's accessible name. The text pane is separate: a wrapping label whose value is read back as
 * UTF-8.
 */
#include "platform/ChildWindow.h"

#include "platform/Metrics.h"
#include "platform/Text.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zarv {

// The client area paints only what its window keeps; it is opaque so that
// drawing into it never repaints the windows beneath.
class ChildWindow::Canvas final : public QWidget {
public:
    Canvas(ChildWindow* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFont(displayFont());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // An opaque widget gets no background from Qt, so the exposed area must be filled here or
        // old pixels would remain.
        painter.fillRect(event->rect(), palette().base());
        painter.setPen(palette().text().color());
        painter.setFont(font());
        // QPainter places text by its baseline while a line keeps its top: with y = 10 and an
        // ascent of 12 the baseline is at 22.
        const int ascent = painter.fontMetrics().ascent();
        for (const Line& line : owner_->lines())
            painter.drawText(line.at + QPoint(0, ascent), line.text);
    }

private:
    ChildWindow* owner_;
};

ChildWindow::ChildWindow(QWidget* parent, std::string_view title) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    caption_ = new QLabel(this);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAutoFillBackground(true);
    caption_->setBackgroundRole(QPalette::Highlight);
    caption_->setForegroundRole(QPalette::HighlightedText);
    caption_->setFont(displayFont());
    caption_->setContentsMargins(0, 2, 0, 2);
    client_ = new Canvas(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(client_, 1);
    // Comes last because it writes to both the caption and the canvas.
    setTitle(title);
}

QWidget* ChildWindow::clientArea() const {
    return client_;
}

void ChildWindow::setTitle(std::string_view title) {
    caption_->setText(toQt(title));
    client_->setAccessibleName(caption_->text());
}

std::string ChildWindow::title() const {
    return fromQt(caption_->text());
}

void ChildWindow::drawText(int x, int y, std::string_view text) {
    lines_.push_back({QPoint(x, y), toQt(text)});
    client_->update();
    tellAssistiveTools();
}

void ChildWindow::tellAssistiveTools() {
    // Drawn text is invisible to a screen reader; the lines, top to bottom, are what it reads.
    std::vector<const Line*> shown;
    for (const Line& line : lines_)
        shown.push_back(&line);
    // Pointers are sorted so that lines_ keeps its drawing order. Lines of equal height stay in
    // the order drawn, whatever their x: y values 20, 0, 20 give the 0, then the first 20, then
    // the second.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Line* a, const Line* b) { return a->at.y() < b->at.y(); });
    QStringList texts;
    for (const Line* line : shown)
        texts.append(line->text);
    client_->setAccessibleDescription(texts.join(QLatin1Char('\n')));
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(client_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void ChildWindow::setTextFont(const QFont& font) {
    // The font belongs to the canvas, not to a line, so lines drawn earlier change to it too.
    client_->setFont(font);
}

void ChildWindow::erase() {
    if (lines_.empty())
        return;
    lines_.clear();
    client_->update();
    tellAssistiveTools();
}

TextPane::TextPane(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setFont(displayFont());
}

void TextPane::setValue(const QString& text) {
    if (text != this->text())
        setText(text);
}

std::string TextPane::value() const {
    return text().toStdString();
}

} // namespace zarv
