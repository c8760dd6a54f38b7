#include "app/ReportCommands.h"

#include "app/FileCommands.h"
#include "app/InvoicesWindow.h"
#include "app/ScreenPaging.h"
#include "app/ZARVView.h"
#include "persist/ReportFile.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/Metrics.h"
#include "platform/PrintJobs.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <optional>

namespace zarv {

namespace {

constexpr std::size_t screenLineChars = 200;

/// Asks whether to go on with an incomplete configuration; true when the command may go on.
bool adequate(ZARVView& view) {
    return view.configurationComplete() ||
           askYesNo(&view,
                    fromQt(QCoreApplication::translate(
                        "zarv::ZARVView",
                        "Configuration may not be adequate, do you still want to proceed?")));
}

/// Draws `count` lines from `next` on into the display window, lines `lineHeight` apart, and
/// waits for Enter; false when the dealer asks to stop (Escape) or the program is asked to quit
/// during the wait.
bool showPage(ZARVView& view, const ReportLines& lines, std::size_t& next, std::size_t count,
              int lineHeight) {
    ChildWindow& window = *view.displayWindow();
    int y = pageTopMargin;
    for (std::size_t drawn = 0; next < lines.size() && drawn < count; ++drawn, ++next) {
        window.drawText(6, y, std::string_view(lines[next]).substr(0, screenLineChars));
        y += lineHeight;
    }
    AppView::WaitEnd end = AppView::WaitEnd::Quit;
    {
        const BusyPeriod busy(&view);
        view.setMessage(
            QCoreApplication::translate("zarv::ZARVView", "\n Hit Enter to continue ... "));
        end = view.waitForEnterOrEscape();
    }
    window.erase();
    view.showHint();
    return end == AppView::WaitEnd::Entered;
}

/// The lines of a quotation, or none once the dealer was told which price is not an amount and
/// that `notMade` was not made.
std::optional<ReportLines> priced(ZARVView& view, Result<ReportLines> lines,
                                  const QString& notMade) {
    if (lines)
        return std::move(*lines);
    showAlert(&view, toQt(lines.reason()) + u'\n' + notMade);
    view.setMessage(u'\n' + notMade);
    return std::nullopt;
}

/// The quotation's lines once the dealer agreed to go on with the configuration as it is; none
/// when not, or when a price is no amount (then `notMade` was said).
std::optional<ReportLines> quotationLines(ZARVView& view, const QString& notMade) {
    if (!adequate(view))
        return std::nullopt;
    return priced(view, view.record().quotation(), notMade);
}

/// Tells that `what` was not done, and why.
void notDone(ZARVView& view, const QString& what, const Failure& reason) {
    showAlert(&view, what + u'\n' + toQt(reason));
    view.setMessage(u'\n' + what);
}

} // namespace

Computer& ReportCommands::record() const {
    return view_.record();
}

void ReportCommands::toScreen() {
    if (!adequate(view_))
        return;
    auto lines = priced(view_, record().reportBody(), tr("The quotation was not shown."));
    if (!lines)
        return;
    // The quotation's columns line up only in a face that draws every character at one width.
    const std::optional<QFont> fixed = fixedFont();
    if (!fixed) {
        showAlert(&view_, QCoreApplication::translate("zarv::Metrics", kNoFixedFont.data()));
        return;
    }
    const QFont& font = *fixed;
    view_.setMessage(tr("Sending configuration to Display Window ..."));
    ReportLines body;
    int perPage = 1;
    const int L = QFontMetrics(font).height();
    {
        const BusyPeriod busy(&view_);
        perPage = linesPerPage(view_.displayWindow()->clientArea()->height(), L);
        body = std::move(*lines);
    }
    std::size_t next = 0;
    view_.displayWindow()->setTextFont(font);
    for (const std::size_t count : screenPages(body.size(), perPage, keptInBody(record()))) {
        if (!showPage(view_, body, next, count, L))
            break;
        // Escape or closing the box stops the paging, as OK goes on.
        if (next < body.size() &&
            !showPause(&view_, fromQt(tr("Wait")), fromQt(tr("Ready to proceed?"))))
            break;
    }
    view_.displayWindow()->erase();
    view_.displayWindow()->setTextFont(displayFont());
    view_.showHint();
}

void ReportCommands::toFile() {
    const auto lines = quotationLines(view_, tr("No report file was written."));
    if (!lines)
        return;
    const std::string name =
        view_.files().askFileName(view_.shownCustomerName(), OwnFiles::Kind::Report);
    if (name.empty())
        return;
    const QString failed = tr("The report file %1 was not written.").arg(toQt(name));
    const auto file = view_.files().writeSomewhere(
        {name, OwnFiles::Kind::Report, failed, failed,
         [](const std::filesystem::path& file) {
             return tr("Saving configuration report to file:\n   %1  ...").arg(fromPath(file));
         },
         [&lines](const std::filesystem::path& file) { return writeReportFile(file, *lines); }});
    if (!file)
        return;
    view_.ownFiles().remember(OwnFiles::Kind::Report, *file);
    view_.setMessage(tr("\nSaved report file:\n   %1\n").arg(fromPath(*file)) +
                     tr(ZARVView::kHint.data()));
}

void ReportCommands::toPrinter() {
    const auto lines = quotationLines(view_, tr("The quotation was not printed."));
    if (!lines)
        return;
    std::string pdfName;
    if (defaultPrinterName().isEmpty()) {
        if (!askYesNo(&view_, fromQt(tr("No default printer is set up. Save the printout as a PDF "
                                        "file instead?"))))
            return;
        pdfName = view_.files().askFileName(view_.shownCustomerName(), OwnFiles::Kind::Pdf);
        if (pdfName.empty())
            return;
    }
    const QString sending = tr("Sending configuration to printer, please stand by ...");
    view_.setMessage(sending);
    const QString what = pdfName.empty()
                             ? tr("The quotation was not printed.")
                             : tr("The PDF file %1 was not written.").arg(toQt(pdfName));
    const KeptRuns kept = keptInQuotation(record());
    if (pdfName.empty()) {
        // The dealer picks the printer, the copies and the pages; the dialog is answered
        // before the busy period starts.
        const Result<Printed> done =
            printWithDialog(&view_, tr("Print Quotation"), *lines, quotationInfo(record()), kept);
        if (!done.ok())
            return notDone(view_, what, done.reason());
        if (*done == Printed::Declined) {
            view_.showHint();
            return;
        }
        view_.setMessage(tr("\n Printout format can be tailored to dealer specification."));
        return;
    }
    savePrintout(*lines, {pdfName,
                          OwnFiles::Kind::Pdf,
                          what,
                          what,
                          [sending](const std::filesystem::path&) { return sending; },
                          {}});
}

void ReportCommands::savePrintout(const ReportLines& lines, FileCommands::FileWrite pdfFile) {
    // Laid out first: a document that cannot be made is no matter of the folder.
    Result<QByteArray> pdf = Failed{std::string()};
    {
        const BusyPeriod busy(&view_);
        pdf = renderPdf(lines, quotationInfo(record()), keptInQuotation(record()));
    }
    if (!pdf.ok())
        return notDone(view_, pdfFile.failure, pdf.reason());
    pdfFile.write = [&pdf](const std::filesystem::path& file) { return writePdfBytes(file, *pdf); };
    const auto file = view_.files().writeSomewhere(pdfFile);
    if (!file)
        return;
    view_.ownFiles().remember(OwnFiles::Kind::Pdf, *file);
    view_.setMessage(tr("\n The printout was saved to file:\n   %1").arg(fromPath(*file)));
}

void ReportCommands::printPreview() {
    const QString notPrinted = tr("The quotation was not printed.");
    const auto lines = quotationLines(view_, notPrinted);
    if (!lines)
        return;
    const Result<Printed> shown =
        showPrintPreview(&view_, *lines, quotationInfo(record()), keptInQuotation(record()));
    if (!shown.ok())
        return notDone(view_, notPrinted, shown.reason());
    if (*shown == Printed::Done)
        view_.setMessage(tr("\n Printout format can be tailored to dealer specification."));
}

void ReportCommands::toInvoice() {
    issueInvoice();
    view_.displayWindow()->erase();
}

void ReportCommands::invoices() {
    InvoicesWindow::show(view_);
}

} // namespace zarv
