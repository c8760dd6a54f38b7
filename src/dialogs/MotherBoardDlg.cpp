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
constexpr ControlRow<MotherBoardDlg> MotherBoardDlg::kControls[23] = {
    R::edit(153, 113, 40, 12, &D::priceField_, "priceField"),
    R::label("", 64, 12, 77, 9, &D::typeText_),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Manufacturer:"), 10, 32, 50, 9)
        .labelling(&D::manufacturerField_),
    R::edit(63, 31, 130, 12, &D::manufacturerField_, "manufacturerField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "ClockSpeed:"), 10, 52, 45, 9)
        .labelling(&D::clockSpeedField_),
    R::edit(58, 51, 31, 12, &D::clockSpeedField_, "clockSpeedField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "LandMarkSpeed:"), 98, 52, 62, 9)
        .labelling(&D::landmarkSpeedField_),
    R::edit(162, 51, 31, 12, &D::landmarkSpeedField_, "landmarkSpeedField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "RAM:"), 10, 72, 20, 9).labelling(&D::ramField_),
    R::edit(33, 71, 23, 12, &D::ramField_, "ramField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Max. RAM:"), 67, 72, 40, 9).labelling(&D::maxRamField_),
    R::edit(110, 71, 23, 12, &D::maxRamField_, "maxRamField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Cache:"), 139, 72, 25, 9).labelling(&D::cacheField_),
    R::edit(167, 71, 26, 12, &D::cacheField_, "cacheField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Math. Socket:"), 10, 94, 50, 9)
        .labelling(&D::mathSocketsField_),
    R::edit(63, 93, 15, 12, &D::mathSocketsField_, "mathSocketsField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Expansion Slot:"), 115, 94, 60, 9)
        .labelling(&D::expansionSlotsField_),
    R::edit(178, 93, 15, 12, &D::expansionSlotsField_, "expansionSlotsField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "BIOS:"), 10, 114, 22, 9).labelling(&D::biosField_),
    R::edit(35, 113, 70, 12, &D::biosField_, "biosField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Price:"), 127, 114, 23, 9).labelling(&D::priceField_),
    R::button(QT_TRANSLATE_NOOP("Dialogs", "OK"), 121, 146, 42, 17, &Dialog::accept, &D::okButton_),
    R::button(QT_TRANSLATE_NOOP("Dialogs", "Cancel"), 35, 146, 42, 17, &D::cancel,
              &D::cancelButton_),
};

using M = MotherBoard;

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

void MotherBoardDlg::showMore(MotherBoard& board) {
    // Cancelling the prompt keeps the board's type; only a typed one replaces it.
    const std::string prompt =
        fromQt(QCoreApplication::translate("Dialogs", "Enter the type for the MotherBoard:"));
    const std::string field = fromQt(QCoreApplication::translate("Dialogs", "Type"));
    type_ = askText(this, {prompt, field}, board.type(),
                    partOf(frameGeometry(), {0.25, 0.25, 0.6, 0.35}))
                .value_or(board.type());
    typeText_->setValue(type_);
}

void MotherBoardDlg::shown(MotherBoard&) {
    offer_->fillFromChoice(codepage::toUtf8(type_));
}

void MotherBoardDlg::childEvent(QChildEvent* event) {
    ComponentDlg::childEvent(event);
    // The prompt is polished as it shows, when its field exists.
    if (event->type() != QEvent::ChildPolished || offer_ == nullptr || prompted_)
        return;
    if (auto* input = event->child()->findChild<QLineEdit*>("inputField")) {
        prompted_ = true;
        offer_->completeInPrompt(*input);
    }
}

} // namespace zarv
