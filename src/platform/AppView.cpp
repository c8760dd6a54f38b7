/*
 * Runs a top-level window: it keeps children at fractions of the client area, turns menu items and
 * plain keys into calls, and can hold the program in a nested event loop until Enter. The view
 * filters the application's events for its whole life and offers a key press to the key table only
 * when no wait, modal window or popup is active. A wait adds a second filter that swallows input,
 * and counts itself in `waits`. Closing and session end both ask queryClose; postQuit sets
 * quitPosted_, which makes a running wait and later ones answer Quit.
 */
#include "platform/AppView.h"

#include <new>

#include "platform/Boxes.h"
#include "platform/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSessionManager>
#include <QToolTip>

#include <utility>

namespace zarv {
namespace {

// The waits now running, over all views. A count, not a flag, so that the end of a nested wait
// does not hide the outer one.
int waits = 0;

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Key_Return is the main key, Key_Enter the one on the keypad.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A press names its button in button(); a move reports none there, so the buttons held down are
// read from buttons() instead.
bool isLeftPressOrDrag(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
        return (static_cast<const QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0;
    default:
        return false;
    }
}

bool isInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // Menu shortcuts arrive through these two, so without them a command could start in the middle
    // of a wait.
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Swallows every input while a wait for Enter runs; only Enter or the left
// button ends the wait. Windows keep repainting what they hold.
class EnterWait final : public QObject {
public:
    EnterWait(QEventLoop& loop, bool escapeEnds)
        : loop_(loop), modal_(QApplication::activeModalWidget()), escapeEnds_(escapeEnds) {}
    bool ended() const { return ended_; }
    bool escaped() const { return escaped_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A box opened meanwhile (the desktop asking to end the session) must be answerable.
        if (QApplication::activeModalWidget() != modal_)
            return false;
        // Close is not input, so it is handled apart: ignore() keeps the window open, and
        // returning true keeps closeEvent, and with it queryClose, from running during the wait.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (!isInput(event))
            return false;
        // Only the first ending event counts. An Escape that comes before the loop has returned is
        // swallowed and cannot turn an Enter into an escape.
        if (!ended_ && (isEnter(event) || isLeftPressOrDrag(event))) {
            ended_ = true;
            loop_.exit(0);
        } else if (!ended_ && escapeEnds_ && isEscape(event)) {
            ended_ = escaped_ = true;
            loop_.exit(0);
        }
        return true;
    }

private:
    static bool isEscape(const QEvent* event) {
        return event->type() == QEvent::KeyPress &&
               static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }

    QEventLoop& loop_;
    // The modal widget active when the wait began, or null. QPointer clears itself if that widget
    // is deleted, so the comparison never meets a stale address.
    QPointer<QWidget> modal_;
    bool escapeEnds_;
    bool ended_ = false;
    bool escaped_ = false;
};

} // namespace

// Lays the child windows out at their fractions whenever the client area changes size.
class AppView::ClientArea final : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {}

    void add(QWidget* child, const Fractions& fractions) {
        // The window may have been moved while hidden; take the client size it has now.
        if (parentWidget()->layout())
            parentWidget()->layout()->activate();
        children_.emplace_back(child, fractions);
        child->setGeometry(rectAt(fractions, size()));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        for (const auto& [child, fractions] : children_)
            child->setGeometry(rectAt(fractions, event->size()));
    }

private:
    // Bare pointers, and no entry is ever taken out: a child must live as long as the client area
    // is resized.
    std::vector<std::pair<QWidget*, Fractions>> children_;
};

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent) {
    // Keeps the bar inside the window even where the desktop offers a global menu, so event() gets
    // the tooltip requests.
    setNativeMenuBar(false);
}

