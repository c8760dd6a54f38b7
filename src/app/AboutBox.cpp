#include "app/AboutBox.h"

#include "model/Contact.h"
#include "app/ZARVView.h"
#include "platform/Busy.h"

#include <algorithm>

namespace zarv {
namespace {

constexpr int aboutWidth = 155;
constexpr int aboutHeight = 96;

constexpr Rows<About>::Row aboutControls[] = {
    Rows<About>::label("", 0, 3, 153, 68, &About::aboutText, Align::Centre),
    Rows<About>::button("OK", 59, 74, 34, 15, &About::close, &About::okButton),
};

QRect outerRectOf(const QWidget* parent) {
    return parent ? parent->window()->frameGeometry() : QRect(QPoint(0, 0), screenSize());
}

} // namespace

std::string aboutBoxText() {
    return "\r" + std::string(ZARVView::kTitle) + "\r\rVersion 1.0\r\r" +
           std::string(contact::aboutLine) + "\r" + std::string(contact::supplierName);
}

About::About(QWidget* parent) : Dialog(parent, aboutWidth, aboutHeight) {
    // The frame is part of what is centred here, unlike the component dialogs.
    const QSize frame = dialogFrame();
    const QSize outer(units().x(aboutWidth) + 2 * frame.width(),
                      units().y(aboutHeight) + 2 * frame.height());
    setGeometry(QRect(centreOn(outerRectOf(parent), outer), outer));
    initialize();
}

void About::initialize() {
    build(aboutControls);
    okButton->setDefault(true);
    aboutText->setWordWrap(true);
}

void About::openAbout(std::string_view text, QWidget* parent) {
    About box(parent);
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    box.aboutText->setValue(shown);
    box.runModal();
}

int ZARVView::showAbout() {
    About::openAbout(aboutBoxText(), this);
    return showContactBox();
}

int ZARVView::showHelp() {
    return showContactBox();
}

int ZARVView::showContactBox() {
    const int L = lineHeight_;
    const std::string heading = "For suggestions & ordering information, please contact:";
    displayWindow_->drawText(6, 4, heading);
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
    return 1;
}

} // namespace zarv
