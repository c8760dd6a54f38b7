#pragma once

#include "platform/Dialog.h"

#include <string>
#include <string_view>

namespace zarv {

/// The about box: a centred text over an OK button, without a caption bar.
class AboutBox final : public Dialog {
    Q_OBJECT
public:
    /// Shows `text` ("\r" breaks lines) in a box over `parent` until it is dismissed.
    static void openAbout(std::string_view text, QWidget* parent);

    /// OK: ends the modal run.
    void dismiss() { end(Outcome::Accepted); }
    /// Enter dismisses the box.
    void defaultAction() override { dismiss(); }
    /// Escape and the close command dismiss the box as well.
    void cancel() override { dismiss(); }

    TextBox* aboutText = nullptr;   ///< the centred text
    PushButton* okButton = nullptr; ///< the default button

private:
    explicit AboutBox(QWidget* parent);
    void initialize();
};

/// The text the "About" item shows.
std::string aboutBoxText();

} // namespace zarv
