// Printing on paper: the printer, its dialogs and the print preview, which belong to Qt Print
// Support and Widgets. Apart from the documents' layout (Printing.cpp) so that what lays out a
// PDF (zarv-render) links Qt Gui alone.

#include "platform/PrintJobs.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>
#include <utility>

namespace zarv {

// Sends documents to a QPrinter directly, through the print dialog or from a print preview. The
// line-based entry points wrap drawLines in a callback, and every job ends up in printDocument,
// which names the job, works out the page range and runs the callback. The dialog and preview work
// on the same QPrinter that is then printed to, so choices made there reach printDocument through
// the printer itself. Failures travel back as a reason, while a user who backs out gives Declined.
QString defaultPrinterName() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? QString() : info.printerName();
}

Done printDocument(QPrinter& printer, const DocumentInfo& info,
                   const std::function<Done(QPagedPaintDevice& device)>& draw) {
    // Name and creator go in before drawing, because the job starts when a painter opens on the
    // printer and later changes would miss it.
    printer.setDocName(documentTitle(info));
    printer.setCreator(documentCreator());
    // Stays empty unless a page range was chosen; a fromPage of 0 is Qt's mark for none set.
    // Choosing pages 2 to 3 gives the pair (2, 3).
    std::optional<std::pair<int, int>> range;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        range = std::pair(printer.fromPage(), printer.toPage());
    // A named local, so that it lives until drawing is over.
    const AskedPages asked(printer, range);
    if (Done laid = draw(printer); !laid.ok())
        return laid;
    // Drawing can succeed while the job itself fails, so the printer is asked as well; a reason
    // from draw takes precedence.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return Failed{"The printer reported an error."};
    return {};
}

Done printLines(QPrinter& printer, const ReportLines& lines, const DocumentInfo& info,
                const KeptRuns& kept) {
    return printDocument(printer, info, [&](QPagedPaintDevice& device) {
        return drawLines(device, lines, info, kept);
    });
}

Done printOnDefaultPrinter(const ReportLines& lines, const DocumentInfo& info,
                           const KeptRuns& kept) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // No dialog follows in which another printer could be picked, so a missing default ends the
    // job here.
    if (printerInfo.isNull())
        return Failed{"No default printer is set up."};
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    return printLines(printer, lines, info, kept);
}

Result<Printed> printWithDialog(QWidget* owner, const QString& title, const ReportLines& lines,
                                const DocumentInfo& info, const KeptRuns& kept) {
    return printDocumentWithDialog(owner, title, info, [&](QPagedPaintDevice& device) {
        return drawLines(device, lines, info, kept);
    });
}

Result<Printed>
printDocumentWithDialog(QWidget* owner, const QString& title, const DocumentInfo& info,
                        const std::function<Done(QPagedPaintDevice& device)>& draw) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    return printDocumentWithDialog(owner, title, printer, info, draw);
}

Result<Printed>
printDocumentWithDialog(QWidget* owner, const QString& title, QPrinter& printer,
                        const DocumentInfo& info,
                        const std::function<Done(QPagedPaintDevice& device)>& draw) {
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(title);
    // Lets the user enter the page range that printDocument reads back from the printer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return Printed::Declined;
    if (Done printed = printDocument(printer, info, draw); !printed.ok())
        return Failed{printed.reason()};
    return Printed::Done;
}

Result<Printed> showPrintPreview(QWidget* owner, const ReportLines& lines, const DocumentInfo& info,
                                 const KeptRuns& kept) {
    return showDocumentPreview(owner, info, [&](QPagedPaintDevice& device) {
        return drawLines(device, lines, info, kept);
    });
}

Result<Printed> showDocumentPreview(QWidget* owner, const DocumentInfo& info,
                                    const std::function<Done(QPagedPaintDevice& device)>& draw) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    // Without a printer there is no paper to take the layout from, so the document's own page is
    // used.
    if (printerInfo.isNull())
        printer.setPageLayout(documentPage());
    return showDocumentPreview(owner, printer, info, draw);
}

Result<Printed> showDocumentPreview(QWidget* owner, QPrinter& printer, const DocumentInfo& info,
                                    const std::function<Done(QPagedPaintDevice& device)>& draw) {
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QCoreApplication::translate("zarv::Printing", "Print Preview — %1")
                               .arg(documentTitle(info)));
    // The preview draws the pages again for each look, and once more when it prints them.
    Done last;
    // Each pass overwrites the last result, so a failed look followed by a good one counts as
    // good. The captured references hold because exec() below blocks until the preview closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { last = printDocument(*target, info, draw); });
    const bool printed = preview.exec() == QDialog::Accepted;
    // Checked before the dialog's answer: closing the preview after a failed drawing returns the
    // failure, not Declined.
    if (!last.ok())
        return Failed{last.reason()};
    return printed ? Printed::Done : Printed::Declined;
}

} // namespace zarv
