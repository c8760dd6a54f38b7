/*
 * Lays out the motherboard dialog as a table of controls and a table of bound fields, and adds
 * what the tables cannot express: the board's type, asked for in a separate prompt. The prompt's
 * answer is kept in `type_`, shown as plain text at the top and put into the board only by
 * `storeMore`. When a catalogue offer exists, `childEvent` attaches it to the prompt while that is
 * opening, and `shown` then fills the fields from the type chosen.
 */
#include "dialogs/MotherBoardDlg.h"

#include "dialogs/DialogText.h"
#include "dialogs/FieldText.h"
#include "dialogs/Fields.h"
#include "model/CodePage.h"
#include "model/MotherBoard.h"
#include "platform/Boxes.h"
#include "platform/Text.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QLineEdit>

namespace zarv {

using R = Rows<MotherBoardDlg>;
using D = MotherBoardDlg;
using B = Bind<MotherBoardDlg, MotherBoard>;

// The price field comes first so that it has the focus when the dialog opens.
constexpr ControlRow<MotherBoardDlg> MotherBoardDlg::kControls[14] = {
    R::edit(153, 113, 40, 12, &D::priceField_, "priceField"),
    R::label("", 64, 12, 77, 9, &D::typeText_),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Manufacturer:"), {10, 32, 50, 9}, {63, 31, 130, 12},
                &D::manufacturerField_, "manufacturerField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "ClockSpeed:"), {10, 52, 45, 9}, {58, 51, 31, 12},
                &D::clockSpeedField_, "clockSpeedField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "LandMarkSpeed:"), {98, 52, 62, 9}, {162, 51, 31, 12},
                &D::landmarkSpeedField_, "landmarkSpeedField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "RAM:"), {10, 72, 20, 9}, {33, 71, 23, 12},
                &D::ramField_, "ramField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Max. RAM:"), {67, 72, 40, 9}, {110, 71, 23, 12},
                &D::maxRamField_, "maxRamField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Cache:"), {139, 72, 25, 9}, {167, 71, 26, 12},
                &D::cacheField_, "cacheField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Math. Socket:"), {10, 94, 50, 9}, {63, 93, 15, 12},
                &D::mathSocketsField_, "mathSocketsField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Expansion Slot:"), {115, 94, 60, 9},
                {178, 93, 15, 12}, &D::expansionSlotsField_, "expansionSlotsField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "BIOS:"), {10, 114, 22, 9}, {35, 113, 70, 12},
                &D::biosField_, "biosField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Price:"), 127, 114, 23, 9).labelling(&D::priceField_),
    R::ok(121, 146, 42, 17, &D::okButton_),
    R::cancel(35, 146, 42, 17),
};

using M = MotherBoard;

// Speeds, RAM and cache are bound as text, so an entry with a unit is kept as typed; only the
// sockets and the slots must be read as counts.
constexpr BoundField<MotherBoardDlg, MotherBoard> MotherBoardDlg::kFields[10] = {
    B::text<&M::manufacturer, &M::setManufacturer>(&D::manufacturerField_),
    B::text<&M::clockSpeed, &M::setClockSpeed>(&D::clockSpeedField_),
    B::text<&M::landmarkSpeed, &M::setLandmarkSpeed>(&D::landmarkSpeedField_),
    B::text<&M::ram, &M::setRam>(&D::ramField_),
    B::text<&M::maxRam, &M::setMaxRam>(&D::maxRamField_),
    B::text<&M::cache, &M::setCache>(&D::cacheField_),
    B::count<&M::mathSockets, &M::setMathSockets>(&D::mathSocketsField_, fieldText::count),
    B::count<&M::expansionSlots, &M::setExpansionSlots>(&D::expansionSlotsField_, fieldText::count),
    B::text<&M::bios, &M::setBios>(&D::biosField_),
    B::decimal<&M::exactPrice, &M::setExactPrice>(&D::priceField_, fieldText::price,
                                                  Shown::Selected),
};

// The board is only read here. The answer waits in `type_`, so the board's own type is unchanged
// until `storeMore` runs.
void MotherBoardDlg::showMore(MotherBoard& board) {
    // Cancelling the prompt keeps the board's type; only a typed one replaces it.
    const std::string prompt =
        fromQt(QCoreApplication::translate("Dialogs", "Enter the type for the MotherBoard:"));
    const std::string field = fromQt(QCoreApplication::translate("Dialogs", "Type"));
    // The prompt has this dialog as its parent, which is how `childEvent` comes to see it while
    // this call is still waiting for the answer.
    type_ = askText(this, {prompt, field}, board.type(),
                    partOf(frameGeometry(), {0.25, 0.25, 0.6, 0.35}))
                .value_or(board.type());
    typeText_->setValue(type_);
}

// Relies on `type_` having been set by `showMore`. The text is held in the program's code page and
// is converted because the offer is given UTF-8.
void MotherBoardDlg::shown(MotherBoard&) {
    offer_->fillFromChoice(codepage::toUtf8(type_));
}

// Qt sends this for each child of the dialog, its own controls included, so the prompt has to be
// picked out from among them.
void MotherBoardDlg::childEvent(QChildEvent* event) {
    ComponentDlg::childEvent(event);
    // The prompt is polished as it shows, when its field exists.
    if (event->type() != QEvent::ChildPolished || offer_ == nullptr || prompted_)
        return;
    // `findChild` looks below the child, not at the child itself, so a plain edit field of this
    // dialog does not match; only a child that contains an `inputField` does.
    if (auto* input = event->child()->findChild<QLineEdit*>("inputField")) {
        // Set only once the field is found, so children polished earlier do not use up the one
        // chance, and later ones are left alone.
        prompted_ = true;
        offer_->completeInPrompt(*input);
    }
}

} // namespace zarv