namespace {

// Labels a catalogue translates under MenuBar's context; the others stay as they are.
QString translatedLabel(std::string_view label) {
    const std::string source(label);
    const QString translated = MenuBar::tr(source.c_str());
    // tr() hands back its source, read as UTF-8, when no catalogue has the label. An equal result
    // thus counts as untranslated, and toQt converts the label instead.
    return translated == QString::fromUtf8(source.c_str()) ? toQt(label) : translated;
}

// "&Save" becomes "Save", and the escaped "A && B" becomes "A & B".
QString withoutMnemonic(QString label) {
    static const QRegularExpression marks(QStringLiteral("&(.)"));
    return label.replace(marks, QStringLiteral("\\1"));
}

} // namespace

void MenuBar::addCommand(std::string_view label, std::function<void()> command,
                         const QKeySequence& shortcut) {
    QAction* action = addAction(translatedLabel(label));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The bar shows no shortcut text of its own.
        action->setToolTip(withoutMnemonic(action->text()) + QStringLiteral(" (") +
                           shortcut.toString(QKeySequence::NativeText) + QStringLiteral(")"));
    }
    // Qt does not support exceptions passing through its signal delivery, so running out of memory
    // is answered here. window() is looked up at each trigger, because the bar may get its window
    // after its items.
    connect(action, &QAction::triggered, this,
            [this, command = std::move(command)] { runShortOfMemory(window(), command); });
}

void MenuBar::addDropDown(std::string_view label, const std::vector<Item>& items) {
    QMenu* menu = addMenu(translatedLabel(label));
    for (const Item& item : items) {
        // An item with choices becomes a submenu; its own command and shortcut are not used.
        if (item.choices) {
            QMenu* sub = menu->addMenu(translatedLabel(item.label));
            // Made afresh each time, so it shows what is true when it opens.
            const auto fill = [sub, choices = item.choices] {
                // clear() deletes the actions the submenu owns, and their connections go with
                // them, so repeated openings pile nothing up.
                sub->clear();
                for (const Choice& choice : choices()) {
                    QAction* action = sub->addAction(choice.label);
                    action->setEnabled(static_cast<bool>(choice.command));
                    if (choice.command)
                        connect(action, &QAction::triggered, sub,
                                [command = choice.command] { command(); });
                }
            };
            connect(sub, &QMenu::aboutToShow, sub, fill);
            // Fills the submenu before its first opening too, so `choices` is already called here
            // and must be ready by then.
            fill();
            continue;
        }
        QAction* action = menu->addAction(translatedLabel(item.label));
        action->setShortcut(item.shortcut);
        connect(action, &QAction::triggered, menu,
                [this, command = item.command] { runShortOfMemory(window(), command); });
    }
}

bool MenuBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* action = actionAt(help->pos());
        // A QAction without a tooltip of its own answers its text, so commands without a shortcut
        // show a tip as well. Headings of drop-down menus show none.
        if (action && !action->menu() && !action->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), action->toolTip(), this, actionGeometry(action));
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QMenuBar::event(event);
}

void KeyTable::bind(Qt::Key key, std::function<void()> command) {
    commands_[key] = std::move(command);
}

bool KeyTable::offer(const QKeyEvent& event) const {
    constexpr Qt::KeyboardModifiers held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // The keypad modifier is not among those tested, so a digit on the keypad runs the same
    // command as the one in the main row.
    if (event.modifiers() & held)
        return false;
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        return false;
    const auto found = commands_.find(event.key());
    if (found == commands_.end() || !found->second)
        return false;
    found->second();
    return true;
}

AppView::AppView(std::string_view title) {
    setOuterGeometry(this, defaultPlacement(screenSize()));
    if (!title.empty())
        setWindowTitle(toQt(title));
    client_ = new ClientArea(this);
    setCentralWidget(client_);
    // Key presses go to whichever widget has the focus, so the filter sits on the application and
    // not on this window.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &AppView::commitData);
}

AppView::~AppView() {
    qApp->removeEventFilter(this);
}

QWidget* AppView::clientArea() const {
    return client_;
}

