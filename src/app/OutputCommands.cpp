/*
 * Carries out the commands that send the configuration in hand somewhere: to the display window
 * page by page, to a report file, to a printer or PDF, or to a saved configuration. The quotation
 * commands first ask about an incomplete configuration, then price it, and only then ask for a
 * file name or a printer. Files share one path: askFileName settles the name and the permission to
 * replace, writeSomewhere writes and offers another folder on failure, and ownFiles_ remembers the
 * result so that mayWrite can recognise it next time. Saving reports an Outcome, on which
 * offerToSave decides whether the work in hand may be dropped.
 */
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

#include <optional>

namespace zarv {

namespace {

// The number in this text is fixed, while the limit given to the box is kFileStemChars; a change
// to one calls for the same change to the other.
constexpr std::string_view fileNamePrompt = "Enter a file name (max 8 characters).";
// Applies to the display window alone: showPage cuts a longer line there, and the line itself
// stays whole.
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

// Indexed by OwnFiles::Kind, so the rows must keep the order Configuration, Report, Pdf.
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
    // `next` belongs to the caller and moves on with each line drawn, so the next call starts
    // where this page ended. A `count` beyond the last line just stops at the end.
    for (std::size_t drawn = 0; next < lines.size() && drawn < count; ++drawn, ++next) {
        window.drawText(6, y, std::string_view(lines[next]).substr(0, screenLineChars));
        y += lineHeight;
    }
    AppView::WaitEnd end = AppView::WaitEnd::Quit;
    {
        // The inner block ends the busy period before the window is erased and the hint comes
        // back.
        const BusyPeriod busy(&view);
        view.setMessage("\n Hit Enter to continue ... ");
        end = view.waitForEnterOrEscape();
    }
    window.erase();
    view.showHint();
    return end == AppView::WaitEnd::Entered;
}

/// The lines of a quotation, or none once the dealer was told which price is not an amount and
/// that `notMade` was not made.
std::optional<ReportLines> priced(ZARVView& view, Result<ReportLines> lines,
                                  const std::string& notMade) {
    // Moves the lines out, so `lines` must not be used after this.
    if (lines)
        return std::move(*lines);
    // The box gives both the reason and the consequence; the message pane keeps only the
    // consequence.
    showAlert(&view, toQt(lines.reason()) + "\n" + toQt(notMade));
    view.setMessage("\n" + notMade);
    return std::nullopt;
}

} // namespace

// Takes reportBody, where the file, printer and preview commands take the whole quotation. Prices
// and font are settled first, so a failure in either leaves the display window's contents alone.
void ZARVView::reportToScreen() {
    if (!adequate(*this))
        return;
    auto lines = priced(*this, record_.reportBody(), "The quotation was not shown.");
    if (!lines)
        return;
    // The quotation's columns line up only in a face that draws every character at one width.
    const std::optional<QFont> fixed = fixedFont();
    if (!fixed) {
        showAlert(this, kNoFixedFont);
        return;
    }
    const QFont& font = *fixed;
    setMessage("Sending configuration to Display Window ...");
    ReportLines body;
    int perPage = 1;
    // L serves both to work out how many lines fit and as the spacing showPage draws with; the two
    // must agree or a page would run past the window's edge.
    const int L = QFontMetrics(font).height();
    {
        const BusyPeriod busy(this);
        perPage = linesPerPage(displayWindow_->clientArea()->height(), L);
        body = std::move(*lines);
    }
    std::size_t next = 0;
    displayWindow_->setTextFont(font);
    // With pages of 20, 20 and 5 lines, `next` goes to 20, 40 and 45. The box appears after the
    // first two pages but not after the last, where `next` equals body.size().
    for (const std::size_t count : screenPages(body.size(), perPage, keptInBody(record_))) {
        if (!showPage(*this, body, next, count, L))
            break;
        // Escape or closing the box stops the paging, as OK goes on.
        if (next < body.size() && !showPause(this, "Wait", "Ready to proceed?"))
            break;
    }
    // Each way out of the loop leads here, so the window gets its usual font back even when the
    // dealer stops early.
    displayWindow_->erase();
    displayWindow_->setTextFont(displayFont());
    showHint();
}

