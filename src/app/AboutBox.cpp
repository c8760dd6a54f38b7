/*
 * Shows a modal about box and composes its text. The control table binds the text and the button
 * to their members, initialize builds from it, and openAbout fills the text, runs the box and
 * returns once it is dismissed.
 */
#include "app/AboutBox.h"

#include "Identity.h"
#include "model/Contact.h"
#include "platform/Text.h"

#include <QCoreApplication>

#include <algorithm>

namespace zarv {
namespace {

constexpr int aboutWidth = 155;
constexpr int aboutHeight = 96;

constexpr Rows<AboutBox>::Row aboutControls[] = {
    Rows<AboutBox>::label("", 0, 3, 153, 68, &AboutBox::aboutText, Align::Centre),
    Rows<AboutBox>::button("OK", 59, 74, 34, 15, &AboutBox::dismiss, &AboutBox::okButton),
};

} // namespace

std::string aboutBoxText() {
    const QString version =
        QCoreApplication::translate("zarv::AboutBox", "Version %1").arg(QLatin1String(kVersion));
    return "\r" + std::string(kProgramTitle) + "\r\r" + fromQt(version) + "\r\r" +
           std::string(contact::aboutLine) + "\r" + std::string(contact::supplierName);
}

// The frame is part of what is centred here, unlike the component dialogs.
AboutBox::AboutBox(QWidget* parent) : Dialog(parent, aboutWidth, aboutHeight, Centring::Frame) {
    initialize();
}

void AboutBox::initialize() {
    // okButton and aboutText start null and are set through the table's member pointers, so build
    // comes first.
    build(aboutControls);
    okButton->setDefault(true);
    aboutText->setWordWrap(true);
}

void AboutBox::openAbout(std::string_view text, QWidget* parent) {
    AboutBox box(parent);
    std::string shown(text);
    // The text breaks lines with \r, the label with \n.
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    box.aboutText->setValue(shown);
    box.runModal();
}

} // namespace zarv
