#include "app/ConfigureCommands.h"

#include "app/FileCommands.h"
#include "app/ZARVView.h"
#include "dialogs/DiskDriveDlg.h"
#include "dialogs/MonitDlg.h"
#include "dialogs/MotherBoardDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "dialogs/PasteListDlg.h"
#include "dialogs/SelectDlg.h"
#include "model/PartList.h"
#include "persist/ConfigFile.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/Text.h"

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zarv {
namespace {

template <class Part> std::unique_ptr<Part> made() {
    auto part = std::make_unique<Part>();
    part->initialize();
    return part;
}

/// Opens `edit` on the part in a slot, or on a new part that `store` keeps only when accepted.
/// Answers whether the dialog was accepted.
template <class Part, class Edit, class Store>
bool editSlot(Part* current, Edit edit, Store store) {
    if (current)
        return edit(*current);
    auto part = made<Part>();
    if (!edit(*part))
        return false;
    store(std::move(part));
    return true;
}

/// Opens the dialog `Dlg` on the part in a slot, or on a new part kept only when accepted.
template <class Dlg, class Part, class Store>
bool editInSlot(ZARVView& view, Part* current, Store store) {
    return editSlot(
        current, [&view](Part& part) { return Dlg::edit(part, &view) == Outcome::Accepted; },
        store);
}

/// The part in a slot, or a new one stored there first: used where a cancelled dialog still
/// keeps the part.
template <class Part, class Store> Part& partInSlot(Part* current, Store store) {
    if (current)
        return *current;
    auto part = made<Part>();
    Part& kept = *part;
    store(std::move(part));
    return kept;
}

// A file's name as a menu shows it: an "&" in it is no mnemonic.
QString asLabel(QString name) {
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

Computer& ConfigureCommands::record() const {
    return view_.record();
}

void ConfigureCommands::loadDefault() {
    const auto file =
        chooseFile(view_.displayWindow(),
                   fromQt(tr("Please select a default configuration you wish to start with.")),
                   "*.CFG", view_.places().workingFolder());
    if (!file)
        return;
    // The chosen file replaces the configuration in hand, so its work is offered for saving
    // first, as for a reset.
    if (!view_.files().offerToSave())
        return;
    loadFile(*file);
}

void ConfigureCommands::loadFile(const std::filesystem::path& file) {
    view_.setMessage(tr("\nLoading selected default configuration, please wait ... ..."));
    Result<void, LoadFailure> loaded;
    {
        const BusyPeriod busy(&view_);
        loaded = loadFromFile(record(), file);
        view_.redrawStatusPanel();
    }
    if (!loaded) {
        // The name and the system's reasons are UTF-8, as Linux file names are.
        const PlainWords words = inPlainWords(loaded.reason(), file.filename().string());
        showDetailedError(&view_, tr("ERROR!"), words.sentence, words.details);
        view_.showHint();
        return;
    }
    std::error_code unknown;
    const std::filesystem::path whole = std::filesystem::absolute(file, unknown).lexically_normal();
    view_.ownFiles().forget();
    view_.ownFiles().remember(OwnFiles::Kind::Configuration, whole, OwnFiles::Origin::Loaded,
                              record().customerName());
    view_.places().rememberRecent(whole);
    view_.places().setWorkingFolder(whole.parent_path());
    view_.setConfigurationComplete(true);
    view_.showDocument(whole);
    view_.setMessage(tr("\nLoaded configuration file:\n   %1\n").arg(fromPath(whole)) +
                     tr(ZARVView::kHint.data()));
}

void ConfigureCommands::startConfiguration() {
    // A walk that is not gone through takes nothing out, so it leaves the configuration as
    // complete, or as incomplete, as it was.
    const bool wasComplete = view_.configurationComplete();
    view_.setConfigurationComplete(false);
    view_.setConfigurationComplete(walkConfiguration() == Outcome::Accepted || wasComplete);
}

Outcome ConfigureCommands::walkConfiguration() {
    if (!editInSlot<MotherBoardDlg>(view_, record().motherBoard(), [this](auto board) {
            record().setMotherBoard(std::move(board));
        }))
        return Outcome::Cancelled;
    view_.redrawStatusPanel();
    if (!editInSlot<MonitDlg>(view_, record().monitor(),
                              [this](auto monitor) { record().setMonitor(std::move(monitor)); }))
        return Outcome::Cancelled;
    view_.redrawStatusPanel();

    if (walkDrives() == Outcome::Cancelled)
        return Outcome::Cancelled;

    // A cancelled keyboard or case dialog does not end the walk: the part is kept as it is.
    KeyBoard& keyBoard = partInSlot(record().keyBoard(),
                                    [this](auto part) { record().setKeyBoard(std::move(part)); });
    (void)OtherPartsDlg::edit(keyBoard, fromQt(tr("KeyBoard Dialog")), keyBoard.attributes(),
                              &view_);
    view_.redrawStatusPanel();
    Case& unitCase = partInSlot(record().systemUnitCase(),
                                [this](auto part) { record().setSystemUnitCase(std::move(part)); });
    (void)OtherPartsDlg::edit(unitCase, fromQt(tr("Sys. Unit Case Dialog")), unitCase.attributes(),
                              &view_);
    view_.redrawStatusPanel();

    // Only parts the configuration already has are walked; a cancelled one does not stop it.
    if (record().mouse())
        upgradeMouse();
    if (record().modem())
        upgradeModem();
    if (record().printerDevice())
        upgradePrinter();

    for (const auto& part : record().otherUpgrades()) {
        if (!part)
            continue;
        if (OtherPartsDlg::edit(*part, fromQt(tr("Other Parts Dialog")), std::nullopt, &view_) ==
            Outcome::Cancelled)
            return Outcome::Cancelled;
        view_.redrawStatusPanel();
    }

    return Outcome::Accepted;
}

Outcome ConfigureCommands::walkDrives() {
    if (record().drives().empty()) {
        // A new configuration starts with one fixed and one floppy drive.
        auto fixed = made<FixedDrive>();
        if (DiskDriveDlg::edit(*fixed, &view_) == Outcome::Cancelled)
            return Outcome::Cancelled;
        record().appendDrive(std::move(fixed));
        view_.redrawStatusPanel();
        auto floppy = made<FloppyDrive>();
        if (DiskDriveDlg::edit(*floppy, &view_) == Outcome::Cancelled)
            return Outcome::Cancelled;
        record().appendDrive(std::move(floppy));
        view_.redrawStatusPanel();
    } else {
        for (const auto& drive : record().drives()) {
            if (!drive)
                continue;
            if (DiskDriveDlg::edit(*drive, &view_) == Outcome::Cancelled)
                return Outcome::Cancelled;
            view_.redrawStatusPanel();
        }
    }
    return Outcome::Accepted;
}

void ConfigureCommands::upgradeDiskDrive() {
    const std::vector<std::string> options = {fromQt(tr("FloppyDrive")), fromQt(tr("FixedDrive"))};
    if (record().drives().empty()) {
        showAlert(&view_, tr("No default drive specified yet, please start with configuration."));
        return;
    }
    const auto chosen = SelectDlg::choose(options, fromQt(tr("Select a Drive Type:")), &view_);
    // Closing the choice without picking a type means the user changed his mind.
    if (!chosen)
        return;
    std::unique_ptr<DiskDrive> drive;
    if (*chosen == SelectDlg::Choice::Second)
        drive = made<FixedDrive>();
    else
        drive = made<FloppyDrive>();
    if (DiskDriveDlg::edit(*drive, &view_) == Outcome::Cancelled)
        return;
    record().appendDrive(std::move(drive));
    view_.redrawStatusPanel();
}

namespace {

/// Adds or re-edits a part of the UpgradeOption menu; re-editing replaces its amount, since
/// the subtotal is the sum of what the configuration holds.
template <class Part, class Store>
void upgradePart(ZARVView& view, Part* current, std::string_view title, Store store) {
    if (!editSlot(
            current,
            [&](Part& part) {
                return OtherPartsDlg::edit(part, title, part.attributes(), &view) ==
                       Outcome::Accepted;
            },
            store))
        return;
    view.redrawStatusPanel();
}

} // namespace

void ConfigureCommands::upgradeMouse() {
    upgradePart(view_, record().mouse(), fromQt(tr("Mouse Dialog")),
                [this](auto part) { record().setMouse(std::move(part)); });
}

void ConfigureCommands::upgradeModem() {
    upgradePart(view_, record().modem(), fromQt(tr("Modem  Dialog")),
                [this](auto part) { record().setModem(std::move(part)); });
}

void ConfigureCommands::upgradePrinter() {
    upgradePart(view_, record().printerDevice(), fromQt(tr("Printer Dialog")),
                [this](auto part) { record().setPrinterDevice(std::move(part)); });
}

void ConfigureCommands::addOtherUpgrade() {
    auto part = made<OtherParts>();
    if (OtherPartsDlg::edit(*part, fromQt(tr("Other Parts Dialog")), std::nullopt, &view_) ==
        Outcome::Cancelled)
        return;
    record().appendOtherUpgrade(std::move(part));
    view_.redrawStatusPanel();
}

std::vector<MenuBar::Choice> ConfigureCommands::recentChoices() {
    std::vector<MenuBar::Choice> choices;
    int number = 0;
    for (const std::filesystem::path& file : view_.places().recentFiles()) {
        // The number is the item's mnemonic; the folder tells two files of one name apart.
        const QString label = QStringLiteral("&%1 %2  (%3)")
                                  .arg(++number)
                                  .arg(asLabel(fromPath(file.filename())))
                                  .arg(asLabel(fromPath(file.parent_path())));
        choices.push_back({label, [this, file] {
                               // Loading replaces the work on screen, so unsaved work is offered
                               // to be saved first; saving may have ended the program.
                               if (view_.files().offerToSave() && !view_.quitPosted())
                                   loadFile(file);
                               view_.showModified();
                           }});
    }
    if (choices.empty())
        choices.push_back({tr("No recent files"), {}});
    return choices;
}

void ConfigureCommands::pastePartList() {
    PartListReading reading;
    if (PasteListDlg::ask(reading, &view_) != Outcome::Accepted)
        return;
    // The list takes the place of the configuration's parts; unsaved work is offered first.
    if (!view_.files().offerToSave() || view_.quitPosted())
        return;
    placeParts(reading, record());
    view_.ownFiles().forget();
    view_.showDocument(std::nullopt);
    // The list gives no manufacturers and no details: the dealer should go through the parts.
    view_.setConfigurationComplete(false);
    view_.redrawStatusPanel();
    const std::size_t taken = reading.parts.size();
    QString message =
        (taken == 1 ? tr("\nPart list: %1 part taken") : tr("\nPart list: %1 parts taken"))
            .arg(taken);
    if (const std::size_t unread = reading.unread.size(); unread != 0)
        message += (unread == 1 ? tr("; %1 line not read (first: line %2)")
                                : tr("; %1 lines not read (first: line %2)"))
                       .arg(unread)
                       .arg(reading.unread.front().line);
    message += tr(".\nStart Configuration goes through the parts.");
    view_.setMessage(message);
}

} // namespace zarv
