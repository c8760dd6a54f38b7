// Printing an invoice on paper, which needs Qt Print Support and Widgets: apart from its layout
// so that what lays out its PDF (zarv-render) links Qt Gui alone.

#include "platform/InvoiceDocument.h"

#include "platform/PrintJobs.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zarv {

Done printInvoice(QPrinter& printer, const Invoice& invoice) {
    return printDocument(printer, invoiceInfo(invoice), [&invoice](QPagedPaintDevice& device) {
        return drawInvoice(device, invoice);
    });
}

Result<PrintOffer> offerToPrint(QWidget* owner, const Invoice& invoice) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        return PrintOffer::NoPrinter;
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    return offerToPrint(owner, printer, invoice);
}

Result<PrintOffer> offerToPrint(QWidget* owner, QPrinter& printer, const Invoice& invoice) {
    // The pages are drawn from the invoice as it was issued: printing takes no number.
    const Result<Printed> printed = showDocumentPreview(
        owner, printer, invoiceInfo(invoice),
        [&invoice](QPagedPaintDevice& device) { return drawInvoice(device, invoice); });
    if (!printed.ok())
        return Failed{printed.reason()};
    return *printed == Printed::Done ? PrintOffer::Printed : PrintOffer::Declined;
}

} // namespace zarv
