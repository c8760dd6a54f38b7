/*
 * Edits one motherboard in two steps: a prompt for its type, then a modal dialog for the rest. The
 * type is held in type_ and the other values in their fields until OK, when accept reads and
 * checks them all before writing any to the board. A type entered in the prompt is thus lost if
 * the dialog itself is not accepted.
 */
#include "dialogs/MotherBoardDlg.h"

#include "dialogs/FieldText.h"
#include "dialogs/Fields.h"
#include "model/MotherBoard.h"
#include "platform/Boxes.h"

namespace zarv {

using R = Rows<MotherBoardDlg>;
using D = MotherBoardDlg;

// The price field comes first so that it has the focus when the dialog opens.
constexpr ControlRow<MotherBoardDlg> MotherBoardDlg::kControls[23] = {
    R::edit(153, 113, 40, 12, &D::priceField_, "priceField"),
    R::label("", 64, 12, 77, 9, &D::typeText_),
    R::label("Manufacturer:", 10, 32, 50, 9).labelling(&D::manufacturerField_),
    R::edit(63, 31, 130, 12, &D::manufacturerField_, "manufacturerField"),
    R::label("ClockSpeed:", 10, 52, 45, 9).labelling(&D::clockSpeedField_),
    R::edit(58, 51, 31, 12, &D::clockSpeedField_, "clockSpeedField"),
    R::label("LandMarkSpeed:", 98, 52, 62, 9).labelling(&D::landmarkSpeedField_),
    R::edit(162, 51, 31, 12, &D::landmarkSpeedField_, "landmarkSpeedField"),
    R::label("RAM:", 10, 72, 20, 9).labelling(&D::ramField_),
    R::edit(33, 71, 23, 12, &D::ramField_, "ramField"),
    R::label("Max. RAM:", 67, 72, 40, 9).labelling(&D::maxRamField_),
    R::edit(110, 71, 23, 12, &D::maxRamField_, "maxRamField"),
    R::label("Cache:", 139, 72, 25, 9).labelling(&D::cacheField_),
    R::edit(167, 71, 26, 12, &D::cacheField_, "cacheField"),
    R::label("Math. Socket:", 10, 94, 50, 9).labelling(&D::mathSocketsField_),
    R::edit(63, 93, 15, 12, &D::mathSocketsField_, "mathSocketsField"),
    R::label("Expansion Slot:", 115, 94, 60, 9).labelling(&D::expansionSlotsField_),
    R::edit(178, 93, 15, 12, &D::expansionSlotsField_, "expansionSlotsField"),
    R::label("BIOS:", 10, 114, 22, 9).labelling(&D::biosField_),
    R::edit(35, 113, 70, 12, &D::biosField_, "biosField"),
    R::label("Price:", 127, 114, 23, 9).labelling(&D::priceField_),
    R::button("OK", 121, 146, 42, 17, &D::accept, &D::okButton_),
    R::button("Cancel", 35, 146, 42, 17, &D::cancel, &D::cancelButton_),
};

// Relies on runDialog having built the controls, since the field pointers are null until then.
// Cancelling the type prompt does not end the edit; the main dialog still opens.
Outcome MotherBoardDlg::run(MotherBoard& board) {
    // Whole texts, never cut: OK on an untouched dialog must give back what it was given.
    // Cancelling the prompt keeps the board's type; only a typed one replaces it.
    type_ = askText(this, {"Enter the type for the MotherBoard:", "Type"}, board.type(),
                    partOf(frameGeometry(), {0.25, 0.25, 0.6, 0.35}))
                .value_or(board.type());
    showPrice(board.exactPrice());
    // The type is only a label here, so it cannot be changed in this dialog; accept stores type_,
    // not the label's text.
    typeText_->setValue(type_);
    showText(*manufacturerField_, board.manufacturer());
    showText(*clockSpeedField_, board.clockSpeed());
    showText(*landmarkSpeedField_, board.landmarkSpeed());
    showText(*maxRamField_, board.maxRam());
    showText(*ramField_, board.ram());
    showText(*cacheField_, board.cache());
    showText(*biosField_, board.bios());
    // Counts are shown as plain digits without an ExactNumber, because the text gives back the
    // same number: 8 shows as "8" and is read as 8.
    showText(*mathSocketsField_, fieldText::count(board.mathSockets()));
    showText(*expansionSlotsField_, fieldText::count(board.expansionSlots()));
    return runModal();
}

void MotherBoardDlg::accept() {
    // The order of the reads decides which refusal is reported. If RAM and Price are both
    // unusable, the message and the focus go to RAM, and Price comes up at the next OK.
    FieldCheck check(this);
    std::string manufacturer = check.text(*manufacturerField_, "Manufacturer");
    std::string clockSpeed = check.text(*clockSpeedField_, "ClockSpeed");
    std::string landmarkSpeed = check.text(*landmarkSpeedField_, "LandMarkSpeed");
    std::string ram = check.text(*ramField_, "RAM");
    std::string maxRam = check.text(*maxRamField_, "Max. RAM");
    std::string cache = check.text(*cacheField_, "Cache");
    // The result is 16 bits wide, so a count must lie between -32768 and 32767; a refused one
    // yields 0.
    const std::int16_t mathSockets = check.count(*mathSocketsField_, "Math. Socket");
    const std::int16_t expansionSlots = check.count(*expansionSlotsField_, "Expansion Slot");
    std::string bios = check.text(*biosField_, "BIOS");
    const double price = check.number(price_, "Price");
    // Nothing has reached the board yet, so returning here cannot leave it half updated.
    if (check.tellRefusal())
        return;
    MotherBoard& board = *component_;
    // Takes effect only now, together with the fields; until this call the board still has its
    // former type.
    board.setType(type_);
    board.setManufacturer(std::move(manufacturer));
    board.setClockSpeed(std::move(clockSpeed));
    board.setLandmarkSpeed(std::move(landmarkSpeed));
    board.setExactPrice(price);
    board.setMaxRam(std::move(maxRam));
    board.setRam(std::move(ram));
    board.setCache(std::move(cache));
    board.setBios(std::move(bios));
    board.setMathSockets(mathSockets);
    board.setExpansionSlots(expansionSlots);
    end(Outcome::Accepted);
}

} // namespace zarv
