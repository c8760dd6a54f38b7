#pragma once

#include "dialogs/ComponentDlg.h"
#include "model/MotherBoard.h"

#include <string>

namespace zarv {

/// The dialog in which the dealer enters the motherboard, after a prompt for its type that
/// completes from the shop's catalogue while the program offers one (`edit` asks it first).
class MotherBoardDlg final : public ComponentDlg<MotherBoardDlg, MotherBoard> {
public:
    /// Client size in dialog units.
    static constexpr int kWidth = 203, kHeight = 181;

    /// The controls in creation order.
    static const ControlRow<MotherBoardDlg> kControls[14];
    /// The fields bound to the motherboard, in the order OK checks them.
    static const BoundField<MotherBoardDlg, MotherBoard> kFields[10];

private:
    friend ComponentDlg;
    using ComponentDlg::ComponentDlg;
    /// Asks for the type before the dialog shows.
    void showMore(MotherBoard& board);
    /// A catalogue entry chosen in the prompt fills the fields, each still editable.
    void shown(MotherBoard& board);
    /// Gives the type prompt, once it is made, the catalogue's completion.
    void childEvent(QChildEvent* event) override;
    void storeMore(MotherBoard& board) { board.setType(type_); }

    std::string type_;      ///< what the prompt gave, shown in typeText
    bool prompted_ = false; ///< the prompt has its completion
    TextBox* typeText_ = nullptr;
    EditLine* clockSpeedField_ = nullptr;
    EditLine* landmarkSpeedField_ = nullptr;
    EditLine* ramField_ = nullptr;
    EditLine* maxRamField_ = nullptr;
    EditLine* cacheField_ = nullptr;
    EditLine* mathSocketsField_ = nullptr;
    EditLine* expansionSlotsField_ = nullptr;
    EditLine* biosField_ = nullptr;
};

} // namespace zarv
