// Not a check: with ZARV_SCREENSHOT_DIR set, saves a picture of every dialog
// as it opens, for a person to look at (run it under a real display server).

#include "DialogTestEnv.h"

#include "dialogs/DiskDriveDlg.h"
#include "dialogs/MonitDlg.h"
#include "dialogs/MotherBoardDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "dialogs/SelectDlg.h"
#include "dialogs/ShopDetailsDlg.h"
#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/PartsWithExtras.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>

namespace zarv::test {
namespace {

class ScreenshotTest : public DialogTestEnv, public ::testing::Test {
protected:
    // GTEST_SKIP leaves SetUp() at once and the test body does not run, so without the variable no
    // dialog opens.
    void SetUp() override {
        const char* dir = std::getenv("ZARV_SCREENSHOT_DIR");
        if (!dir)
            GTEST_SKIP() << "set ZARV_SCREENSHOT_DIR to save pictures of the dialogs";
        dir_ = QDir(QString::fromLocal8Bit(dir));
        parent.show();
    }
    // Returns the work instead of doing it, as the window exists only when the step is played.
    // "monitor" gives monitor.png and screen-monitor.png. The lambda keeps only the pointer
    // `name`, so pass text that outlives the step, such as a literal.
    std::function<void(QWidget*)> save(const char* name) {
        return [this, name](QWidget* window) {
            window->repaint();
            // grab() draws the window itself, without what lies around it. The directory must
            // exist already: save() does not create it, and the check then fails.
            EXPECT_TRUE(window->grab().save(dir_.filePath(QString(name) + ".png")));
            // The whole screen too, to see the dialog on its parent.
            QTest::qWait(300); // the display server maps and paints the window meanwhile
            // The result is not checked: a display server may refuse to hand out its screen, and
            // the test still passes.
            if (QScreen* screen = window->screen())
                screen->grabWindow(0).save(dir_.filePath(QString("screen-") + name + ".png"));
        };
    }
    QDir dir_;
};

// Each block queues its steps, then opens its dialog and drops the result, since only the pictures
// matter.
TEST_F(ScreenshotTest, EveryDialog) {
    MotherBoard board;
    board.initialize();
    user.expectInput(kTypePrompt).inspect(save("type-prompt")).pressOk();
    user.expectDialog().inspect(save("motherboard")).pressCancel();
    (void)MotherBoardDlg::edit(board, &parent);

    user.expectDialog().inspect(save("select")).close();
    (void)SelectDlg::choose({"FloppyDrive", "FixedDrive"}, "Select a Drive Type:", &parent);

    FloppyDrive drive;
    drive.initialize();
    // OK raises the alert in the middle of this step, before Cancel; the alert's own step is
    // queued after this one, though it is played to its end first.
    user.expectDialog().inspect(save("disk-drive")).click("Fixed").click("OK").pressCancel();
    user.expectBox("ALERT!", "Select either floppy or fixed drive.")
        .inspect(save("drive-alert"))
        .pressOk();
    (void)DiskDriveDlg::edit(drive, &parent);

    Monitor monitor;
    monitor.initialize();
    user.expectDialog().inspect(save("monitor")).pressCancel();
    (void)MonitDlg::edit(monitor, &parent);

    // Shows how the field copes with text wider than itself.
    monitor.setName("Ultra-wide Colour Monitor with a name far longer than its field");
    user.expectDialog().inspect(save("monitor-long-name")).pressCancel();
    (void)MonitDlg::edit(monitor, &parent);

    PrinterDevice printer;
    printer.initialize();
    user.expectDialog().inspect(save("printer")).pressCancel();
    (void)OtherPartsDlg::edit(printer, "Printer Dialog", printer.attributes(), &parent);

    Modem modem;
    modem.initialize();
    user.expectDialog().inspect(save("modem")).pressCancel();
    (void)OtherPartsDlg::edit(modem, "Modem  Dialog", modem.attributes(), &parent);

    // Values go by position: name, address, phone, e-mail, the two tax numbers, province, payment
    // and custom taxes.
    ShopDetails shop{"Boutique Inforoute",
                     "12 rue Sainte-Catherine\nMontr\u00e9al QC  H2X 1K4",
                     "(514) 555-0199",
                     "ventes@inforoute.example",
                     "123456789RT0001",
                     "1234567890TQ0001",
                     "QC",
                     "Interac e-Transfer to ventes@inforoute.example",
                     {}};
    user.expectDialog().inspect(save("shop-details")).pressCancel();
    (void)ShopDetailsDlg::edit(shop, &parent);
    user.finish();
}

} // namespace
} // namespace zarv::test
