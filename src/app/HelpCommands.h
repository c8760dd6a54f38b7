#pragma once

#include <QCoreApplication>

namespace zarv {

class ZARVView;

/// About and Help: the program's box with the supplier's contact, and the manual.
class HelpCommands final {
    // Its texts are the main window's.
    Q_DECLARE_TR_FUNCTIONS(zarv::ZARVView)

public:
    explicit HelpCommands(ZARVView& view) : view_(view) {}

    void showAbout();
    /// Shows the manual in the help window.
    void showHelp();
    /// Draws the contact text into the display window and waits for Enter.
    void showContactBox();

private:
    ZARVView& view_;
};

} // namespace zarv
