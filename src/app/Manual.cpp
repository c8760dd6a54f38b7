#include "app/Manual.h"

#include "ManualText.h"
#include "app/AboutBox.h"
#include "dialogs/DiskDriveDlg.h"
#include "dialogs/InvoiceDlg.h"
#include "dialogs/MonitDlg.h"
#include "dialogs/MotherBoardDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "dialogs/SelectDlg.h"
#include "platform/HelpWindow.h"

namespace zarv {
namespace {

// Each heading is one of the manual's; a test holds the two together.
constexpr HelpTopic kTopics[] = {
    {&typeid(MotherBoardDlg), "The motherboard dialog"},
    {&typeid(MonitDlg), "The monitor dialog"},
    {&typeid(SelectDlg), "The drive dialogs"},
    {&typeid(DiskDriveDlg), "The drive dialogs"},
    {&typeid(OtherPartsDlg), "The other parts dialog"},
    {&typeid(InvoiceDlg), "The invoice dialog"},
    {&typeid(AboutBox), "About"},
};

} // namespace

std::string_view manual() {
    return {manualText, sizeof manualText - 1};
}

void installManual() {
    HelpWindow::setManual(manual(), kTopics);
}

} // namespace zarv
