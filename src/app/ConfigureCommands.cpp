#include "app/ZARVView.h"

#include "app/SystemText.h"
#include "dialogs/DiskDriveDlg.h"
#include "dialogs/MonitDlg.h"
#include "dialogs/MotherBoardDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "dialogs/SelectDlg.h"
#include "persist/ConfigFile.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/Text.h"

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

} // namespace

void ZARVView::loadDefault() {
    const auto file =
        chooseFile(displayWindow_, "Please select a default configuration you wish to start with.",
                   "*.CFG", workingFolder_);
    if (!file)
        return;
    // The chosen file replaces the configuration in hand, so its work is offered for saving
    // first, as for a reset.
    if (!offerToSave())
        return;
    loadFile(*file);
}

void ZARVView::loadFile(const std::filesystem::path& file) {
    setMessage("\nLoading selected default configuration, please wait ... ...");
    Result<void, LoadFailure> loaded;
    {
        const BusyPeriod busy(this);
        loaded = loadFromFile(record_, file);
        redrawStatusPanel();
    }
    if (!loaded) {
        // The name and the system's reasons are in the file system's encoding.
        const PlainWords words = inPlainWords(loaded.reason(), file.filename().string());
        showDetailedError(this, "ERROR!", fromSystem(words.sentence), fromSystem(words.details));
        showHint();
        return;
    }
    std::error_code unknown;
    const std::filesystem::path whole = std::filesystem::absolute(file, unknown).lexically_normal();
    ownFiles_.forget();
    ownFiles_.remember(OwnFiles::Kind::Configuration, whole, OwnFiles::Origin::Loaded,
                       record_.customerName());
    rememberRecent(whole);
    setWorkingFolder(whole.parent_path());
    configurationComplete_ = true;
    showDocument(whole);
    setMessage("\nLoaded configuration file:\n   " + fromSystem(whole.string()) + "\n" +
               std::string(kHint));
}

void ZARVView::startConfiguration() {
    // A walk that is not gone through takes nothing out, so it leaves the configuration as
    // complete, or as incomplete, as it was.
    const bool wasComplete = configurationComplete_;
    configurationComplete_ = false;
    configurationComplete_ = walkConfiguration() == Outcome::Accepted || wasComplete;
}

Outcome ZARVView::walkConfiguration() {
    if (!editSlot(
            record_.motherBoard(),
            [this](MotherBoard& board) {
                return MotherBoardDlg::edit(board, this) == Outcome::Accepted;
            },
            [this](auto board) { record_.setMotherBoard(std::move(board)); }))
        return Outcome::Cancelled;
    redrawStatusPanel();
    if (!editSlot(
            record_.monitor(),
            [this](Monitor& monitor) { return MonitDlg::edit(monitor, this) == Outcome::Accepted; },
            [this](auto monitor) { record_.setMonitor(std::move(monitor)); }))
        return Outcome::Cancelled;
    redrawStatusPanel();

    if (record_.drives().empty()) {
        // A new configuration starts with one fixed and one floppy drive.
        auto fixed = made<FixedDrive>();
        if (DiskDriveDlg::edit(*fixed, this) == Outcome::Cancelled)
            return Outcome::Cancelled;
        record_.appendDrive(std::move(fixed));
        redrawStatusPanel();
        auto floppy = made<FloppyDrive>();
        if (DiskDriveDlg::edit(*floppy, this) == Outcome::Cancelled)
            return Outcome::Cancelled;
        record_.appendDrive(std::move(floppy));
        redrawStatusPanel();
    } else {
        for (const auto& drive : record_.drives()) {
            if (!drive)
                continue;
            if (DiskDriveDlg::edit(*drive, this) == Outcome::Cancelled)
                return Outcome::Cancelled;
            redrawStatusPanel();
        }
    }

    // A cancelled keyboard or case dialog does not end the walk: the part is kept as it is.
    KeyBoard& keyBoard =
        partInSlot(record_.keyBoard(), [this](auto part) { record_.setKeyBoard(std::move(part)); });
    (void)OtherPartsDlg::edit(keyBoard, "KeyBoard Dialog", keyBoard.attributes(), this);
    redrawStatusPanel();
    Case& unitCase = partInSlot(record_.systemUnitCase(),
                                [this](auto part) { record_.setSystemUnitCase(std::move(part)); });
    (void)OtherPartsDlg::edit(unitCase, "Sys. Unit Case Dialog", unitCase.attributes(), this);
    redrawStatusPanel();

    // Only parts the configuration already has are walked; a cancelled one does not stop it.
    if (record_.mouse())
        upgradeMouse();
    if (record_.modem())
        upgradeModem();
    if (record_.printerDevice())
        upgradePrinter();

    for (const auto& part : record_.otherUpgrades()) {
        if (!part)
            continue;
        if (OtherPartsDlg::edit(*part, "Other Parts Dialog", std::nullopt, this) ==
            Outcome::Cancelled)
            return Outcome::Cancelled;
        redrawStatusPanel();
    }

    return Outcome::Accepted;
}

void ZARVView::upgradeDiskDrive() {
    const std::vector<std::string> options = {"FloppyDrive", "FixedDrive"};
    if (record_.drives().empty()) {
        showAlert(this, "No default drive specified yet, please start with configuration.");
        return;
    }
    const auto chosen = SelectDlg::choose(options, "Select a Drive Type:", this);
    // Closing the choice without picking a type means the user changed his mind.
    if (!chosen)
        return;
    std::unique_ptr<DiskDrive> drive;
    if (*chosen == SelectDlg::Choice::Second)
        drive = made<FixedDrive>();
    else
        drive = made<FloppyDrive>();
    if (DiskDriveDlg::edit(*drive, this) == Outcome::Cancelled)
        return;
    record_.appendDrive(std::move(drive));
    redrawStatusPanel();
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

void ZARVView::upgradeMouse() {
    upgradePart(*this, record_.mouse(), "Mouse Dialog",
                [this](auto part) { record_.setMouse(std::move(part)); });
}

void ZARVView::upgradeModem() {
    upgradePart(*this, record_.modem(), "Modem  Dialog",
                [this](auto part) { record_.setModem(std::move(part)); });
}

void ZARVView::upgradePrinter() {
    upgradePart(*this, record_.printerDevice(), "Printer Dialog",
                [this](auto part) { record_.setPrinterDevice(std::move(part)); });
}

void ZARVView::addOtherUpgrade() {
    auto part = made<OtherParts>();
    if (OtherPartsDlg::edit(*part, "Other Parts Dialog", std::nullopt, this) == Outcome::Cancelled)
        return;
    record_.appendOtherUpgrade(std::move(part));
    redrawStatusPanel();
}

} // namespace zarv
