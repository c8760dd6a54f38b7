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

#include <array>
#include <iterator>

namespace zarv {
namespace {

/// The manual's section for a dialog, headed in each language.
struct TopicHeadings {
    const std::type_info* dialog;
    const char* english;
    const char* french;
};

// Each heading is one of the manual's; a test holds the two together, in both languages.
constexpr TopicHeadings kHeadings[] = {
    {&typeid(MotherBoardDlg), "The motherboard dialog", "La boîte de la carte mère"},
    {&typeid(MonitDlg), "The monitor dialog", "La boîte du moniteur"},
    {&typeid(SelectDlg), "The drive dialogs", "Les boîtes des unités de disque"},
    {&typeid(DiskDriveDlg), "The drive dialogs", "Les boîtes des unités de disque"},
    {&typeid(OtherPartsDlg), "The other parts dialog", "La boîte des autres pièces"},
    {&typeid(InvoiceDlg), "The invoice dialog", "La boîte de la facture"},
    {&typeid(AboutBox), "About", "À propos"},
};

/// The help window's topics in one language, `heading` naming it.
template <const char* TopicHeadings::*heading> constexpr auto topicsIn() {
    std::array<HelpTopic, std::size(kHeadings)> topics{};
    for (std::size_t i = 0; i < topics.size(); ++i)
        topics[i] = {kHeadings[i].dialog, kHeadings[i].*heading};
    return topics;
}

constexpr auto kTopics = topicsIn<&TopicHeadings::english>();
constexpr auto kFrenchTopics = topicsIn<&TopicHeadings::french>();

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
