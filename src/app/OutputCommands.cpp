#include "app/ZARVView.h"

#include "app/FileName.h"
#include "app/InvoiceCommand.h"
#include "app/InvoicesWindow.h"
#include "app/ScreenPaging.h"
#include "app/SystemText.h"
#include "persist/ConfigFile.h"
#include "persist/ReportFile.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/Metrics.h"
#include "platform/Printing.h"
#include "platform/Text.h"

#include <QFontMetrics>

namespace zarv {

namespace {

constexpr std::string_view fileNamePrompt = "Enter a file name (max 8 characters).";
constexpr std::size_t screenLineChars = 200;

/// Asks whether to go on with an incomplete configuration; true when the command may go on.
bool adequate(ZARVView& view) {
    return view.configurationComplete() ||
           askYesNo(&view, "Configuration may not be adequate, do you still want to proceed?");
}

/// The extension of each kind of file, and what the message pane says when an existing file
/// was kept instead.
struct FileKind {
    std::string_view extension;
    std::string_view notWritten;
};

constexpr FileKind fileKinds[] = {
    {".CFG", "the configuration was not saved."},
    {".REP", "the report was not written."},
    {".PDF", "the printout was not saved."},
};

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
        view.setMessage("\n Hit Enter to continue ... ");
        end = view.waitForEnterOrEscape();
    }
    window.erase();
    view.showHint();
    return end == AppView::WaitEnd::Entered;
}

} // namespace

void ZARVView::reportToScreen() {
    if (!adequate(*this))
        return;
    setMessage("Sending configuration to Display Window ...");
    ReportLines body;
    int perPage = 1;
    // The quotation's columns line up only in a fixed-pitch face.
    const QFont font = fixedFont();
    const int L = QFontMetrics(font).height();
    {
        const BusyPeriod busy(this);
        perPage = linesPerPage(displayWindow_->clientArea()->height(), L);
        body = record_.reportBody();
    }
    std::size_t next = 0;
    displayWindow_->setTextFont(font);
    for (const std::size_t count : screenPages(body.size(), perPage, totalsBlock(body))) {
        if (!showPage(*this, body, next, count, L))
            break;
        // Escape or closing the box stops the paging, as OK goes on.
        if (next < body.size() && !showPause(this, "Wait", "Ready to proceed?"))
            break;
    }
    displayWindow_->erase();
    displayWindow_->setTextFont(displayFont());
    showHint();
}

std::string ZARVView::askFileName(std::string_view initial, OwnFiles::Kind kind) {
    const FileKind& file = fileKinds[static_cast<std::size_t>(kind)];
    const auto typed = askText(displayWindow_, {fileNamePrompt, "File name"}, initial);
    if (!typed)
        return {};
    auto name = fileNameFor(*typed, file.extension);
    if (!name) {
        showAlert(this, name.reason());
        return {};
    }
    if (!mayWrite(this, ownFiles_, kind, inWorkingFolder(*name), *name)) {
        setMessage("\n" + *name + " was left as it was; " + std::string(file.notWritten));
        return {};
    }
    return std::move(name).value();
}

void ZARVView::reportToFile() {
    if (!adequate(*this))
        return;
    const std::string name = askFileName(shownCustomerName_, OwnFiles::Kind::Report);
    if (name.empty())
        return;
    const std::filesystem::path file = inWorkingFolder(name);
    setMessage(formatLine("Saving configuration report to file:\n   %s  ...",
                          fromSystem(file.string()).c_str()));
    Done written;
    {
        const BusyPeriod busy(this);
        written = writeReportFile(file, record_.quotation());
    }
    if (!written) {
        showAlert(this,
                  "The report file " + name + " was not written.\n" + fromSystem(written.reason()));
        setMessage("\nThe report file " + name + " was not written.");
        return;
    }
    ownFiles_.remember(OwnFiles::Kind::Report, file);
}

