#pragma once

#include "dialogs/Fields.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <string>

namespace zarv {

class MotherBoard;

/// The dialog in which the dealer enters the motherboard, after a prompt for its type.
class MotherBoardDlg final : public Dialog {
public:
    /// Asks for the type, then edits `board` in a dialog centred on `parent`.
    /// Answers 1 when the dealer pressed OK, 0 otherwise.
    static Outcome edit(MotherBoard& board, QWidget* parent);

    /// Client size in dialog units.
    static constexpr int kWidth = 203, kHeight = 181;

    /// Writes every field into the motherboard and closes.
    void accept() override;
    /// Enter never accepts the dialog.
    void defaultAction() override {}

private:
    explicit MotherBoardDlg(QWidget* parent) : Dialog(parent, kWidth, kHeight) {}
    void initialize();
    Outcome run(MotherBoard& board);

    static const ControlRow<MotherBoardDlg> kControls[23];

    MotherBoard* component_ = nullptr;
    std::string type_; ///< what the prompt gave, shown in typeText
    ExactNumber price_;
    TextBox* typeText_ = nullptr;
    EditLine* manufacturerField_ = nullptr;
    EditLine* clockSpeedField_ = nullptr;
    EditLine* landmarkSpeedField_ = nullptr;
    EditLine* ramField_ = nullptr;
    EditLine* maxRamField_ = nullptr;
    EditLine* cacheField_ = nullptr;
    EditLine* mathSocketsField_ = nullptr;
    EditLine* expansionSlotsField_ = nullptr;
    EditLine* biosField_ = nullptr;
    EditLine* priceField_ = nullptr;
    PushButton* okButton_ = nullptr;
    PushButton* cancelButton_ = nullptr;
};

} // namespace zarv
