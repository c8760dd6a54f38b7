#pragma once

#include "dialogs/FormDlg.h"
#include "model/Invoice.h"

namespace zarv {

class TextArea;

/// Asks for what an invoice needs besides the configuration: its date, the customer, the
/// billing address and the payment terms. The number is shown, never edited; Enter never
/// accepts the dialog, since an accepted invoice uses a number.
class InvoiceDlg final : public FormDlg<InvoiceDlg, InvoiceDetails> {
public:
    /// Client size in dialog units.
    static constexpr int kWidth = 222, kHeight = 160;

    /// Shows `details` (number, date as YYYY-MM-DD, customer, address, terms) in a dialog
    /// centred on `parent`; after OK, which needs a customer and a real date, `details` holds
    /// what was typed, without blanks around it. Accepted after OK.
    static Outcome ask(InvoiceDetails& details, QWidget* parent) { return run(details, parent); }

    /// Takes the fields into the details and closes, or says what is missing.
    void accept() override;

private:
    friend FormDlg;
    using FormDlg::FormDlg;
    void initialize();
    void fill(const InvoiceDetails& details);

    static const ControlRow<InvoiceDlg> kControls[11];

    TextBox* numberBox_ = nullptr;
    EditLine* dateField_ = nullptr;
    EditLine* customerField_ = nullptr;
    TextArea* addressField_ = nullptr;
    EditLine* termsField_ = nullptr;
};

} // namespace zarv
