#pragma once

#include "persist/RegisterStore.h"
#include "platform/Dialog.h"

#include <QCoreApplication>

#include <vector>

class QTableWidget;

namespace zarv {

class ZARVView;

/// "Report > Invoices...": the register's invoices and credit notes (number, date, customer,
/// total, status, file), filtered by customer or number, with Reprint, Credit Note..., Open PDF
/// and Export CSV.
class InvoicesWindow final : public Dialog {
    Q_DECLARE_TR_FUNCTIONS(zarv::InvoicesWindow)

public:
    /// Client size in dialog units.
    static constexpr int kWidth = 420, kHeight = 230;

    /// Shows the window over `view` until it is closed.
    static void show(ZARVView& view);

    /// Reads the register again and shows what the filter lets through.
    void reload();
    /// The documents shown, in the table's order.
    const std::vector<RegisteredInvoice>& shown() const { return shown_; }

private:
    explicit InvoicesWindow(ZARVView& view);
    void fill();
    /// The selected document, if any; says so when there is none.
    const RegisteredInvoice* selected();
    void reprint();
    void creditNote();
    /// Credits `invoice` for `reason` (as typed) through the invoice service.
    void issueCreditNote(const RegisteredInvoice& invoice, const std::string& reason);
    void openPdf();
    void exportCsv();
    void say(const QString& text);

    ZARVView& view_;
    std::vector<RegisteredInvoice> all_;
    std::vector<RegisteredInvoice> shown_;
    EditLine* filter_ = nullptr;
    QTableWidget* table_ = nullptr;
    TextBox* status_ = nullptr;
};

} // namespace zarv
