#pragma once

#include "dialogs/FormDlg.h"
#include "model/ShopDetails.h"

#include <array>

namespace zarv {

class TextArea;

/// Asks for the shop's details: who sells, where, its registration numbers, whose taxes it
/// charges (with the taxes of a custom scheme), how customers pay, and the language of its
/// invoices and credit notes. Enter never accepts: the details go on every invoice.
class ShopDetailsDlg final : public FormDlg<ShopDetailsDlg, ShopDetails> {
public:
    /// Client size in dialog units.
    static constexpr int kWidth = 300, kHeight = 303;

    /// Shows `shop` in a dialog centred on `parent`; after OK, which needs sound details,
    /// `shop` holds what was typed, without blanks around it. Accepted after OK.
    static Outcome edit(ShopDetails& shop, QWidget* parent) { return run(shop, parent); }

    /// Takes the fields into the details and closes, or says what is wrong.
    void accept() override;

private:
    friend FormDlg;
    using FormDlg::FormDlg;
    void initialize();
    void fill(const ShopDetails& shop);
    ShopDetails typed() const;

    static const ControlRow<ShopDetailsDlg> kControls[35];

    /// One row of the custom scheme's taxes.
    struct TaxFields {
        EditLine* name = nullptr;
        EditLine* rate = nullptr;
        CheckBox* compound = nullptr;
        EditLine* number = nullptr;
    };

    EditLine* nameField_ = nullptr;
    TextArea* addressField_ = nullptr;
    EditLine* phoneField_ = nullptr;
    EditLine* emailField_ = nullptr;
    EditLine* gstField_ = nullptr;
    EditLine* qstField_ = nullptr;
    EditLine* provinceField_ = nullptr;
    TextArea* paymentField_ = nullptr;
    EditLine* tax1Name_ = nullptr;
    EditLine* tax1Rate_ = nullptr;
    CheckBox* tax1Compound_ = nullptr;
    EditLine* tax1Number_ = nullptr;
    EditLine* tax2Name_ = nullptr;
    EditLine* tax2Rate_ = nullptr;
    CheckBox* tax2Compound_ = nullptr;
    EditLine* tax2Number_ = nullptr;
    EditLine* tax3Name_ = nullptr;
    EditLine* tax3Rate_ = nullptr;
    CheckBox* tax3Compound_ = nullptr;
    EditLine* tax3Number_ = nullptr;
    CheckBox* frenchField_ = nullptr;
    std::array<TaxFields, kMaxCustomTaxes> taxes_{};
};

} // namespace zarv
