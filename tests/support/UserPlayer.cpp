/*
 * Scripted steps are queued up front and played from a repeating timer while the code under test
 * runs its own blocking modal loops. Each tick compares the open modal window, or the wait for
 * Enter, with the next step in line, then runs that step's stored actions on it. An action may
 * itself open a window, so playing nests: a tick inside the inner loop plays the following step
 * before the outer action returns. The first mismatch marks the player as failed, and from then on
 * windows are closed instead of played.
 */
#include "support/UserPlayer.h"

#include "platform/AppView.h"
#include "platform/Dialog.h"
#include "platform/Text.h"

#include <QAbstractButton>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace zarv::test {
namespace {

constexpr int kPollMs = 10;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Drops every ampersand, so "&Yes" compares equal to "Yes"; a doubled one vanishes too, and "R&&D"
// must be scripted as "RD".
std::string plain(const QString& label) {
    return fromQt(QString(label).remove(QLatin1Char('&')));
}

bool isTextInput(const QWidget* window) {
    return window->objectName() == "textInput";
}

// Both class and object name must fit, so a file dialog without that name does not count.
bool isFileSelection(const QWidget* window) {
    return qobject_cast<const QFileDialog*>(window) && window->objectName() == "fileSelection";
}

AppView* mainView() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* view = qobject_cast<AppView*>(widget))
            return view;
    return nullptr;
}

std::string promptOf(QWidget* window) {
    auto* label = window->findChild<QLabel*>("prompt");
    return label ? fromQt(label->text()) : std::string();
}

std::vector<std::string> labelsOf(QWidget* window) {
    std::vector<std::string> labels;
    for (auto* box : window->findChildren<TextBox*>())
        labels.push_back(box->value());
    return labels;
}

// Key presses for every character; QTest knows keys only for ASCII characters, and a
// character beyond the basic plane is one key press carrying both its halves.
void typeInto(QWidget* target, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80)
            QTest::keyClick(target, static_cast<char>(c));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                Qt::NoModifier);
    }
}

// Hidden buttons are skipped, so a label that occurs twice finds the one the user can see. The
// template type narrows the search: QCheckBox finds check boxes only, QAbstractButton any kind of
// button.
template <class Button> Button* buttonLabelled(QWidget* window, std::string_view label) {
    for (auto* button : window->findChildren<Button*>())
        if (button->isVisible() && plain(button->text()) == label)
            return button;
    return nullptr;
}

} // namespace

// A null window stands for the wait for Enter here, as it does in `matches`, `play` and `refuse`.
std::string describe(QWidget* window) {
    if (!window)
        return "the wait for Enter";
    if (auto* box = qobject_cast<QMessageBox*>(window))
        return "box " + inQuotes(fromQt(box->windowTitle())) + ": " +
               inQuotes(box->text().toStdString());
    if (isTextInput(window))
        return "text input " + inQuotes(promptOf(window));
    if (isFileSelection(window))
        return "file selection " + inQuotes(fromQt(window->windowTitle()));
    if (qobject_cast<Dialog*>(window)) {
        std::string text = "dialog " + inQuotes(fromQt(window->windowTitle())) + " showing";
        for (const std::string& label : labelsOf(window))
            text += " " + inQuotes(label);
        return text;
    }
    return std::string(window->metaObject()->className()) + " " +
           inQuotes(fromQt(window->windowTitle()));
}

UserPlayer::UserPlayer() {
    // Passing `this` as context ties the timer to the player: a tick still pending when the player
    // is destroyed is not delivered.
    QTimer::singleShot(kPollMs, this, &UserPlayer::poll);
}

// Without an earlier `finish`, a timeout of 0 reports the steps left over without running the
// event loop, as no elapsed time is below 0.
UserPlayer::~UserPlayer() {
    if (!finished_)
        finish(0);
}

UserPlayer::Step& UserPlayer::expectBox(std::string_view caption, std::string_view text) {
    return expectBox(caption, toQt(text));
}

UserPlayer::Step& UserPlayer::expectBox(std::string_view caption, const QString& text) {
    // The constructor is private, which rules out `make_unique`. Steps live on the heap so that
    // the reference handed to the caller stays valid while later steps make the vector grow.
    auto step = std::unique_ptr<Step>(new Step(Step::Kind::Box, "box " + inQuotes(caption) + ": " +
                                                                    inQuotes(text.toStdString())));
    step->caption_ = caption;
    step->boxText_ = text;
    return *steps_.emplace_back(std::move(step));
}

