#include "app/ZARVView.h"

#include "dialogs/PasteListDlg.h"
#include "model/PartList.h"

#include <string>

namespace zarv {

void ZARVView::pastePartList() {
    PartListReading reading;
    if (PasteListDlg::ask(reading, this) != Outcome::Accepted)
        return;
    // The list takes the place of the configuration's parts; unsaved work is offered first.
    if (!offerToSave() || quitPosted())
        return;
    placeParts(reading, record_);
    ownFiles_.forget();
    showDocument(std::nullopt);
    // The list gives no manufacturers and no details: the dealer should go through the parts.
    configurationComplete_ = false;
    redrawStatusPanel();
    std::string message = "\nPart list: " + std::to_string(reading.parts.size()) +
                          (reading.parts.size() == 1 ? " part" : " parts") + " taken";
    if (!reading.unread.empty())
        message += "; " + std::to_string(reading.unread.size()) +
                   (reading.unread.size() == 1 ? " line" : " lines") + " not read (first: line " +
                   std::to_string(reading.unread.front().line) + ")";
    message += ".\nStart Configuration goes through the parts.";
    setMessage(message);
}

} // namespace zarv
