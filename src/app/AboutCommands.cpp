/*
 * Runs the About command as two steps, the modal box and then contact details drawn straight into
 * the display window until Enter, and opens the help window on request.
 */
#include "app/ZARVView.h"

#include "app/AboutBox.h"
#include "model/Contact.h"
#include "platform/Busy.h"
#include "platform/HelpWindow.h"

#include <string>

namespace zarv {

void ZARVView::showAbout() {
    AboutBox::openAbout(aboutBoxText(), this);
    showContactBox();
}

void ZARVView::showHelp() {
    HelpWindow::showSection(this);
}

void ZARVView::showContactBox() {
    const int L = lineHeight_;
    const std::string heading = "For suggestions & ordering information, please contact:";
    displayWindow_->drawText(6, 4, heading);
    // With L = 16 the name is drawn at 24 and the street at 44, four more than a line below; later
    // lines follow 16 apart.
    displayWindow_->drawText(10, L + 8, contact::supplierName);
    displayWindow_->drawText(10, 2 * L + 12, contact::street);
    displayWindow_->drawText(10, 3 * L + 12, contact::cityProvince);
    displayWindow_->drawText(10, 4 * L + 12, contact::countryPostalCode);
    displayWindow_->drawText(10, 5 * L + 12, contact::telephone);
    {
        const BusyPeriod busy(this);
        setMessage("\n To be implemented according to dealer specification.\n Hit Enter to "
                   "continue ... ");
        waitForEnter();
    }
    displayWindow_->erase();
    showHint();
}

} // namespace zarv
