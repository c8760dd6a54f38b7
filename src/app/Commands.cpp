#include "app/ZARVView.h"

// The menu commands of the configuration, setup, output, save, about and help
// menus. Until they are written they leave everything as it is and answer 0.

namespace zarv {

int ZARVView::showAbout() {
    return 0;
}
int ZARVView::askCompanyName() {
    return 0;
}
int ZARVView::askDate() {
    return 0;
}
int ZARVView::askCustomerName() {
    return 0;
}
int ZARVView::resetSystem() {
    return 0;
}
int ZARVView::loadDefault() {
    return 0;
}
int ZARVView::startConfiguration() {
    return 0;
}
int ZARVView::upgradeDiskDrive() {
    return 0;
}
int ZARVView::upgradeMouse() {
    return 0;
}
int ZARVView::upgradeModem() {
    return 0;
}
int ZARVView::upgradePrinter() {
    return 0;
}
int ZARVView::addOtherUpgrade() {
    return 0;
}
int ZARVView::reportToScreen() {
    return 0;
}
int ZARVView::reportToFile() {
    return 0;
}
int ZARVView::reportToPrinter() {
    return 0;
}
int ZARVView::reportToInvoice() {
    return 0;
}
int ZARVView::saveQuote() {
    return 0;
}
int ZARVView::showHelp() {
    return 0;
}
int ZARVView::showContactBox() {
    return 0;
}

} // namespace zarv
