#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <string_view>

namespace zarv {

/// How a TextBox lays its text out.
enum class Align { Left, Right, Centre };

class EditLine;

/// A static label; it never takes the focus. A box one line high widens, away from its
/// aligned edge, when its text would not fit, so that no label is cut; taller boxes wrap.
/// A widened box stays inside the window it is in; a text too long even for the window's width
/// ends in an ellipsis at its edge and shows whole as the box's tooltip.
class TextBox final : public QLabel {
    Q_OBJECT
public:
    TextBox(QWidget* parent, const QRect& rect, std::string_view text, Align align);
    /// The shown text, in Windows-1252.
    std::string value() const;
    /// Replaces the shown text (Windows-1252).
    void setValue(std::string_view text);
    /// Makes this the label of `field`: its buddy, and from now on the source of the field's
    /// accessible name (the text without its colon).
    void labelField(EditLine* field);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();
    void nameField();

    QRect rect_;
    Align align_;
    bool cut_ = false;
};

/// A single-line edit field with a border; long text scrolls.
class EditLine final : public QLineEdit {
    Q_OBJECT
public:
    EditLine(QWidget* parent, const QRect& rect, std::string_view text);
    /// The typed text, in Windows-1252.
    std::string value() const;
    /// Replaces the text (Windows-1252); the cursor goes to its end.
    void setValue(std::string_view text);
    /// The accessible name of the field while it has no label or its label is blank.
    void setUnlabeledName(std::string_view name);
    /// That name, empty when none was given.
    const QString& unlabeledName() const { return unlabeledName_; }

private:
    QString unlabeledName_;
};

/// A push button that runs its action when clicked (or pressed with Space).
class PushButton final : public QPushButton {
    Q_OBJECT
public:
    PushButton(QWidget* parent, const QRect& rect, std::string_view label,
               std::function<void()> action);

private:
    std::function<void()> action_;
};

/// A check box: a click toggles its mark, then runs its action if it has one.
class CheckBox final : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QRect& rect, std::string_view label,
             std::function<void()> action = {});
    /// True when marked.
    bool checked() const { return isChecked(); }
    /// Replaces the label (Windows-1252).
    void setLabel(std::string_view label);
    /// The label, in Windows-1252.
    std::string label() const;

protected:
    /// The whole control takes the click, not only its mark and label text.
    bool hitButton(const QPoint& pos) const override;

private:
    std::function<void()> action_;
};

} // namespace zarv
