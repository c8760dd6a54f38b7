#pragma once

#include "platform/Dialog.h"
#include "support/UserPlayer.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace zarv::test {

/// The motherboard dialog's type prompt.
inline constexpr std::string_view kTypePrompt = "Enter the type for the MotherBoard:";

/// A main window stand-in for the dialogs to centre on, and the user who plays them.
class DialogTestEnv {
protected:
    DialogTestEnv() { parent.setGeometry(29, 21, 972, 729); }

    QWidget parent;
    UserPlayer user;
};

/// The controls of a dialog window in creation order.
inline std::vector<QWidget*> controlsOf(QWidget* window) {
    std::vector<QWidget*> controls;
    auto* dialog = qobject_cast<Dialog*>(window);
    if (!dialog)
        return controls;
    for (QObject* child : dialog->clientArea()->children())
        if (auto* control = qobject_cast<QWidget*>(child))
            controls.push_back(control);
    return controls;
}

/// The text of the label created `index`-th in `window`; empty when there is none.
inline std::string labelAt(QWidget* window, std::size_t index) {
    const auto controls = controlsOf(window);
    auto* box = index < controls.size() ? qobject_cast<TextBox*>(controls[index]) : nullptr;
    EXPECT_NE(box, nullptr) << "no label created at " << index;
    return box ? box->value() : std::string();
}

} // namespace zarv::test
