#pragma once

#include "dialogs/Fields.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

class OtherParts;

/// The one dialog for every part sold in a quantity: keyboard, case, mouse,
/// printer, modem and other upgrades, with up to two extra fields.
class OtherPartsDlg final : public Dialog {
public:
    /// Edits `part` under `title` in a dialog centred on `parent`. `attributes`
    /// (label, value, label, value, as the part's `attributes` gives them) fill
    /// the extra fields, whose values OK hands back; without them the extra
    /// fields stay empty and are ignored. Accepted after OK.
    static Outcome edit(OtherParts& part, std::string_view title,
                        const std::optional<std::vector<std::string>>& attributes, QWidget* parent);

    /// Client size in dialog units.
    static constexpr int kWidth = 185, kHeight = 141;

    /// Writes every field into the part and closes.
    void accept() override;
    /// Enter never accepts the dialog.
    void defaultAction() override {}

private:
    explicit OtherPartsDlg(QWidget* parent) : Dialog(parent, kWidth, kHeight) {}
    void initialize();
    Outcome run(OtherParts& part, std::string_view title,
                const std::optional<std::vector<std::string>>& attributes);
    void showAttributes(const std::vector<std::string>& attributes);

    static const ControlRow<OtherPartsDlg> kControls[15];

    OtherParts* component_ = nullptr;
    ExactNumber price_;
    TextBox* titleBox_ = nullptr;
    TextBox* attributeLabel1_ = nullptr;
    TextBox* attributeLabel2_ = nullptr;
    bool hasAttributes_ = false;
    EditLine* nameField_ = nullptr;
    EditLine* manufacturerField_ = nullptr;
    EditLine* quantityField_ = nullptr;
    EditLine* priceField_ = nullptr;
    EditLine* attributeValue1_ = nullptr;
    EditLine* attributeValue2_ = nullptr;
    PushButton* okButton_ = nullptr;
    PushButton* cancelButton_ = nullptr;
};

} // namespace zarv
