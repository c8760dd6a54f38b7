#include "app/AboutBox.h"

#include "Version.h"

#include "app/ZARVView.h"
#include "model/Contact.h"

#include <algorithm>

namespace zarv {
namespace {

constexpr int aboutWidth = 155;
constexpr int aboutHeight = 96;

constexpr Rows<About>::Row aboutControls[] = {
    Rows<About>::label("", 0, 3, 153, 68, &About::aboutText, Align::Centre),
    Rows<About>::button("OK", 59, 74, 34, 15, &About::close, &About::okButton),
};

} // namespace

std::string aboutBoxText() {
    return "\r" + std::string(ZARVView::kTitle) + "\r\rVersion " + std::string(kVersion) + "\r\r" +
           std::string(contact::aboutLine) + "\r" + std::string(contact::supplierName);
}

// The frame is part of what is centred here, unlike the component dialogs.
About::About(QWidget* parent) : Dialog(parent, aboutWidth, aboutHeight, Centring::Frame) {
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

} // namespace zarv
