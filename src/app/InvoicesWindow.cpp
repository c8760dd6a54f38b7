/*
 * Works on copies of the register's documents: reload reads them into all_, fill copies those that
 * pass the filter into shown_, and row n of the table stands for shown_[n]. The buttons act on the
 * row that selected finds or, for the export, on the whole of shown_. Reprinting and crediting
 * open the register again, as the copies do not follow later changes in it. A pointer into shown_
 * holds only until the next fill, so an action must take what it needs from it before it reloads.
 */
#include "app/InvoicesWindow.h"

#include "app/OwnFiles.h"
#include "app/RegisterPlace.h"
#include "app/ZARVView.h"
#include "model/Invoice.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterListing.h"
#include "persist/RegisterMemory.h"
#include "persist/SafeFile.h"
#include "platform/Boxes.h"
#include "platform/Busy.h"
#include "platform/Controls.h"
#include "platform/InvoiceDocument.h"
#include "platform/Printing.h"
#include "platform/Text.h"

#include <QDate>
#include <QDesktopServices>
#include <QHeaderView>
#include <QTableWidget>
#include <QUrl>

#include <set>
#include <span>

namespace zarv {
namespace {

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The header labels and the texts of a row in fill follow this order, so a new column goes into
// all three places. kColumns stays at the end because it is the count, and kFile just before it,
// because fill sizes the columns ahead of kFile and the header stretches the last one.
enum Column { kNumber, kDate, kCustomer, kTotal, kStatus, kFile, kColumns };

// The local date as yyyy-mm-dd, which the register is given as the date of a credit note.
std::string today() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

/// Whether the filter's text is in the document's number or customer, in any letter case.
bool passes(const RegisteredInvoice& d, const QString& filter) {
    // The empty filter is let through first, so clearing the field brings the whole list back.
    return filter.isEmpty() || utf8(documentNumberText(d)).contains(filter, Qt::CaseInsensitive) ||
           utf8(d.customer).contains(filter, Qt::CaseInsensitive);
}

Done writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The span only views the string's bytes and copies nothing, so `bytes` has to outlive the
    // write.
    return writeFileSafely(
        file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace

void InvoicesWindow::show(ZARVView& view) {
    InvoicesWindow window(view);
    // The table is filled before the modal loop starts. The window is a local object, so it and
    // its copies of the documents end with this call.
    window.reload();
    (void)window.runModal();
}

InvoicesWindow::InvoicesWindow(ZARVView& view) : Dialog(&view, kWidth, kHeight), view_(view) {
    setTitle(fromQt(tr("Invoices")));
    TextBox* label = addTextBox(fromQt(tr("&Find customer or number:")), 7, 8, 90, 10);
    filter_ = addEditLine(100, 6, 150, 12);
    filter_->setObjectName(QStringLiteral("filterField"));
    label->labelField(filter_);
    // Each change of the text filters again from all_, without reading the register.
    QObject::connect(filter_, &QLineEdit::textChanged, this, [this] { fill(); });

    table_ = new QTableWidget(clientArea());
    table_->setObjectName(QStringLiteral("invoiceTable"));
    table_->setAccessibleName(tr("Invoices and credit notes"));
    table_->setGeometry(units().rect(7, 24, kWidth - 14, 160));
    table_->setColumnCount(kColumns);
    table_->setHorizontalHeaderLabels(
        {tr("Number"), tr("Date"), tr("Customer"), tr("Total"), tr("Status"), tr("File")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the buttons instead of from cell to cell, which the tab order below relies
    // on.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    // A long path keeps its file name in sight.
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideLeft);
    table_->horizontalHeader()->setStretchLastSection(true);
    setTabOrder(filter_, table_);

    status_ = addTextBox("", 7, 188, kWidth - 14, 10);
    status_->setObjectName(QStringLiteral("statusText"));
    // One row for each button that acts on the list; the loop below places them, names them and
    // chains their tab order. The labels are only marked for translation here and are translated
    // by tr in the loop.
    const struct {
        const char* label;
        void (InvoicesWindow::*action)();
        const char* name;
    } buttons[] = {
        {QT_TR_NOOP("&Reprint"), &InvoicesWindow::reprint, "reprintButton"},
        {QT_TR_NOOP("Credit &Note..."), &InvoicesWindow::creditNote, "creditButton"},
        {QT_TR_NOOP("&Open PDF"), &InvoicesWindow::openPdf, "openButton"},
        {QT_TR_NOOP("&Export CSV"), &InvoicesWindow::exportCsv, "exportButton"},
    };
    int x = 7;
    QWidget* previous = table_;
    for (const auto& b : buttons) {
        // The lambda keeps its own copy of `b`, because the array is gone once the constructor
        // returns and the button is pressed later.
        PushButton* button =
            addPushButton(fromQt(tr(b.label)), x, 206, 64, 16, [this, b] { (this->*b.action)(); });
        button->setObjectName(QString::fromLatin1(b.name));
        setTabOrder(previous, button);
        previous = button;
        // Buttons are 64 wide with a gap of 6, so they start at 7, 77, 147 and 217. Close starts
        // at 420 - 71 = 349 and ends at 413, leaving the same margin of 7 on the right.
        x += 70;
    }
    PushButton* close =
        addPushButton(fromQt(tr("Close")), kWidth - 71, 206, 64, 16, [this] { cancel(); });
    close->setObjectName(QStringLiteral("closeButton"));
    setTabOrder(previous, close);
}

// A step that fails puts its reason on the status line and returns before fill, whose count of
// documents would otherwise replace that reason.
void InvoicesWindow::reload() {
    all_.clear();
    const auto path = registerPlace();
    if (!path.ok())
        return say(toQt(path.reason()));
    auto opened = openRegisterStore(*path);
    if (!opened.ok())
        return say(toQt(opened.reason().reason));
    auto documents = allDocuments(**opened);
    if (!documents.ok())
        return say(toQt(documents.reason()));
    all_ = std::move(*documents);
    fill();
}

void InvoicesWindow::fill() {
    const QString filter = filter_->text().trimmed();
    shown_.clear();
    for (const RegisteredInvoice& d : all_)
        if (passes(d, filter))
            shown_.push_back(d);
    // The row count is set before the cells, since setItem needs the row to exist. Rows beyond the
    // new count are dropped together with their items.
    table_->setRowCount(static_cast<int>(shown_.size()));
    for (int row = 0; row < static_cast<int>(shown_.size()); ++row) {
        const RegisteredInvoice& d = shown_[static_cast<std::size_t>(row)];
        QString status = utf8(documentStatus(d));
        // A credited invoice names its credit note, and a credit note names the invoice it
        // credits; 0 means there is no such link. Both values go into one arg call, so a percent
        // sign in the first is not taken for a placeholder.
        if (d.creditedBy != 0)
            status = tr("%1 by CN%2").arg(status, utf8(invoiceNumberText(d.creditedBy)));
        else if (d.credits != 0)
            status = tr("%1 of %2").arg(status, utf8(invoiceNumberText(d.credits)));
        const QString texts[kColumns] = {
            utf8(documentNumberText(d)),        utf8(d.date), utf8(d.customer),
            utf8(formatMoney(d.totalCents, 0)), status,       utf8(d.file)};
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == kNumber || c == kTotal)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one that stood in the cell
            // before.
            table_->setItem(row, c, item);
        }
    }
    for (int c = 0; c < kFile; ++c)
        table_->resizeColumnToContents(c);
    // Row 0 is selected only when no row is current, so a later fill leaves the user's row number
    // alone. That number may then stand for another document, as the filter decides which one is
    // in the row.
    if (!shown_.empty() && table_->currentRow() < 0)
        table_->selectRow(0);
    say(tr("%1 of %2 documents").arg(shown_.size()).arg(all_.size()));
}

// Callers just return on null, because the alert has been shown here. The range check guards the
// index into shown_, and the pointer is good until fill next rebuilds that vector.
const RegisteredInvoice* InvoicesWindow::selected() {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(shown_.size())) {
        showAlert(this, tr("Please select an invoice or credit note first."));
        return nullptr;
    }
    return &shown_[static_cast<std::size_t>(row)];
}

void InvoicesWindow::say(const QString& text) {
    status_->setText(text);
}

void InvoicesWindow::reprint() {
    const RegisteredInvoice* d = selected();
    if (!d)
        return;
    const auto path = registerPlace();
    if (!path.ok())
        return showAlert(this, toQt(path.reason()));
    auto opened = openRegisterStore(*path);
    if (!opened.ok())
        return showAlert(this, toQt(opened.reason().reason));
    // Looked up by series and number together, since the list holds invoices and credit notes side
    // by side. The document is rendered from this stored entry, not from the copy in the list.
    const auto stored = (*opened)->find(d->series, d->number);
    if (!stored.ok() || !stored->has_value())
        return showAlert(this, tr("The document is no longer in the register."));
    const auto document = documentOf(**opened, **stored);
    if (!document.ok())
        return showAlert(this, toQt(document.reason()));
    const std::filesystem::path original = d->file;
    // The copy goes to the working folder, wherever the original was saved: NAME-INV000123.PDF
    // becomes NAME-INV000123-COPY.PDF, so the two names differ.
    const std::filesystem::path copy =
        view_.places().workingFolder() / (original.stem().string() + "-COPY.PDF");
    if (!mayWrite(this, OwnFiles{}, OwnFiles::Kind::Pdf, copy, fromPath(copy.filename())))
        return;
    // Starts as a failure only so that it can be assigned inside the block, which ends the busy
    // period before an alert can open.
    Done written = Failed{std::string()};
    {
        const BusyPeriod busy(this);
        written = writeInvoicePdf(copy, *document);
    }
    if (!written.ok())
        return showAlert(this, tr("The copy was not written.\n") + toQt(written.reason()));
    say(tr("A copy of %1 was saved to %2").arg(toQt(documentNumberText(*d)), fromPath(copy)));
}

void InvoicesWindow::creditNote() {
    const RegisteredInvoice* d = selected();
    if (!d)
        return;
    // The checks run before the reason is asked for, so nobody types one for a document that
    // cannot be credited.
    if (d->series != Series::Invoice)
        return showAlert(this, tr("A credit note credits an invoice; please select an invoice."));
    if (d->creditedBy != 0)
        return showAlert(this, tr("Invoice No. %1 was credited already, by credit note CN%2.")
                                   .arg(utf8(invoiceNumberText(d->number)),
                                        utf8(invoiceNumberText(d->creditedBy))));
    const auto reason = askText(
        this,
        {fromQt(tr("Why is invoice No. %1 credited?").arg(utf8(invoiceNumberText(d->number)))),
         fromQt(tr("The reason"))});
    // Cancelling and leaving the reason empty both end here quietly, with nothing issued.
    if (!reason || reason->empty())
        return;
    issueCreditNote(*d, *reason);
}

void InvoicesWindow::issueCreditNote(const RegisteredInvoice& invoice, const std::string& reason) {
    const auto path = registerPlace();
    const auto memory = defaultMemoryPath();
    if (!path.ok() || !memory.ok())
        return showAlert(this, toQt(path.ok() ? memory.reason() : path.reason()));
    InvoiceService::Options options;
    options.memory = *memory;
    auto service = InvoiceService::open(*path, options);
    if (!service.ok())
        return showAlert(this, tr("No credit note was made.\n") + toQt(service.reason().reason));
    // `invoice` refers to an element of shown_, which the reload below rebuilds. The stem and
    // number are therefore copied now, and `invoice` is not used after that reload.
    const std::string stem = invoiceFileStem(invoice.customer);
    const std::int64_t number = invoice.number;
    const std::filesystem::path folder = view_.places().workingFolder();
    // The service calls this with the credit note's number, so the name follows the number it is
    // working with: 123 gives NAME-CN000123.PDF.
    const auto fileFor = [&](std::int64_t cn) {
        return folder / (stem + "-CN" + invoiceNumberText(cn) + ".PDF");
    };
    std::set<std::filesystem::path> approved;
    const auto render = [](const Invoice& note) -> Result<std::string> {
        const Result<QByteArray> pdf = renderInvoicePdf(note);
        if (!pdf.ok())
            return Failed{pdf.reason()};
        return pdf->toStdString();
    };
    // Goes round again only when a file is in the way and the user lets it be replaced. Agreement
    // is kept by path, so if a later round meets a different file, that one is asked about too.
    for (;;) {
        Result<Issued, IssueFailure> issued = Failed{IssueFailure{}};
        {
            const BusyPeriod busy(this);
            issued = service->credit(
                number, today(), toQt(reason).toStdString(), fileFor,
                [&](const std::filesystem::path& f) { return approved.contains(f); }, render);
        }
        if (!issued.ok() && issued.reason().kind == IssueFailure::Kind::FileExists) {
            const std::filesystem::path file = issued.reason().file;
            if (!mayWrite(this, OwnFiles{}, OwnFiles::Kind::Pdf, file, fromPath(file.filename())))
                return;
            approved.insert(file);
            continue;
        }
        if (!issued.ok())
            return showAlert(this, tr("No credit note was made.\n") + toQt(issued.reason().reason));
        // The reload comes first because it writes its own text to the status line, which would
        // replace the message about the credit note.
        reload();
        say(tr("Credit note CN%1 was saved to %2")
                .arg(utf8(invoiceNumberText(issued->number)), fromPath(issued->file)));
        if (!issued->warning.empty())
            showAlert(this, QString::fromStdString(issued->warning));
        return;
    }
}

void InvoicesWindow::openPdf() {
    const RegisteredInvoice* d = selected();
    if (!d)
        return;
    std::error_code error;
    // With an error code the check does not throw; a path that cannot be examined counts as not
    // there.
    if (!std::filesystem::exists(d->file, error))
        return showAlert(
            this,
            tr("The file %1 is not there any more; Reprint makes a copy.").arg(fromPath(d->file)));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(utf8(d->file))))
        showAlert(this, tr("No program to show PDF files is set up on this desktop."));
}

void InvoicesWindow::exportCsv() {
    const std::filesystem::path file = view_.places().workingFolder() / "INVOICES.CSV";
    if (!mayWrite(this, OwnFiles{}, OwnFiles::Kind::Report, file, QStringLiteral("INVOICES.CSV")))
        return;
    // Writes shown_, so the export holds just the documents the filter lets through, in the
    // table's order.
    if (Done written = writeBytes(file, registerCsv(shown_)); !written.ok())
        return showAlert(this, tr("The list was not written.\n") + toQt(written.reason()));
    // The path is filled in last, so a percent sign in a folder name is not taken for a
    // placeholder.
    say(tr("%1 documents were saved to %2").arg(shown_.size()).arg(fromPath(file)));
}

} // namespace zarv