UserPlayer::Step& UserPlayer::expectInput(std::string_view prompt) {
    auto step =
        std::unique_ptr<Step>(new Step(Step::Kind::Input, "text input " + inQuotes(prompt)));
    step->text_ = prompt;
    return *steps_.emplace_back(std::move(step));
}

UserPlayer::Step& UserPlayer::expectDialog(std::string_view shownText) {
    auto step = std::unique_ptr<Step>(
        new Step(Step::Kind::Dialog, "dialog showing " + inQuotes(shownText)));
    step->text_ = shownText;
    return *steps_.emplace_back(std::move(step));
}

UserPlayer::Step& UserPlayer::expectFileSelection(std::string_view prompt) {
    auto step =
        std::unique_ptr<Step>(new Step(Step::Kind::File, "file selection " + inQuotes(prompt)));
    step->text_ = prompt;
    return *steps_.emplace_back(std::move(step));
}

UserPlayer::Step& UserPlayer::expectWaitForEnter() {
    return *steps_.emplace_back(
        std::unique_ptr<Step>(new Step(Step::Kind::Wait, "the wait for Enter")));
}

UserPlayer::Step& UserPlayer::expectPrintDialog(std::string_view title) {
    auto step =
        std::unique_ptr<Step>(new Step(Step::Kind::Print, "print dialog " + inQuotes(title)));
    step->text_ = title;
    return *steps_.emplace_back(std::move(step));
}

UserPlayer::Step& UserPlayer::expectPrintPreview() {
    return *steps_.emplace_back(
        std::unique_ptr<Step>(new Step(Step::Kind::Preview, "the print preview")));
}

bool UserPlayer::done() const {
    return next_ >= steps_.size();
}

// Polling goes on only while this loop runs events, or while the code under test runs a loop of
// its own. Steps count as played once started, because `next_` moves before their actions run.
void UserPlayer::finish(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && !failed_ && clock.elapsed() < timeoutMs)
        QTest::qWait(kPollMs);
    // From here on ticks return without scheduling another, so a step added later is never played.
    finished_ = true;
    // The failure that stopped the script is already reported; the steps behind it would only add
    // noise.
    if (failed_)
        return;
    // With three steps and `next_` at 1, the second and third are each reported.
    for (std::size_t i = next_; i < steps_.size(); ++i)
        ADD_FAILURE() << "The user expected " << steps_[i]->description_
                      << ", which never appeared";
}

void UserPlayer::poll() {
    if (finished_)
        return;
    // Schedule first: a step may block in a nested loop, where the next window must be played.
    QTimer::singleShot(kPollMs, this, &UserPlayer::poll);
    QWidget* window = QApplication::activeModalWidget();
    // A dialog can be the active modal one shortly before it is shown; a later tick picks it up.
    if (window && !window->isVisible())
        return;
    // A modal window open on top of the wait comes first; the wait is played only when there is
    // none.
    const bool waiting = !window && AppView::waitingForEnter();
    if (!window && !waiting)
        return;
    // An action of this window is still running, perhaps in a nested loop. Taking the next step
    // now would run it in the middle of the current one; the window can be matched again once
    // `play` has removed it from the list.
    if (std::find(playing_.begin(), playing_.end(), window) != playing_.end())
        return;
    if (done() || failed_) {
        refuse(window, "The user did not expect " + describe(window));
        return;
    }
    Step& step = *steps_[next_];
    std::string why;
    if (!matches(step, window, why)) {
        refuse(window, "The user expected " + step.description_ + ", but " + why);
        return;
    }
    // Must come before `play`: if clicking OK raises an alert, the nested tick has to compare that
    // alert with the following step, not with this one again.
    ++next_;
    play(step, window);
}