// Returns the name with its extension, or an empty string when the dealer cancelled, the name was
// refused or an existing file is to be kept. The dealer has had any message by then, so callers
// just stop on an empty name.
std::string ZARVView::askFileName(std::string_view initial, OwnFiles::Kind kind) {
    const FileKind& file = fileKinds[static_cast<std::size_t>(kind)];
    // The box offers, and takes, only as much of a name as is written.
    const auto typed =
        askText(displayWindow_, {fileNamePrompt, "File name", static_cast<int>(kFileStemChars)},
                fileStemFor(initial));
    if (!typed)
        return {};
    auto name = fileNameFor(*typed, file.extension);
    if (!name) {
        showAlert(this, toQt(name.reason()));
        return {};
    }
    // This permission holds for the present working folder only; writeSomewhere asks again when
    // the folder changes.
    if (!mayWriteHere(*name, kind))
        return {};
    return std::move(name).value();
}

bool ZARVView::mayWriteHere(const std::string& name, OwnFiles::Kind kind) {
    // Only a configuration says whose it is.
    std::optional<std::string_view> customer;
    // Left unset for a report or PDF, which makes mayWrite pass over its question about another
    // customer.
    if (kind == OwnFiles::Kind::Configuration)
        customer = record_.customerName();
    if (mayWrite(this, ownFiles_, kind, inWorkingFolder(name), name, customer))
        return true;
    setMessage("\n" + name + " was left as it was; " +
               std::string(fileKinds[static_cast<std::size_t>(kind)].notWritten));
    return false;
}

// Repeats until the file is written or the dealer gives up, and returns the path actually used,
// which may lie in another folder than the one first tried. None means that nothing was written
// and the message pane says so.
std::optional<std::filesystem::path> ZARVView::writeSomewhere(const FileWrite& what) {
    for (;;) {
        // Worked out anew on each turn, because offerAnotherFolder changes the working folder
        // while the name stays the same.
        const std::filesystem::path file = inWorkingFolder(what.name);
        setMessage(what.progress(file));
        Done written;
        {
            // Covers the write alone, so that the questions below are asked outside the busy
            // period.
            const BusyPeriod busy(this);
            written = what.write(file);
        }
        if (written)
            return file;
        if (!offerAnotherFolder(what.failure, written.reason(), what.name)) {
            setMessage("\n" + what.failureNote);
            return std::nullopt;
        }
        // The new folder may hold a file of the same name, which the dealer has not yet agreed to
        // replace. Refusing here ends the command instead of offering a third folder.
        if (!mayWriteHere(what.name, what.kind))
            return std::nullopt;
    }
}

bool ZARVView::offerAnotherFolder(const std::string& failure, const Failure& reason,
                                  const std::string& name) {
    // A folder that is gone or cannot be written is no dead end: the work goes elsewhere.
    if (!askYesNo(this, toQt(failure + "\n") + toQt(reason) +
                            "\n\nDo you want to save it in another folder?"))
        return false;
    const auto folder =
        chooseFolder(this, "Choose a folder to save " + name + " in", workingFolder_);
    if (!folder)
        return false;
    // Must happen before true is returned: the caller's next try builds its path from the working
    // folder, and would otherwise fail in the same place again.
    setWorkingFolder(*folder);
    return true;
}

