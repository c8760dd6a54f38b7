/*
 * Shows the Markdown manual beside a clickable list of its headings and scrolls to the section
 * asked for. setManual has to come first, because each window reads the stored text once, when it
 * is constructed. showFor turns a dialog's type into a heading, showSection finds or makes the
 * window, and goTo moves to the heading. The text cursor marks where goTo went, and shownHeading
 * reads it back.
 */
#include "platform/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <typeindex>

namespace zarv {
namespace {

// Set once by the program before any window opens; plain views, so nothing runs before main.
std::string_view manualText;
std::span<const HelpTopic> manualTopics;

// Returns the first heading whose text matches exactly, or an invalid block, which goTo takes to
// mean the manual's start.
QTextBlock headingBlock(const QTextDocument& document, const QString& heading) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text() == heading)
            return block;
    return {};
}

} // namespace

void HelpWindow::setManual(std::string_view markdown, std::span<const HelpTopic> topics) {
    manualText = markdown;
    manualTopics = topics;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Quorvane Help"));
    setObjectName(QStringLiteral("helpWindow"));
    auto* splitter = new QSplitter(this);
    contents_ = new QListWidget(splitter);
    contents_->setAccessibleName(tr("Contents"));
    browser_ = new QTextBrowser(splitter);
    browser_->setAccessibleName(tr("Manual"));
    browser_->setOpenExternalLinks(true);
    browser_->setMarkdown(
        QString::fromUtf8(manualText.data(), static_cast<qsizetype>(manualText.size())));
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // The title heads the window already.
        if (level < 2)
            continue;
        auto* item = new QListWidgetItem(QString(2 * (level - 2), u' ') + block.text(), contents_);
        // The item's visible text is indented by two spaces a level below the second, so the bare
        // heading is kept as data for goTo to match.
        item->setData(Qt::UserRole, block.text());
    }
    // Activation covers the keyboard and itemClicked a single click; when both fire for one click,
    // goTo merely goes to the same place twice.
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { goTo(item->data(Qt::UserRole).toString()); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { goTo(item->data(Qt::UserRole).toString()); });
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({200, 600});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(800, 600);
}

HelpWindow* HelpWindow::showSection(QWidget* owner, std::string_view heading) {
    QWidget* top = owner ? owner->window() : nullptr;
    // Only direct children are searched, so a help window belonging to a dialog nested under this
    // window is not taken for its own. Without an owner a new window is made on each call.
    HelpWindow* help =
        top ? top->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!help)
        help = new HelpWindow(top);
    help->show();
    help->raise();
    help->activateWindow();
    // Comes after show, since goTo lays the text out for the viewport's width.
    help->goTo(QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size())));
    return help;
}

HelpWindow* HelpWindow::showFor(QWidget* dialog) {
    std::string_view heading;
    // Compares the dialog's exact dynamic type, so a subclass does not match its base's topic. The
    // null test must stay ahead of typeid, which dereferences the pointer; with no match the
    // heading stays empty.
    for (const HelpTopic& topic : manualTopics)
        if (dialog && std::type_index(*topic.dialog) == std::type_index(typeid(*dialog)))
            heading = topic.heading;
    return showSection(dialog, heading);
}

void HelpWindow::goTo(const QString& heading) {
    const QTextBlock block = headingBlock(*browser_->document(), heading);
    // The contents mark the section shown, or none at the manual's start.
    contents_->setCurrentRow(-1);
    for (int row = 0; row < contents_->count(); ++row)
        if (block.isValid() && contents_->item(row)->data(Qt::UserRole).toString() == heading)
            contents_->setCurrentRow(row);
    QScrollBar* bar = browser_->verticalScrollBar();
    if (!block.isValid()) {
        bar->setValue(0);
        browser_->setTextCursor(QTextCursor(browser_->document()));
        return;
    }
    // Laid out for the browser's width now, so the heading lands at the top as it is shown.
    browser_->document()->setTextWidth(browser_->viewport()->width());
    const QRectF place = browser_->document()->documentLayout()->blockBoundingRect(block);
    bar->setValue(static_cast<int>(place.top()));
    browser_->setTextCursor(QTextCursor(block));
}

QString HelpWindow::shownHeading() const {
    // Clicking in the text moves the cursor too, so a cursor in an ordinary paragraph gives an
    // empty answer.
    const QTextBlock block = browser_->textCursor().block();
    if (block.blockFormat().headingLevel() == 0)
        return {};
    const QRect where = browser_->cursorRect();
    return browser_->viewport()->rect().contains(where) ? block.text() : QString();
}

} // namespace zarv