void ZARVView::reportToPrinter() {
    if (!adequate(*this))
        return;
    std::string pdfName;
    if (defaultPrinterName().isEmpty()) {
        if (!askYesNo(this, "No default printer is set up. Save the printout as a PDF file "
                            "instead?"))
            return;
        pdfName = askFileName(shownCustomerName_, OwnFiles::Kind::Pdf);
        if (pdfName.empty())
            return;
    } else {
        showNote(this, "Attention", kPrinterNote);
    }
    setMessage("Sending configuration to printer, please stand by ...");
    Done printed;
    {
        const BusyPeriod busy(this);
        const ReportLines lines = record_.quotation();
        const LineRun totals = totalsInQuotation(record_);
        printed = pdfName.empty() ? printOnDefaultPrinter(lines, quotationInfo(record_), totals)
                                  : writePdf(inWorkingFolder(pdfName), lines,
                                             quotationInfo(record_), FileSystem::system(), totals);
    }
    if (!printed.ok()) {
        const std::string what = pdfName.empty() ? "The quotation was not printed."
                                                 : "The PDF file " + pdfName + " was not written.";
        showAlert(this, what + "\n" + fromSystem(printed.reason()));
        setMessage("\n" + what);
        return;
    }
    if (pdfName.empty()) {
        setMessage("\n Printout format can be tailored to dealer specification.");
    } else {
        const std::filesystem::path file = inWorkingFolder(pdfName);
        ownFiles_.remember(OwnFiles::Kind::Pdf, file);
        setMessage("\n The printout was saved to file:\n   " + fromSystem(file.string()));
    }
}

void ZARVView::reportToInvoice() {
    issueInvoice(*this);
    displayWindow_->erase();
}

void ZARVView::reportInvoices() {
    InvoicesWindow::show(*this);
}

Outcome ZARVView::saveQuote() {
    if (!configurationComplete_) {
        showAlert(this, "Configuration not complete. Please select 'Configure'.");
        return Outcome::Cancelled;
    }
    const std::string name = askFileName(record_.customerName(), OwnFiles::Kind::Configuration);
    if (name.empty())
        return Outcome::Cancelled;
    const std::filesystem::path file = inWorkingFolder(name);
    setMessage(formatLine("Saving current configuration and price to file:\n\t%s.",
                          fromSystem(file.string()).c_str()) +
               "\n\nThis operation may take a few minutes.  Please wait ...");
    Done saved;
    {
        const BusyPeriod busy(this);
        saved = saveToFile(record_, file);
    }
    if (!saved) {
        showAlert(this, "The configuration was not saved to " + name + ".\n" +
                            fromSystem(saved.reason()));
        setMessage("\nThe configuration was not saved.");
        return Outcome::Cancelled;
    }
    ownFiles_.remember(OwnFiles::Kind::Configuration, file);
    showDocument(file);
    const Answer quit = askYesNoCancel(displayWindow_, "Do you want to quit now?");
    setMessage("\nSaved configuration file:\n   " + fromSystem(file.string()) + "\n" +
               std::string(kHint));
    if (quit == Answer::Yes) {
        record_.close();
        postQuit(0);
    }
    return Outcome::Accepted;
}

bool ZARVView::offerToSave() {
    if (!record_.isModified())
        return true;
    switch (askYesNoCancel(displayWindow_, "Do you want to save your work?")) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        return true;
    case Answer::Yes:
        break;
    }
    constexpr std::string_view saving = "Saving current configuration ...";
    setMessage(saving);
    // Going on after a save that did not happen would lose the work the user asked to keep.
    if (saveQuote() == Outcome::Accepted)
        return true;
    if (messageText_ == saving)
        showHint();
    return false;
}

int ZARVView::queryClose() {
    if (record_.isModified()) {
        // Saving may have ended the program already.
        if (!offerToSave() || quitPosted())
            return 1;
    } else if (askYesNoCancel(displayWindow_,
                              "Are you REALLY sure you want to terminate the session?") !=
               Answer::Yes) {
        return 1;
    }
    record_.close();
    postQuit(0);
    return 1;
}

} // namespace zarv
