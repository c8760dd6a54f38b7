#pragma once

#include "platform/Dialog.h"

#include <string>
#include <string_view>

namespace zarv {

/// The about box: a centred text over an OK button, without a caption bar.
class About final : public Dialog {
    Q_OBJECT
public:
    /// Shows `text` ("\r" breaks lines) in a box over `parent` until it is closed.
    static void openAbout(std::string_view text, QWidget* parent);

    /// Ends the modal run.
    void close() { end(Outcome::Accepted); }
    /// Enter closes the box.
    void defaultAction() override { close(); }
    /// Escape and the close command close the box as well.
    void cancel() override { close(); }

    TextBox* aboutText = nullptr;   ///< the centred text
    PushButton* okButton = nullptr; ///< the default button

private:
    explicit About(QWidget* parent);
    void initialize();
};

/// The text the "About" item shows.
std::string aboutBoxText();

} // namespace zarv
