#pragma once

#include "app/FileCommands.h"
#include "model/Report.h"

#include <QCoreApplication>

namespace zarv {

class Computer;
class ZARVView;

/// The Report menu: the quotation on screen, in a report file, on the printer or in a PDF,
/// an invoice issued from it, and the invoice register.
class ReportCommands final {
    // Its texts are the main window's.
    Q_DECLARE_TR_FUNCTIONS(zarv::ZARVView)

public:
    explicit ReportCommands(ZARVView& view) : view_(view) {}

    void toScreen();
    void toFile();
    void toPrinter();
    /// The printed pages of the quotation in a print preview, which may print them.
    void printPreview();
    /// "To Invoice": asks for the invoice's details, issues it through the invoice service as
    /// NAME-INV000123.PDF in the working folder, then offers it to print.
    void toInvoice();
    /// "Invoices...": the window onto the invoice register.
    void invoices();

private:
    Computer& record() const;
    void issueInvoice();
    /// Saves the quotation's printed pages as `pdfFile` (its `write` is made here) when no
    /// printer is set up.
    void savePrintout(const ReportLines& lines, FileCommands::FileWrite pdfFile);

    ZARVView& view_;
};

} // namespace zarv
