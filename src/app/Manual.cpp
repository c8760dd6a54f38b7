#include "app/Manual.h"

#include "ManualText.h"
#include "ManualTextFrench.h"
#include "app/AboutBox.h"
#include "dialogs/DiskDriveDlg.h"
#include "dialogs/InvoiceDlg.h"
#include "dialogs/MonitDlg.h"
#include "dialogs/MotherBoardDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "dialogs/SelectDlg.h"

#include <QCoreApplication>

namespace zarv {
namespace {

// Each heading is one of the manual's; a test holds the two together, in both languages.
constexpr HelpTopic kTopics[] = {
    {&typeid(MotherBoardDlg), "The motherboard dialog"},
    {&typeid(MonitDlg), "The monitor dialog"},
    {&typeid(SelectDlg), "The drive dialogs"},
    {&typeid(DiskDriveDlg), "The drive dialogs"},
    {&typeid(OtherPartsDlg), "The other parts dialog"},
    {&typeid(InvoiceDlg), "The invoice dialog"},
    {&typeid(AboutBox), "About"},
};

constexpr HelpTopic kFrenchTopics[] = {
    {&typeid(MotherBoardDlg), "La boîte de la carte mère"},
    {&typeid(MonitDlg), "La boîte du moniteur"},
    {&typeid(SelectDlg), "Les boîtes des unités de disque"},
    {&typeid(DiskDriveDlg), "Les boîtes des unités de disque"},
    {&typeid(OtherPartsDlg), "La boîte des autres pièces"},
    {&typeid(InvoiceDlg), "La boîte de la facture"},
    {&typeid(AboutBox), "À propos"},
};

} // namespace

std::string_view manual(ManualLanguage language) {
    if (language == ManualLanguage::French)
        return {manualTextFrench, sizeof manualTextFrench - 1};
    return {manualText, sizeof manualText - 1};
}

std::span<const HelpTopic> manualTopics(ManualLanguage language) {
    if (language == ManualLanguage::French)
        return kFrenchTopics;
    return kTopics;
}

ManualLanguage shownLanguage() {
    // The catalogue that translates the menus says which manual goes with them, so the help
    // never speaks another language than the window it is opened from.
    const QString language = QCoreApplication::translate(
        "zarv::Manual", "MANUAL_LANGUAGE",
        "The manual shown with this catalogue: fr_CA for docs/manual.fr_CA.md; left as it is, "
        "the English one.");
    return language.startsWith(QLatin1String("fr")) ? ManualLanguage::French
                                                    : ManualLanguage::English;
}

void installManual() {
    const ManualLanguage language = shownLanguage();
    HelpWindow::setManual(manual(language), manualTopics(language));
}

} // namespace zarv