ChildWindow* AppView::createChildWindow(std::string_view title, const Fractions& fractions) {
    auto* child = new ChildWindow(client_, title);
    client_->add(child, fractions);
    return child;
}

TextPane* AppView::createTextPane(const Fractions& fractions) {
    auto* pane = new TextPane(client_);
    client_->add(pane, fractions);
    return pane;
}

void AppView::placeOuter(const QRect& outer) {
    setOuterGeometry(this, outer);
    // The client area takes its new size now, so children created next get their final place.
    if (layout())
        layout()->activate();
}

void AppView::installMenuBar(MenuBar* bar) {
    // menuWidget() is asked because menuBar() would create an empty bar where there is none.
    // QMainWindow owns the bar and disposes of the one it replaces, so an earlier bar must not be
    // used afterwards.
    if (menuWidget() != bar)
        setMenuBar(bar);
}

int AppView::waitForEnter() {
    // Escape cannot end this wait, so 0 means a quit and nothing else.
    return wait(false) == WaitEnd::Entered ? 1 : 0;
}

AppView::WaitEnd AppView::waitForEnterOrEscape() {
    return wait(true);
}

AppView::WaitEnd AppView::wait(bool escapeEnds) {
    if (quitPosted_)
        return WaitEnd::Quit;
    QEventLoop loop;
    EnterWait wait(loop, escapeEnds);
    // Qt asks the filter installed last first, so the wait sees events before the view's own
    // filter does.
    qApp->installEventFilter(&wait);
    ++waits;
    loop.exec();
    --waits;
    qApp->removeEventFilter(&wait);
    // postQuit ends the loop without ended() being set. The second test lets a quit win over an
    // Enter taken in the same wait.
    if (!wait.ended() || quitPosted_)
        return WaitEnd::Quit;
    return wait.escaped() ? WaitEnd::Escaped : WaitEnd::Entered;
}

bool AppView::waitingForEnter() {
    return waits > 0;
}

void AppView::postQuit(int code) {
    // Set before exit(), which returns at once and only tells the running loops to stop; code
    // still unwinding from them can then see the quit.
    quitPosted_ = true;
    QCoreApplication::exit(code);
}

void AppView::closeEvent(QCloseEvent* event) {
    int refused = 1;
    // A quit stopped short of memory keeps the window, and the work in it.
    runShortOfMemory(this, [&] { refused = queryClose(); });
    // Non-zero stands for a refusal and also for an agreed quit already posted, where the end of
    // the main loop takes the place of this close.
    if (refused != 0)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

void AppView::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // A box here would paint over what it stopped; the next paint draws it all again.
    try {
        paint();
    } catch (const std::bad_alloc&) {
    }
}

bool AppView::eventFilter(QObject* watched, QEvent* event) {
    // The key table belongs to the main loop: modal windows, open menus and a
    // wait for Enter keep their keys.
    if (event->type() != QEvent::KeyPress || waitingForEnter() ||
        QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    // The application filter also sees the press pass through the QWindow, which is no widget. The
    // second test leaves presses in other top-level windows alone.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    bool taken = false;
    runShortOfMemory(this, [&] { taken = keys_.offer(*static_cast<QKeyEvent*>(event)); });
    return taken;
}

bool AppView::agreesToEndSession(bool mayAsk) {
    if (mayAsk)
        queryClose();
    // queryClose's answer cannot tell a refusal from an agreed quit, so the posted quit decides.
    // When asking is not allowed, only a quit posted earlier counts as agreement.
    return quitPosted_;
}

void AppView::commitData(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    // Stays false if memory runs out while asking, which cancels the session's end.
    bool agreed = false;
    runShortOfMemory(this, [&] { agreed = agreesToEndSession(mayAsk); });
    // allowsInteraction() took the right to talk to the user; other programs wait for their turn
    // until it is given back.
    if (mayAsk)
        manager.release();
    if (!agreed)
        manager.cancel();
}

} // namespace zarv
