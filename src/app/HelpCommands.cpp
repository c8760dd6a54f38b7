/*
 * Draws the supplier's contact lines straight into the view's display window and holds them there
 * until Enter is pressed. The About command opens its box first and then shows these lines; the
 * help command only opens the help window.
 */
#include "app/HelpCommands.h"

#include "app/AboutBox.h"
#include "app/ZARVView.h"
#include "model/Contact.h"
#include "platform/Busy.h"
#include "platform/HelpWindow.h"
#include "platform/Text.h"

#include <string>

namespace zarv {

void HelpCommands::showAbout() {
    AboutBox::openAbout(aboutBoxText(), &view_);
    showContactBox();
}

void HelpCommands::showHelp() {
    HelpWindow::showSection(&view_);
}

void HelpCommands::showContactBox() {
    const int L = view_.lineHeight();
    ChildWindow& window = *view_.displayWindow();
    const std::string heading =
        fromQt(tr("For suggestions & ordering information, please contact:"));
    window.drawText(6, 4, heading);
    // Offsets follow the line height: with L at 16 the lines start at 24, 44, 60, 76 and 92.
    window.drawText(10, L + 8, contact::supplierName);
    window.drawText(10, 2 * L + 12, contact::street);
    window.drawText(10, 3 * L + 12, contact::cityProvince);
    window.drawText(10, 4 * L + 12, contact::countryPostalCode);
    window.drawText(10, 5 * L + 12, contact::telephone);
    {
        const BusyPeriod busy(&view_);
        view_.setMessage(tr("\n To be implemented according to dealer specification.\n Hit "
                            "Enter to continue ... "));
        view_.waitForEnter();
    }
    // Erased only after Enter, or the text would vanish unread.
    window.erase();
    view_.showHint();
}

} // namespace zarv
