/*
 * Loads a configuration the user picks into the view's record and explains a failure in a box.
 * loadDefault answers 1 only after a clean load, and 0 both when the choice is cancelled and when
 * the load fails.
 */
#include "app/ZARVView.h"

#include "persist/ConfigFile.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/Text.h"

#include <QFile>

#include <algorithm>
#include <string>

namespace zarv {
namespace {

// Enough of a damaged file's complaints to tell what is wrong, in one box.
constexpr std::size_t shownReadMessages = 20;

// An error text takes precedence and is shown alone; the list of complaints is used only when that
// text is empty. With 25 complaints, 20 are listed, followed by "... and 5 more."
std::string loadFailure(const std::string& file, const LoadResult& result) {
    if (!result.error.empty())
        return "The configuration " + file + " could not be read.\n" + result.error;
    std::string text = "The configuration " + file + " is damaged and was not loaded:";
    const std::size_t shown = std::min(result.messages.size(), shownReadMessages);
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + result.messages[i];
    if (result.messages.size() > shown)
        text += "\n... and " + std::to_string(result.messages.size() - shown) + " more.";
    return text;
}

} // namespace

int ZARVView::loadDefault() {
    const auto file = chooseFile(
        displayWindow_, "Please select a default configuration you wish to start with.", "*.CFG");
    if (!file)
        return 0;
    setMessage("\nLoading selected default configuration, please wait ... ...");
    LoadResult loaded;
    {
        // The scope ends the busy period before any error box opens; loaded is declared outside it
        // so the outcome can still be read.
        const BusyPeriod busy(this);
        loaded = loadFromFile(record_, *file);
        redrawStatusPanel();
    }
    if (!loaded.ok()) {
        showNote(this, "ERROR!",
                 loadFailure(fromQt(QFile::decodeName(file->filename().c_str())), loaded));
        showHint();
        return 0;
    }
    // Reached only after a successful load, so a cancelled or failed one leaves the flag as it
    // was.
    configurationComplete_ = 1;
    showHint();
    return 1;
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

} // namespace zarv
