#pragma once

#include "platform/Dialog.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// A two-way choice shown as two check boxes; the first click on either closes it.
class SelectDlg final : public Dialog {
public:
    /// Which of the two boxes was clicked.
    enum class Choice { First, Second };

    /// Shows `title` over the first and last of `options`, centred on `parent`.
    /// Answers the box clicked, or nothing when the dialog was closed otherwise.
    static std::optional<Choice> choose(const std::vector<std::string>& options,
                                        std::string_view title, QWidget* parent);

    /// Client size in dialog units.
    static constexpr int kWidth = 155, kHeight = 65;

    /// Enter has no effect here.
    void defaultAction() override {}

    /// The controls in creation order.
    static const ControlRow<SelectDlg> kControls[3];

private:
    explicit SelectDlg(QWidget* parent) : Dialog(parent, kWidth, kHeight) {}
    void initialize();
    std::optional<Choice> run(const std::vector<std::string>& options, std::string_view title);
    void pickFirst() { pick(Choice::First); }
    void pickSecond() { pick(Choice::Second); }
    void pick(Choice choice);

    std::optional<Choice> result_;
    TextBox* titleText_ = nullptr;
    CheckBox* firstOption_ = nullptr;
    CheckBox* secondOption_ = nullptr;
};

} // namespace zarv