void ZARVView::reportToFile() {
    if (!adequate(*this))
        return;
    const auto lines = priced(*this, record_.quotation(), "No report file was written.");
    if (!lines)
        return;
    const std::string name = askFileName(shownCustomerName_, OwnFiles::Kind::Report);
    if (name.empty())
        return;
    const std::string failed = "The report file " + name + " was not written.";
    // The same text is given twice, for the box's failure and for the message pane's failureNote.
    // The lambda may hold `lines` by reference because writeSomewhere is done with it before
    // returning.
    const auto file = writeSomewhere(
        {name, OwnFiles::Kind::Report, failed, failed,
         [](const std::filesystem::path& file) {
             return formatLine("Saving configuration report to file:\n   %s  ...",
                               fromSystem(file.string()).c_str());
         },
         [&lines](const std::filesystem::path& file) { return writeReportFile(file, *lines); }});
    if (!file)
        return;
    // Done only after the write succeeded, so that the stamp taken describes the new contents; a
    // later difference then means that someone else wrote the file.
    ownFiles_.remember(OwnFiles::Kind::Report, *file);
    setMessage("\nSaved report file:\n   " + fromSystem(file->string()) + "\n" +
               std::string(kHint));
}

void ZARVView::reportToPrinter() {
    if (!adequate(*this))
        return;
    const auto lines = priced(*this, record_.quotation(), "The quotation was not printed.");
    if (!lines)
        return;
    // Also tells the two ways apart from here on: empty means the printer, a name means a PDF
    // file.
    std::string pdfName;
    if (defaultPrinterName().isEmpty()) {
        if (!askYesNo(this, "No default printer is set up. Save the printout as a PDF file "
                            "instead?"))
            return;
        pdfName = askFileName(shownCustomerName_, OwnFiles::Kind::Pdf);
        if (pdfName.empty())
            return;
    }
    constexpr std::string_view sending = "Sending configuration to printer, please stand by ...";
    setMessage(sending);
    const std::string what = pdfName.empty() ? "The quotation was not printed."
                                             : "The PDF file " + pdfName + " was not written.";
    const KeptRuns kept = keptInQuotation(record_);
    if (pdfName.empty()) {
        // The dealer picks the printer, the copies and the pages; the dialog is answered
        // before the busy period starts.
        const Result<Printed> done =
            printWithDialog(this, tr("Print Quotation"), *lines, quotationInfo(record_), kept);
        if (!done.ok()) {
            showAlert(this, toQt(what + "\n") + toQt(done.reason()));
            setMessage("\n" + what);
            return;
        }
        // Declining is no failure: the hint simply replaces the "Sending" message.
        if (*done == Printed::Declined) {
            showHint();
            return;
        }
        setMessage("\n Printout format can be tailored to dealer specification.");
        return;
    }
    // Laid out first: a document that cannot be made is no matter of the folder.
    Result<QByteArray> pdf = Failed{std::string()};
    {
        const BusyPeriod busy(this);
        pdf = renderPdf(*lines, quotationInfo(record_), kept);
    }
    if (!pdf.ok()) {
        showAlert(this, toQt(what + "\n") + toQt(pdf.reason()));
        setMessage("\n" + what);
        return;
    }
    // The bytes are laid out once and reused for each folder tried.
    const auto file = writeSomewhere(
        {pdfName, OwnFiles::Kind::Pdf, what, what,
         [sending](const std::filesystem::path&) { return std::string(sending); },
         [&pdf](const std::filesystem::path& file) { return writePdfBytes(file, *pdf); }});
    if (!file)
        return;
    ownFiles_.remember(OwnFiles::Kind::Pdf, *file);
    setMessage("\n The printout was saved to file:\n   " + fromSystem(file->string()));
}

void ZARVView::printPreview() {
    if (!adequate(*this))
        return;
    const auto lines = priced(*this, record_.quotation(), "The quotation was not printed.");
    if (!lines)
        return;
    const Result<Printed> shown =
        showPrintPreview(this, *lines, quotationInfo(record_), keptInQuotation(record_));
    if (!shown.ok()) {
        showAlert(this, "The quotation was not printed.\n" + toQt(shown.reason()));
        setMessage("\nThe quotation was not printed.");
        return;
    }
    // Otherwise the message pane keeps what it showed before the preview.
    if (*shown == Printed::Done)
        setMessage("\n Printout format can be tailored to dealer specification.");
}

