#pragma once

#include "platform/ChildWindow.h"
#include "platform/Metrics.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QString>

#include <functional>
#include <map>
#include <string_view>
#include <vector>

class QKeyEvent;
class QSessionManager;

namespace zarv {

/// A menu bar of command items and drop-down menus, each item running an operation. Labels
/// may mark their mnemonic with "&"; an item's shortcut works while its window is active and
/// shows in its menu, or for an item on the bar itself in its tooltip.
class MenuBar final : public QMenuBar {
    Q_OBJECT
public:
    /// One item of a menu made when it opens; without a command it is shown disabled.
    struct Choice {
        QString label;
        std::function<void()> command;
    };
    /// One item of a drop-down menu; with `choices` it opens a menu of the choices made then.
    struct Item {
        std::string_view label;
        std::function<void()> command;
        QKeySequence shortcut = {};
        std::function<std::vector<Choice>()> choices = {};
    };

    explicit MenuBar(QWidget* parent = nullptr);
    /// A command item directly on the bar.
    void addCommand(std::string_view label, std::function<void()> command,
                    const QKeySequence& shortcut = {});
    /// A drop-down menu holding `items` in order.
    void addDropDown(std::string_view label, const std::vector<Item>& items);

protected:
    bool event(QEvent* event) override;
};

/// Keys bound to operations; offered only key presses taken by the main loop
/// (never while a modal window, a popup menu or a wait for Enter runs).
class KeyTable final {
public:
    /// Binds the plain `key` (no Shift, Ctrl or Alt, left button up) to `command`, replacing any
    /// binding.
    void bind(Qt::Key key, std::function<void()> command);
    /// Runs the command bound to the key of `event` when it matches; true when it ran.
    bool offer(const QKeyEvent& event) const;

private:
    std::map<int, std::function<void()>> commands_;
};

/// The program's top-level window: title, menu bar, key table, child windows at
/// fractions of its client area, the paint hook, the wait for Enter and the quit path.
class AppView : public QMainWindow {
    Q_OBJECT
public:
    /// A hidden top-level window at the default placement, titled `title` unless it is empty.
    explicit AppView(std::string_view title);
    ~AppView() override;

    /// A captioned child window at `fractions` of the client area, kept there on resize.
    ChildWindow* createChildWindow(std::string_view title, const Fractions& fractions);
    /// A static text pane at `fractions` of the client area, kept there on resize.
    TextPane* createTextPane(const Fractions& fractions);
    /// The client area (below the menu bar) that the fractions refer to.
    QWidget* clientArea() const;

    /// Moves and sizes the window so that its outer rectangle (frame included, when the
    /// desktop has drawn one) is `outer`.
    void placeOuter(const QRect& outer);

    /// Installs `bar` (the view keeps it; installing the same bar again is harmless).
    void installMenuBar(MenuBar* bar);
    /// The key table the main loop offers key presses to.
    KeyTable& keys() { return keys_; }

    /// Swallows all input until Enter or a left-button press or drag: 1, or 0 when a quit
    /// was posted meanwhile. Windows still repaint what they keep.
    int waitForEnter();
    /// How a wait that Escape may end did end.
    enum class WaitEnd { Entered, Escaped, Quit };
    /// The same wait, which Escape ends as well.
    WaitEnd waitForEnterOrEscape();
    /// True while some view waits for Enter.
    static bool waitingForEnter();

    /// Ends the main loop with `code` (the program's exit code).
    void postQuit(int code);
    /// True once `postQuit` was called.
    bool quitPosted() const { return quitPosted_; }

protected:
    /// Runs whenever the window is painted; answers whether it drew.
    virtual bool paint() { return false; }
    /// The close command and the end-of-session request ask this; non-zero means the window
    /// must not close itself (the view posts a quit when it agrees to end).
    virtual int queryClose() { return 0; }

    /// The desktop ends the session: asks `queryClose` when it `mayAsk`; true when the user
    /// agreed to quit, the only answer that lets the session end.
    bool agreesToEndSession(bool mayAsk);

    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ClientArea;
    void commitData(QSessionManager& manager);
    WaitEnd wait(bool escapeEnds);

    ClientArea* client_ = nullptr;
    KeyTable keys_;
    bool quitPosted_ = false;
};

} // namespace zarv
