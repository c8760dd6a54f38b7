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
bool editSlot(Computer& record, Part* current, Edit edit, Store store) {
    if (current) {
        if (!edit(*current))
            return false;
        // The record cannot see a part change inside it.
        record.setModified(1);
        return true;
    }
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

int ZARVView::loadDefault() {
    const auto file = chooseFile(
        displayWindow_, "Please select a default configuration you wish to start with.", "*.CFG");
    if (!file)
        return 0;
    setMessage("\nLoading selected default configuration, please wait ... ...");
    Result<void, LoadFailure> loaded;
    {
        const BusyPeriod busy(this);
        loaded = loadFromFile(record_, *file);
        redrawStatusPanel();
    }
    if (!loaded) {
        // The name and the system's reasons are in the file system's encoding.
        const PlainWords words = inPlainWords(loaded.reason(), file->filename().string());
        showDetailedError(this, "ERROR!", fromSystem(words.sentence), fromSystem(words.details));
        showHint();
        return 0;
    }
    configurationComplete_ = 1;
    showHint();
    return 1;
}

int ZARVView::startConfiguration() {
    configurationComplete_ = 0;

    if (!editSlot(
            record_, record_.motherBoard(),
            [this](MotherBoard& board) { return MotherBoardDlg::edit(board, this) != 0; },
            [this](auto board) { record_.setMotherBoard(std::move(board)); }))
        return 0;
    redrawStatusPanel();
    if (!editSlot(
            record_, record_.monitor(),
            [this](Monitor& monitor) { return MonitDlg::edit(monitor, this) != 0; },
            [this](auto monitor) { record_.setMonitor(std::move(monitor)); }))
        return 0;
    redrawStatusPanel();

    if (record_.drives().empty()) {
        // A new configuration starts with one fixed and one floppy drive.
        auto fixed = made<FixedDrive>();
        if (DiskDriveDlg::edit(*fixed, this) == 0)
            return 0;
        record_.appendDrive(std::move(fixed));
        redrawStatusPanel();
        auto floppy = made<FloppyDrive>();
        if (DiskDriveDlg::edit(*floppy, this) == 0)
            return 0;
        record_.appendDrive(std::move(floppy));
        redrawStatusPanel();
    } else {
        for (const auto& drive : record_.drives()) {
            if (!drive)
                continue;
            if (DiskDriveDlg::edit(*drive, this) == 0)
                return 0;
            record_.setModified(1);
            redrawStatusPanel();
        }
    }

    // A cancelled keyboard or case dialog does not end the walk: the part is kept as it is.
    KeyBoard& keyBoard =
        partInSlot(record_.keyBoard(), [this](auto part) { record_.setKeyBoard(std::move(part)); });
    if (OtherPartsDlg::edit(keyBoard, "KeyBoard Dialog", keyBoard.attributes(), this) != 0)
        record_.setModified(1);
    redrawStatusPanel();
    Case& unitCase = partInSlot(record_.systemUnitCase(),
                                [this](auto part) { record_.setSystemUnitCase(std::move(part)); });
    if (OtherPartsDlg::edit(unitCase, "Sys. Unit Case Dialog", unitCase.attributes(), this) != 0)
        record_.setModified(1);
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
        if (OtherPartsDlg::edit(*part, "Other Parts Dialog", std::nullopt, this) == 0)
            return 0;
        record_.setModified(1);
        redrawStatusPanel();
    }

    configurationComplete_ = 1;
    record_.setModified(1);
    return 1;
}

int ZARVView::upgradeDiskDrive() {
    const std::vector<std::string> options = {"FloppyDrive", "FixedDrive"};
    if (record_.drives().empty()) {
        showAlert(this, "No default drive specified yet, please start with configuration.");
        return 0;
    }
    const auto chosen = SelectDlg::choose(options, "Select a Drive Type:", this);
    // Closing the choice without picking a type means the user changed his mind.
    if (!chosen)
        return 0;
    std::unique_ptr<DiskDrive> drive;
    if (*chosen != "FloppyDrive")
        drive = made<FixedDrive>();
    else
        drive = made<FloppyDrive>();
    if (DiskDriveDlg::edit(*drive, this) == 0)
        return 0;
    record_.appendDrive(std::move(drive));
    redrawStatusPanel();
    return 1;
}

namespace {

/// Adds or re-edits a part of the UpgradeOption menu; re-editing replaces its amount, since
/// the subtotal is the sum of what the configuration holds.
template <class Part, class Store>
int upgradePart(ZARVView& view, Part* current, std::string_view title, Store store) {
    if (!editSlot(
            view.record(), current,
            [&](Part& part) {
                return OtherPartsDlg::edit(part, title, part.attributes(), &view) != 0;
            },
            store))
        return 0;
    view.redrawStatusPanel();
    return 1;
}

} // namespace

int ZARVView::upgradeMouse() {
    return upgradePart(*this, record_.mouse(), "Mouse Dialog",
                       [this](auto part) { record_.setMouse(std::move(part)); });
}

int ZARVView::upgradeModem() {
    return upgradePart(*this, record_.modem(), "Modem  Dialog",
                       [this](auto part) { record_.setModem(std::move(part)); });
}

int ZARVView::upgradePrinter() {
    return upgradePart(*this, record_.printerDevice(), "Printer Dialog",
                       [this](auto part) { record_.setPrinterDevice(std::move(part)); });
}

int ZARVView::addOtherUpgrade() {
    auto part = made<OtherParts>();
    if (OtherPartsDlg::edit(*part, "Other Parts Dialog", std::nullopt, this) == 0)
        return 0;
    record_.appendOtherUpgrade(std::move(part));
    redrawStatusPanel();
    return 1;
}

} // namespace zarv