// The display window is cleared however the invoice command ended.
void ZARVView::reportToInvoice() {
    issueInvoice(*this);
    displayWindow_->erase();
}

void ZARVView::reportInvoices() {
    InvoicesWindow::show(*this);
}

Outcome ZARVView::saveQuote() {
    return saveConfiguration(AfterSave::OfferToQuit);
}

// Accepted means that the file was written, whether or not the dealer then quits; an incomplete
// configuration, no name or a failed write all give Cancelled. Unlike the quotation commands, it
// refuses an incomplete configuration outright.
Outcome ZARVView::saveConfiguration(AfterSave after) {
    if (!configurationComplete_) {
        showAlert(this, "Configuration not complete. Please select 'Configure'.");
        return Outcome::Cancelled;
    }
    const std::string name = askFileName(record_.customerName(), OwnFiles::Kind::Configuration);
    if (name.empty())
        return Outcome::Cancelled;
    const auto saved = writeSomewhere(
        {name, OwnFiles::Kind::Configuration, "The configuration was not saved to " + name + ".",
         "The configuration was not saved.",
         [](const std::filesystem::path& file) {
             return formatLine("Saving current configuration and price to file:\n\t%s.",
                               fromSystem(file.string()).c_str()) +
                    "\n\nThis operation may take a few minutes.  Please wait ...";
         },
         [this](const std::filesystem::path& file) { return saveToFile(record_, file); }});
    if (!saved)
        return Outcome::Cancelled;
    const std::filesystem::path& file = *saved;
    // The customer's name is kept with the file, so that saving another customer's configuration
    // over it asks first.
    ownFiles_.remember(OwnFiles::Kind::Configuration, file, OwnFiles::Origin::Written,
                       record_.customerName());
    rememberRecent(file);
    showDocument(file);
    // The test of `after` comes first, so a save made with GoOn never puts the question.
    const bool quit = after == AfterSave::OfferToQuit &&
                      askYesNoCancel(displayWindow_, "Do you want to quit now?") == Answer::Yes;
    setMessage("\nSaved configuration file:\n   " + fromSystem(file.string()) + "\n" +
               std::string(kHint));
    // Follows the message, and takes the same two steps as queryClose: the record is closed, then
    // the quit is posted.
    if (quit) {
        record_.close();
        postQuit(0);
    }
    return Outcome::Accepted;
}

Outcome ZARVView::saveWork(AfterSave after) {
    constexpr std::string_view saving = "Saving current configuration ...";
    setMessage(saving);
    const Outcome saved = saveConfiguration(after);
    // If the text set above is still there, the save ended without a message of its own, as when
    // the file name box is cancelled. The hint then replaces it, so the pane does not go on
    // claiming that a save is under way.
    if (messageText_ == saving)
        showHint();
    return saved;
}

// True means that the caller may replace the work in hand: it was unmodified, was saved, or the
// user chose not to keep it. After No the record is still marked as modified.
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
    // Going on after a save that did not happen would lose the work the user asked to keep.
    return saveWork(AfterSave::GoOn) == Outcome::Accepted;
}

// Returns 1 on every path, whatever the answer; the session ends through postQuit, not through the
// return value.
int ZARVView::queryClose() {
    if (record_.isModified()) {
        switch (askYesNoCancel(displayWindow_, "Do you want to save your work?")) {
        case Answer::Cancel:
            return 1;
        case Answer::No:
            break;
        case Answer::Yes:
            // The save asks whether to quit now, and that answer is the one that counts.
            (void)saveWork(AfterSave::OfferToQuit);
            // Nothing is closed here: if the user agreed to quit, saveConfiguration has already
            // closed the record and posted the quit. If the save failed or was cancelled, the
            // session goes on.
            return 1;
        }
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