bool UserPlayer::matches(const Step& step, QWidget* window, std::string& why) const {
    // Filled in before the comparison, so it means something only when the answer is false.
    why = describe(window) + " is open";
    // For the wait `window` is null. `qobject_cast` turns null into null and the other cases test
    // the pointer first, so only a Wait step matches it.
    switch (step.kind_) {
    case Step::Kind::Wait:
        return window == nullptr;
    case Step::Kind::Box: {
        auto* box = qobject_cast<QMessageBox*>(window);
        return box && fromQt(box->windowTitle()) == step.caption_ && box->text() == step.boxText_;
    }
    case Step::Kind::Input:
        return window && isTextInput(window) && promptOf(window) == step.text_;
    case Step::Kind::File:
        return window && isFileSelection(window) && fromQt(window->windowTitle()) == step.text_;
    case Step::Kind::Print:
        return qobject_cast<QAbstractPrintDialog*>(window) &&
               fromQt(window->windowTitle()) == step.text_;
    case Step::Kind::Preview:
        return qobject_cast<QPrintPreviewDialog*>(window) != nullptr;
    case Step::Kind::Dialog: {
        if (!qobject_cast<Dialog*>(window))
            return false;
        if (step.text_.empty() || fromQt(window->windowTitle()) == step.text_)
            return true;
        // Neither an empty text nor the title decided it, so one label must equal the text in
        // full; a part of a label is not enough.
        const auto labels = labelsOf(window);
        return std::find(labels.begin(), labels.end(), step.text_) != labels.end();
    }
    }
    return false;
}

void UserPlayer::play(Step& step, QWidget* window) {
    QWidget* target = window ? window : mainView();
    // A nested step picks its own field; the outer step gets its choice back at the end, so its
    // remaining actions still address the right line.
    QWidget* outerField = field_;
    playing_.push_back(window);
    // A text input starts with its field picked, so `hasText` and `type` work there without
    // `field`. Other windows start with none.
    field_ = window && isTextInput(window) ? window->findChild<QLineEdit*>("inputField") : nullptr;
    for (const Step::Action& action : step.actions_) {
        // A step played inside the previous action may have failed, and the rest of this one would
        // then act on a window in an unplanned state.
        if (failed_)
            break;
        if (!action.run(*this, target)) {
            refuse(window, "While playing " + step.description_ + ": " + action.what);
            break;
        }
    }
    playing_.pop_back();
    field_ = outerField;
}

void UserPlayer::refuse(QWidget* window, const std::string& why) {
    ADD_FAILURE() << why;
    // Ends the wait in `finish`, stops the remaining actions in `play`, and makes `poll` refuse
    // whatever appears next.
    failed_ = true;
    // Close what is open so the code under test goes on and the test ends.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
        // A close the code under test refuses still must not keep the test waiting.
        if (dialog->isVisible())
            dialog->hide();
    } else if (!window) {
        // The wait has no window to close, so it gets the same key that `pressEnter` sends.
        if (AppView* view = mainView())
            QTest::keyClick(view, Qt::Key_Return);
    }
}

// `what` is the complaint shown when `run` answers false, not a name for the action. Nothing runs
// here; the actions are played in the order added, once the window is open.
UserPlayer::Step& UserPlayer::Step::add(std::string what,
                                        std::function<bool(UserPlayer&, QWidget*)> run) {
    actions_.push_back({std::move(what), std::move(run)});
    return *this;
}

UserPlayer::Step& UserPlayer::Step::field(std::string_view name) {
    return add("no field named " + inQuotes(name),
               [name = QString::fromUtf8(name.data(), qsizetype(name.size()))](UserPlayer& user,
                                                                               QWidget* window) {
                   // Searched when the step is played, since the window does not exist while the
                   // script is written. The choice holds until the next `field` or the end of the
                   // step.
                   user.field_ = window->findChild<QLineEdit*>(name);
                   return user.field_ != nullptr;
               });
}

UserPlayer::Step& UserPlayer::Step::hasText(std::string_view text) {
    return hasText(toQt(text));
}

