#pragma once

#include "platform/Printing.h"

class QPrinter;
class QWidget;

// Printing on paper: the printer, its dialogs and the print preview, which need Qt Print Support
// and Widgets. Laid out as `drawLines` lays out every printout; a printer set to a range of
// pages prints only those.

namespace zarv {

/// Name of the desktop's default printer, empty when none is set up.
QString defaultPrinterName();

/// Prints Windows-1252 `lines` on `printer`, as a job named by `info`'s title.
[[nodiscard]] Done printLines(QPrinter& printer, const ReportLines& lines, const DocumentInfo& info,
                              const KeptRuns& kept = {});
/// Prints the pages `draw` paints on `printer`, as a job named by `info`'s title.
[[nodiscard]] Done printDocument(QPrinter& printer, const DocumentInfo& info,
                                 const std::function<Done(QPagedPaintDevice& device)>& draw);
/// Prints on the desktop's default printer.
[[nodiscard]] Done printOnDefaultPrinter(const ReportLines& lines, const DocumentInfo& info,
                                         const KeptRuns& kept = {});

/// Whether the dealer had the printout printed, or closed the dialog without.
enum class Printed { Done, Declined };
/// The standard print dialog over `owner`, titled `title`, for the printout of `lines`: the
/// printer, copies and pages. Prints on OK; Declined when the dealer closed the dialog.
[[nodiscard]] Result<Printed> printWithDialog(QWidget* owner, const QString& title,
                                              const ReportLines& lines, const DocumentInfo& info,
                                              const KeptRuns& kept = {});
/// The pages of the printout in a print preview over `owner`, which may print them from there
/// (on the default printer, or on the locale's paper when none is set up).
[[nodiscard]] Result<Printed> showPrintPreview(QWidget* owner, const ReportLines& lines,
                                               const DocumentInfo& info, const KeptRuns& kept = {});

/// The standard print dialog for the pages `draw` paints, on the default printer or on
/// `printer`; prints them on OK as `printDocument` does.
[[nodiscard]] Result<Printed>
printDocumentWithDialog(QWidget* owner, const QString& title, const DocumentInfo& info,
                        const std::function<Done(QPagedPaintDevice& device)>& draw);
[[nodiscard]] Result<Printed>
printDocumentWithDialog(QWidget* owner, const QString& title, QPrinter& printer,
                        const DocumentInfo& info,
                        const std::function<Done(QPagedPaintDevice& device)>& draw);
/// The pages `draw` paints in a print preview titled by `info`, on the default printer (the
/// locale's paper when none is set up) or on `printer`; its Print button opens the standard
/// print dialog. Done when they were printed from there.
[[nodiscard]] Result<Printed>
showDocumentPreview(QWidget* owner, const DocumentInfo& info,
                    const std::function<Done(QPagedPaintDevice& device)>& draw);
[[nodiscard]] Result<Printed>
showDocumentPreview(QWidget* owner, QPrinter& printer, const DocumentInfo& info,
                    const std::function<Done(QPagedPaintDevice& device)>& draw);

} // namespace zarv
