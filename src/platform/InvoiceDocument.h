#pragma once

#include "model/Invoice.h"
#include "model/Result.h"
#include "persist/ReportFile.h"
#include "persist/SafeFile.h"

#include <QByteArray>

#include <filesystem>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace zarv {

// The invoice as a business document: a proportional face, the numbers right-aligned in their
// columns, a new page only between rows, the totals block whole on one page, and "Page n of m"
// with the invoice number at the foot of every page.

/// "Invoice 000123 for CUSTOMER" (a credit note "Credit note CN000001 for CUSTOMER") in the
/// invoice's language, by the shop (its name, else the quotation's company), in UTF-8.
[[nodiscard]] DocumentInfo invoiceInfo(const Invoice& invoice);

/// Paints the invoice's pages on `device`.
[[nodiscard]] Done drawInvoice(QPagedPaintDevice& device, const Invoice& invoice);

/// The invoice as the bytes of a PDF, on the locale's paper.
[[nodiscard]] Result<QByteArray> renderInvoicePdf(const Invoice& invoice);

/// Writes the invoice as a PDF file; a file already there stays whole unless the new one is.
[[nodiscard]] Done writeInvoicePdf(const std::filesystem::path& path, const Invoice& invoice,
                                   FileSystem& fs = FileSystem::system());

/// Prints the invoice on `printer`.
[[nodiscard]] Done printInvoice(QPrinter& printer, const Invoice& invoice);

/// What became of an invoice offered to print.
enum class PrintOffer { Printed, Declined, NoPrinter };

/// Offers the invoice to print: its print preview, owned by `owner`, on the default printer,
/// whose Print button opens the standard print dialog (printer, copies, pages). With no printer
/// set up, shows nothing and answers NoPrinter: the invoice's PDF stands in for paper.
[[nodiscard]] Result<PrintOffer> offerToPrint(QWidget* owner, const Invoice& invoice);
/// The same on `printer`.
[[nodiscard]] Result<PrintOffer> offerToPrint(QWidget* owner, QPrinter& printer,
                                              const Invoice& invoice);

} // namespace zarv
