#pragma once

#include "support/QtPrint.h"
#include <QObject>

#include <QRect>
#include <QString>
#include <Qt>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace zarv::test {

/// Plays the user in GUI tests: script what the user sees and does, then run the code.
///
///     #include "support/UserPlayer.h"
///
// clang-format off
///     UserPlayer user;
///     user.expectBox("ALERT!", "Select either floppy or fixed drive.").pressOk();
///     user.expectInput("Enter customer name (max 8 characters).")
///         .hasText("").type("smith").pressOk();
///     user.expectDialog("Monitor   Dialog")        // a Dialog showing this text (or titled so)
///         .hasFocus("priceField")
///         .field("priceField").hasText("0.00   ").hasAllSelected().type("120")
///         .field("nameField").typeOver("Mono")    // select all, then type
///         .click("Fixed")                         // a check box or push button by its label
///         .press("OK");
///     user.expectFileSelection("Please select ...").choose("QUOTE.CFG");
///     user.expectWaitForEnter().inspect([&](QWidget*) { EXPECT_...; }).pressEnter();
///     view.configure().startConfiguration();   // the steps are played as the windows appear
///     user.finish();               // fails for steps that never happened (so does the destructor)
// clang-format on
///
/// Steps are played in order, each on the modal window that is active when it
/// starts (a box, a text input, a dialog or a file selection), or on a wait for
/// Enter. A window that does not match its step, or that appears when no step is
/// left, fails the test and is closed, so a test never hangs on a window.
/// A window a step leaves open (a dialog whose OK raised an alert) is expected
/// again by a later step. Keep one player alive at a time: it answers every
/// modal window that appears. Dialog fields are found by object name (the name
/// given to `Rows<D>::edit` or `Rows<D>::labelled`); buttons and check boxes by
/// their label.
class UserPlayer final : public QObject {
    Q_OBJECT
public:
    class Step;

    UserPlayer();
    ~UserPlayer() override;

    /// A message box with this caption and text.
    Step& expectBox(std::string_view caption, std::string_view text);
    /// The same for a text with characters Windows-1252 lacks.
    Step& expectBox(std::string_view caption, const QString& text);
    Step& expectBox(std::string_view caption, const char* text) {
        return expectBox(caption, std::string_view(text));
    }
    /// The text input with this prompt.
    Step& expectInput(std::string_view prompt);
    /// A Dialog that shows `shownText` in one of its labels or as its title; empty matches any.
    Step& expectDialog(std::string_view shownText = {});
    /// The file selection with this prompt.
    Step& expectFileSelection(std::string_view prompt);
    /// A wait for Enter of the main view.
    Step& expectWaitForEnter();
    /// The standard print dialog with this title.
    Step& expectPrintDialog(std::string_view title);
    /// A print preview (any title).
    Step& expectPrintPreview();

    /// Waits (running the event loop) until every step was played or `timeoutMs` passed;
    /// fails the test for each step not played.
    void finish(int timeoutMs = 5000);
    /// True when every scripted step was played.
    bool done() const;

    /// One expected window and what the user checks and does there, in order.
    class Step final {
    public:
        /// Picks the dialog's edit line with this object name for the next checks and typing.
        Step& field(std::string_view name);
        /// The picked field (or the text input's field) holds `text`.
        Step& hasText(std::string_view text);
        Step& hasText(const QString& text);
        Step& hasText(const char* text) { return hasText(std::string_view(text)); }
        /// All text of the picked field is selected.
        Step& hasAllSelected();
        /// The control with this object name has the keyboard focus.
        Step& hasFocus(std::string_view name);
        /// A check box with this label is (or is not) marked.
        Step& isChecked(std::string_view label, bool marked = true);
        /// The window's outer rectangle on the screen.
        Step& hasGeometry(const QRect& outer);
        /// Types `text` as key presses into the picked field, the text input or the focus.
        Step& type(std::string_view text);
        Step& type(const QString& text);
        Step& type(const char* text) { return type(std::string_view(text)); }
        /// Selects all text of the picked field, then types `text`.
        Step& typeOver(std::string_view text);
        Step& typeOver(const QString& text);
        Step& typeOver(const char* text) { return typeOver(std::string_view(text)); }
        /// Presses a key on the focused control (or the window).
        Step& pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
        /// Clicks the push button or check box with this label ("&" mnemonics ignored).
        Step& click(std::string_view label);
        /// Clicks a button with this label; reads best as a step's last action.
        Step& press(std::string_view label);
        Step& pressOk() { return press("OK"); }
        Step& pressYes() { return press("Yes"); }
        Step& pressNo() { return press("No"); }
        Step& pressCancel() { return press("Cancel"); }
        /// Enter (the key) on the window or the wait.
        Step& pressEnter() { return pressKey(Qt::Key_Return); }
        /// A left click: on the main view during a wait for Enter.
        Step& clickLeft();
        /// Closes the window as its close command does.
        Step& close();
        /// Chooses `file` in a file selection.
        Step& choose(const QString& file);
        /// Runs `check` on the window (the main view for a wait for Enter).
        Step& inspect(std::function<void(QWidget*)> check);

    private:
        friend class UserPlayer;
        struct Action {
            std::string what;
            std::function<bool(UserPlayer&, QWidget*)> run; ///< false stops the step
        };
        enum class Kind { Box, Input, Dialog, File, Wait, Print, Preview };
        Step(Kind kind, std::string description)
            : kind_(kind), description_(std::move(description)) {}
        Step& add(std::string what, std::function<bool(UserPlayer&, QWidget*)> run);

        Kind kind_;
        std::string description_;
        std::string caption_, text_;
        QString boxText_;
        std::vector<Action> actions_;
    };

private:
    void poll();
    bool matches(const Step& step, QWidget* window, std::string& why) const;
    void play(Step& step, QWidget* window);
    void refuse(QWidget* window, const std::string& why);

    std::vector<std::unique_ptr<Step>> steps_;
    std::size_t next_ = 0;
    QWidget* field_ = nullptr;
    std::vector<QWidget*> playing_; ///< windows (null: the wait) whose steps are being played
    bool failed_ = false;
    bool finished_ = false;
};

/// Describes a window for failure messages: its kind, title and shown texts.
std::string describe(QWidget* window);

} // namespace zarv::test
