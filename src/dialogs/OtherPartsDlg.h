#pragma once

#include "dialogs/ComponentDlg.h"
#include "model/OtherParts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// The one dialog for every part sold in a quantity: keyboard, case, mouse,
/// printer, modem and other upgrades, with up to two extra fields; an extra
/// field without a label takes no typing.
class OtherPartsDlg final : public ComponentDlg<OtherPartsDlg, OtherParts> {
public:
    /// Edits `part` under `title` in a dialog centred on `parent`. `attributes`
    /// (label, value, label, value, as the part's `attributes` gives them) fill
    /// the extra fields, whose values OK hands back; without them the extra
    /// fields stay empty and are ignored. Accepted after OK.
    static Outcome edit(OtherParts& part, std::string_view title,
                        const std::optional<std::vector<std::string>>& attributes,
                        QWidget* parent) {
        return runDialog(part, parent, title, attributes);
    }

    /// Client size in dialog units.
    static constexpr int kWidth = 185, kHeight = 141;

    /// The controls in creation order.
    static const ControlRow<OtherPartsDlg> kControls[12];
    /// The fields bound to the part, in the order OK checks them; the extra fields follow.
    static const BoundField<OtherPartsDlg, OtherParts> kFields[4];

private:
    friend ComponentDlg;
    using ComponentDlg::ComponentDlg;
    void showMore(OtherParts& part, std::string_view title,
                  const std::optional<std::vector<std::string>>& attributes);
    void showAttributes(const std::vector<std::string>& attributes);
    void takeMore(FieldCheck& check);
    void storeMore(OtherParts& part);

    std::vector<std::string> values_; ///< the extra fields' values as OK took them

    TextBox* titleBox_ = nullptr;
    TextBox* attributeLabel1_ = nullptr;
    TextBox* attributeLabel2_ = nullptr;
    bool hasAttributes_ = false;
    EditLine* nameField_ = nullptr;
    EditLine* quantityField_ = nullptr;
    EditLine* attributeValue1_ = nullptr;
    EditLine* attributeValue2_ = nullptr;
};

} // namespace zarv