UserPlayer::Step& UserPlayer::Step::hasText(const QString& text) {
    return add("no field picked", [text](UserPlayer& user, QWidget*) {
        auto* line = qobject_cast<QLineEdit*>(user.field_);
        if (!line)
            return false;
        // A wrong text fails the test but still answers true, so the step goes on and can close
        // its window. Only a missing field stops the script.
        EXPECT_EQ(line->text(), text) << "in field " << line->objectName().toStdString();
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::hasAllSelected() {
    return add("no field picked", [](UserPlayer& user, QWidget*) {
        auto* line = qobject_cast<QLineEdit*>(user.field_);
        if (!line)
            return false;
        // An empty field passes, as both texts are empty.
        EXPECT_EQ(line->selectedText(), line->text())
            << "not all text selected in field " << line->objectName().toStdString();
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::hasFocus(std::string_view name) {
    return add("no window", [name = std::string(name)](UserPlayer&, QWidget* window) {
        // This is the child that has, or would get, the focus within the window, so the check does
        // not depend on the window being active on the desktop.
        QWidget* focus = window->focusWidget();
        EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string("(nothing)"), name)
            << "has the focus";
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::isChecked(std::string_view label, bool marked) {
    return add("no check box labelled " + inQuotes(label),
               [label = std::string(label), marked](UserPlayer&, QWidget* window) {
                   auto* box = buttonLabelled<QCheckBox>(window, label);
                   if (!box)
                       return false;
                   EXPECT_EQ(box->isChecked(), marked) << "check box " << label;
                   return true;
               });
}

UserPlayer::Step& UserPlayer::Step::hasGeometry(const QRect& outer) {
    return add("no window", [outer](UserPlayer&, QWidget* window) {
        EXPECT_EQ(window->frameGeometry(), outer);
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::type(std::string_view text) {
    return type(toQt(text));
}

UserPlayer::Step& UserPlayer::Step::type(const QString& text) {
    return add("nothing to type into", [text](UserPlayer& user, QWidget* window) {
        // The picked field wins over the focus, and the window itself is the last resort. Keys go
        // straight to that widget without moving the focus, and in an edit line they replace only
        // what is selected.
        QWidget* target = user.field_ ? user.field_ : window->focusWidget();
        typeInto(target ? target : window, text);
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::typeOver(std::string_view text) {
    return typeOver(toQt(text));
}

UserPlayer::Step& UserPlayer::Step::typeOver(const QString& text) {
    return add("no field picked", [text](UserPlayer& user, QWidget*) {
        auto* line = qobject_cast<QLineEdit*>(user.field_);
        if (!line)
            return false;
        line->setFocus();
        // Selecting follows focusing, so nothing the focus change does to the selection survives.
        // An empty `text` presses no key and leaves the old content in place.
        line->selectAll();
        typeInto(line, text);
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return add("no window", [key, modifiers](UserPlayer& user, QWidget* window) {
        // After `field` the key goes to the picked line, even when another control has the focus.
        QWidget* target = user.field_ ? user.field_ : window->focusWidget();
        QTest::keyClick(target ? target : window, key, modifiers);
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::click(std::string_view label) {
    return add("no button labelled " + inQuotes(label),
               [label = std::string(label)](UserPlayer&, QWidget* window) {
                   auto* button = buttonLabelled<QAbstractButton>(window, label);
                   if (!button)
                       return false;
                   // May block until a window opened by the click is closed; nested ticks play
                   // that window's step meanwhile.
                   QTest::mouseClick(button, Qt::LeftButton);
                   return true;
               });
}

UserPlayer::Step& UserPlayer::Step::press(std::string_view label) {
    return click(label);
}

UserPlayer::Step& UserPlayer::Step::clickLeft() {
    return add("no main view", [](UserPlayer&, QWidget* window) {
        // During a wait the target is the main view, which is null when no top-level widget is
        // one.
        if (!window)
            return false;
        QTest::mouseClick(window, Qt::LeftButton);
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::close() {
    return add("no window", [](UserPlayer&, QWidget* window) {
        // Goes through the window's close event, so the code under test may refuse or ask first;
        // the result is not checked.
        window->close();
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::choose(const QString& file) {
    return add("not a file selection", [file](UserPlayer&, QWidget* window) {
        auto* box = qobject_cast<QFileDialog*>(window);
        if (!box)
            return false;
        // As a user does: type the name into the name field and accept.
        auto* name = box->findChild<QLineEdit*>("fileNameEdit");
        if (!name)
            return false;
        name->setText(file);
        // `accept` is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(box, "accept");
        return true;
    });
}

UserPlayer::Step& UserPlayer::Step::inspect(std::function<void(QWidget*)> check) {
    return add("no window", [check = std::move(check)](UserPlayer&, QWidget* window) {
        check(window);
        return true;
    });
}

} // namespace zarv::test
