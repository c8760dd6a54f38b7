/*
 * Checks printed invoices by reading them back: a test takes a priced record, turns it into an
 * Invoice, has it written or printed as PDF, and searches the text that pdftotext extracts. Small
 * helpers split that text into pages, find a line by its label and even out blanks, so
 * expectations do not depend on column spacing. The fixture's render() writes to the same file
 * each time, so anything else read from that file must be read before the next render. The
 * printing tests set a QPrinter to PDF output and so can check printed pages in the same way. The
 * last test passes in a file system whose writes fail and looks at what stays on disk.
 */
#include "platform/InvoiceDocument.h"

#include "fixtures/Priced.h"
#include "model/Computer.h"
#include "model/ShopInvoice.h"
#include "support/Pdf.h"
#include "support/TempFolder.h"
#include "support/UserPlayer.h"

#include <QAction>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <sstream>

namespace zarv {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// Splits at the form feed that ends each page, so "a\fb\f" gives two pages. A page without a
// single character is dropped and does not count.
std::vector<std::string> pagesOf(const std::string& text) {
    std::vector<std::string> pages;
    std::istringstream in(text);
    for (std::string page; std::getline(in, page, '\f');)
        if (!page.empty())
            pages.push_back(page);
    return pages;
}

/// The amount the quotation prints after `label` ("Total: $").
std::string quotedAmount(const Computer& record, const std::string& label) {
    const ReportLines body = record.reportBody().value();
    for (const std::string& line : body) {
        // The label must be the first thing on its line after the indent. "Total: $" is also found
        // inside "Sub Total: $", but at position 4 while the first non-blank is at 0, so that line
        // is passed over.
        const auto at = line.find(label);
        if (at != std::string::npos && at == line.find_first_not_of(' '))
            return line.substr(line.find_first_not_of(' ', at + label.size()));
    }
    // A readable marker instead of an empty string: the comparison fails and its message says
    // which side had nothing.
    return "(not quoted)";
}

/// The line of `text` that starts with `label`, blanks squeezed and trimmed.
std::string lineWith(const std::string& text, const std::string& label) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Only the ends are trimmed before the label is compared; inner runs of blanks are
        // squeezed on the way out. A label of several words therefore has to stand in the PDF text
        // with single blanks between them.
        line = std::regex_replace(line, std::regex("^ +| +$"), "");
        if (line.starts_with(label))
            return std::regex_replace(line, std::regex(" +"), " ");
    }
    return "(no line with " + label + ")";
}

class InvoiceDocumentTest : public test::TempFolderTest {
protected:
    // A failed write is reported but does not stop the test, since a function that returns a value
    // cannot use ASSERT. Calling this again in one test replaces the earlier invoice.pdf.
    std::string render(const Invoice& invoice) {
        const auto path = dir_ / "invoice.pdf";
        const Done written = writeInvoicePdf(path, invoice);
        EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.reason().text);
        return test::pdfText(path);
    }
};

TEST_F(InvoiceDocumentTest, HeaderRowsAndTotalsAsTheQuotationHasThem) {
    const auto record = test::pricedRecord(2);
    const Invoice invoice = invoiceOf(*record, {123, "2026-12-22", "John Smith",
                                                "1 Main Street\nSpringfield", "Net 30"})
                                .value();
    const std::string text = render(invoice);

    // Runs of blanks are squeezed but line breaks stay, so each expected text has to stand on one
    // line of the page, telephone and fax together for instance.
    for (const char* expected :
         {"INVOICE", "No. 000123", "Date: 2026-12-22", "Velmoria Computers",
          "Tel: 555-0100 Fax: 555-0101", "Bill to:", "John Smith", "1 Main Street", "Springfield",
          "Payment terms: Net 30", "Page 1 of 1", "Invoice No. 000123"})
        EXPECT_THAT(std::regex_replace(text, std::regex(" +"), " "), HasSubstr(expected));
    for (const InvoiceRow& row : invoice.rows) {
        SCOPED_TRACE(row.description);
        // Compares the whole line, not just a part of it, so a column that is missing, extra or
        // out of order fails here.
        EXPECT_EQ(lineWith(text, row.description),
                  row.description + " " + std::to_string(row.quantity) + " " + row.unitText + " " +
                      formatMoney(row.amountCents, 0));
        EXPECT_THAT(text, HasSubstr(row.manufacturer));
    }
    // The expected amounts come from the quotation's own report, not from the invoice's fields, so
    // the two documents are held to the same figures.
    EXPECT_EQ(lineWith(text, "Sub Total"), "Sub Total " + quotedAmount(*record, "Sub Total: $"));
    EXPECT_EQ(lineWith(text, "G.S.T. 7 %"), "G.S.T. 7 % " + quotedAmount(*record, "G.S.T.: $"));
    EXPECT_EQ(lineWith(text, "P.S.T. 8 %"), "P.S.T. 8 % " + quotedAmount(*record, "P.S.T.: $"));
    // The blank after the label makes the match end at a whole word; "Sub Total" cannot match
    // because the line has to start with the label.
    EXPECT_EQ(lineWith(text, "Total "), "Total " + quotedAmount(*record, "Total: $"));
}

TEST_F(InvoiceDocumentTest, LongConfigurationBreaksBetweenRowsAndKeepsTheTotalsTogether) {
    auto record = test::pricedRecord(40);
    // A name too long for its column is wrapped, every word kept.
    record->otherUpgrades()[10]->setName(
        "Extended warranty covering parts and labour for three years at the customer's site "
        "including collection and return of the system unit");
    const Invoice invoice = invoiceOf(*record, {42, "2026-12-22", "Smith", "", ""}).value();
    const std::vector<std::string> pages = pagesOf(render(invoice));
    // Without a second page the checks below would say nothing about page breaks, so the test
    // stops here.
    ASSERT_GE(pages.size(), 2U);

    std::string all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_THAT(pages[p], HasSubstr("Page " + std::to_string(p + 1) + " of " +
                                        std::to_string(pages.size())));
        EXPECT_THAT(pages[p], HasSubstr("Invoice No. 000042"));
        EXPECT_THAT(pages[p], HasSubstr("Description")) << "column heads on every page";
        all += pages[p];
    }
    for (const InvoiceRow& row : invoice.rows) {
        // A row's part and its manufacturer are on one page.
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const std::string& text) {
            // The name must be followed by a line end or a blank, so that a name such as "Maker 1"
            // would not be found in "Maker 10" on another page.
            return text.find(row.manufacturer + "\n") != std::string::npos ||
                   text.find(row.manufacturer + " ") != std::string::npos;
        });
        ASSERT_NE(page, pages.end()) << row.manufacturer;
        EXPECT_THAT(*page, HasSubstr(formatMoney(row.amountCents, 0))) << row.manufacturer;
    }
    // The totals block must not be split: its labels are looked for on the last page alone.
    const std::string& last = pages.back();
    for (const char* label : {"Sub Total", "G.S.T. 7 %", "P.S.T. 8 %", "Total"})
        EXPECT_THAT(last, HasSubstr(label));
    // Looks for single words, not the whole name: in the laid-out text the row's other columns can
    // stand between the lines of a wrapped name.
    std::string words = std::regex_replace(all, std::regex("\\s+"), " ");
    for (const char* word : {"Extended", "warranty", "customer's", "collection", "return", "unit"})
        EXPECT_THAT(words, HasSubstr(word));
}

/// The text with every kind of blank a single space, as a reader sees it.
std::string squeezed(std::string text) {
    // The no-break blanks take more than one byte in UTF-8, hence strlen for the length to
    // replace. The inner loop ends because the plain space put in never contains what is searched
    // for. Line breaks go too, so a phrase wrapped over two lines is still found.
    for (const char* blank : {"\u00A0", "\u202F", "\n"})
        for (std::size_t at; (at = text.find(blank)) != std::string::npos;)
            text.replace(at, std::strlen(blank), " ");
    return std::regex_replace(text, std::regex(" +"), " ");
}

/// The amount as a French invoice shows it: "1,234.55" is "1 234,55 $".
std::string french(std::string amount) {
    // Both changes are made in one pass, each character looked at once. Done one after the other,
    // the comma made from the decimal point could be turned into a blank as well.
    for (char& c : amount)
        c = c == ',' ? ' ' : c == '.' ? ',' : c;
    return amount + " $";
}

TEST_F(InvoiceDocumentTest, DocumentsAreInTheLanguageTheShopIssuesThemIn) {
    auto record = test::pricedRecord(1);
    record->setTaxes(*findTaxScheme("QC"), Day{});
    const ShopDetails shop{"Boutique Inforoute",
                           "1 rue Principale\nQu\u00E9bec",
                           "418 555-0100",
                           "ventes@inforoute.ca",
                           "123456789RT0001",
                           "1234567890TQ0001",
                           "QC",
                           "Virement Interac",
                           {}};
    // Net 30 from 2 December falls on the first of the month, which French writes "1er".
    const InvoiceDetails details{123, "2026-12-02", "John Smith", "", "Net 30"};
    const auto reference = configurationReference("SMITH.CFG", "22/12/26");

    // One language with texts its invoice must contain and texts it must not, mostly words of the
    // other language. "Date:" can be barred from the French one because French puts a blank before
    // the colon.
    struct Case {
        const char* language;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;
    };
    const Case cases[] = {
        {"",
         {"INVOICE", "No. 000123", "Date: 2026-12-02", "Due date: 2027-01-01",
          "Bill to:", "Tel: 418 555-0100", "E-mail: ventes@inforoute.ca",
          "G.S.T. registration No. 123456789RT0001", "Q.S.T. registration No. 1234567890TQ0001",
          "Description Qty Unit Price Amount", "Configuration: SMITH.CFG, quotation of 22/12/26",
          "Page 1 of 1", "Invoice No. 000123"},
         {"$", "FACTURE", "TPS"}},
        {"fr",
         {"FACTURE", "N\u00B0 000123", "Date : 2 d\u00E9cembre 2026",
          "Date d\u2019\u00E9ch\u00E9ance : 1er janvier 2027",
          "Factur\u00E9 \u00E0 :", "T\u00E9l. : 418 555-0100", "Courriel : ventes@inforoute.ca",
          "N\u00B0 d\u2019inscription TPS : 123456789RT0001",
          "N\u00B0 d\u2019inscription TVQ : 1234567890TQ0001", "Conditions de paiement : Net 30",
          "Description Qt\u00E9 Prix unitaire Montant",
          "Configuration : SMITH.CFG, soumission du 22/12/26", "Paiement", "Virement Interac",
          "Page 1 de 1", "Facture n\u00B0 000123"},
         {"INVOICE", "Invoice", "Sub Total", "Date:", " of 1", "G.S.T.", "Q.S.T."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each case works on its own copy of the shop, so the language is the only thing that
        // differs between them.
        ShopDetails given = shop;
        given.language = c.language;
        const Invoice invoice =
            shopInvoice(*record, details, given, reference, InvoiceUse::Issued).value();
        const std::string text = render(invoice);
        const std::string seen = squeezed(text);
        for (const std::string& expected : c.shown)
            EXPECT_THAT(seen, HasSubstr(expected));
        for (const std::string& absent : c.notShown)
            EXPECT_THAT(seen, Not(HasSubstr(absent)));

        const bool fr = c.language == std::string("fr");
        const auto amount = [&](Cents cents) {
            return fr ? french(groupedMoney(cents)) : groupedMoney(cents);
        };
        const InvoiceRow& board = invoice.rows.front();
        EXPECT_THAT(seen, HasSubstr(amount(board.amountCents))) << "1,234.55 grouped";
        // Lines are looked up in the raw text, because squeezed() would join them all into one;
        // the line found is squeezed afterwards to turn no-break blanks in its amount into plain
        // ones.
        EXPECT_EQ(squeezed(lineWith(text, fr ? "Sous-total" : "Sub Total")),
                  (fr ? "Sous-total " : "Sub Total ") + amount(invoice.subtotalCents));
        // The label stops before the percent sign, as the blank there may be a no-break one that
        // lineWith does not match. Index 1 is the second tax of the QC scheme, the Q.S.T.
        EXPECT_EQ(squeezed(lineWith(text, fr ? "TVQ 9,975" : "Q.S.T. 9.975")),
                  (fr ? "TVQ 9,975 % " : "Q.S.T. 9.975 % ") + amount(invoice.taxes[1].cents));
        EXPECT_EQ(squeezed(lineWith(text, "Total (CAD)")),
                  "Total (CAD) " + amount(invoice.totalCents));
        // Has to come before the credit note is rendered below, which overwrites invoice.pdf and
        // its title.
        EXPECT_EQ(test::pdfInfo(dir_ / "invoice.pdf", "Title"),
                  fr ? "Facture 000123 pour John Smith" : "Invoice 000123 for John Smith");

        // The credit note of a French invoice is French, its amounts negated.
        const std::string note = squeezed(render(creditNoteOf(invoice, 7, "2027-01-15", "Retour")));
        // The note carries two dates: its own, 15 January 2027, and that of the invoice it
        // credits, 2 December 2026.
        for (const std::string& expected :
             fr ? std::vector<std::string>{"NOTE DE CR\u00C9DIT", "N\u00B0 CN000007",
                                           "Date : 15 janvier 2027",
                                           "Cr\u00E9dite la facture n\u00B0 000123 du 2 "
                                           "d\u00E9cembre 2026",
                                           "Motif : Retour", "Note de cr\u00E9dit CN000007",
                                           amount(-invoice.totalCents)}
                : std::vector<std::string>{"CREDIT NOTE", "No. CN000007", "Date: 2027-01-15",
                                           "Credits invoice No. 000123 of 2026-12-02",
                                           "Reason: Retour", "Credit note CN000007",
                                           amount(-invoice.totalCents)})
            EXPECT_THAT(note, HasSubstr(expected));
    }
}

TEST_F(InvoiceDocumentTest, PreviewShowsTheIssuedInvoiceAndPrintsItThroughThePrintDialog) {
    auto record = test::pricedRecord(60);
    Invoice invoice = invoiceOf(*record, {123, "2026-12-25", "SMITH", "", ""}).value();
    invoice.language = "fr";
    const auto out = dir_ / "PRINTED.PDF";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(out.string()));
    // Filled in by the first preview and used again at the end, where the printed file must have
    // as many pages.
    int shownPages = 0;
    // A failed ASSERT leaves only this lambda; shownPages then stays 0 and the check for at least
    // two pages fails in the test itself.
    const auto look = [&shownPages](QWidget* window) {
        EXPECT_EQ(window->windowTitle(),
                  QString::fromUtf8("Print Preview \u2014 Facture 000123 pour SMITH"));
        auto* pages = window->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        shownPages = pages->pageCount();
    };
    {
        // The user's steps are laid down before offerToPrint is called, because the dialogs they
        // answer open during that call. The block ends this player before the next one is made.
        test::UserPlayer user;
        user.expectPrintPreview().inspect(look).close();
        const Result<PrintOffer> declined = offerToPrint(nullptr, printer, invoice);
        user.finish();
        ASSERT_TRUE(declined.ok()) << declined.reason();
        EXPECT_EQ(*declined, PrintOffer::Declined);
        EXPECT_GE(shownPages, 2);
        EXPECT_FALSE(fs::exists(out)) << "closed, nothing is printed";
    }
    // Print in the preview opens the standard print dialog; its pages are the preview's.
    test::UserPlayer user;
    user.expectPrintPreview().inspect([](QWidget* window) {
        // The trigger is queued so that it runs from the event loop after this callback has
        // returned; called directly, it would open the print dialog from inside the callback.
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == "Print")
                QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    });
    user.expectPrintDialog("Print")
        .inspect([&out](QWidget* window) {
            auto* dialog = qobject_cast<QPrintDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            // The field is optional, hence the test for null. Field and printer get the same path,
            // so the pages land in the file read below whichever of them the dialog goes by.
            if (auto* name = dialog->findChild<QLineEdit*>("filename"))
                name->setText(QString::fromStdString(out.string()));
            dialog->printer()->setOutputFileName(QString::fromStdString(out.string()));
        })
        .press("Print");
    const Result<PrintOffer> printed = offerToPrint(nullptr, printer, invoice);
    user.finish();
    ASSERT_TRUE(printed.ok()) << printed.reason();
    EXPECT_EQ(*printed, PrintOffer::Printed);
    const std::vector<std::string> pages = pagesOf(test::pdfText(out));
    ASSERT_EQ(static_cast<int>(pages.size()), shownPages);
    EXPECT_THAT(squeezed(pages.front()), HasSubstr("N\u00B0 000123"));
    EXPECT_THAT(squeezed(pages.back()), HasSubstr("Page " + std::to_string(shownPages) + " de " +
                                                  std::to_string(shownPages)));
}

TEST_F(InvoiceDocumentTest, APrinterAskedForSomePagesGetsThoseWithTheirNumbers) {
    const auto record = test::pricedRecord(60);
    const Invoice invoice = invoiceOf(*record, {42, "2026-12-22", "Smith", "", ""}).value();
    const std::size_t all = pagesOf(render(invoice)).size();
    // With three or more pages, page 2 is neither the first nor the last, so printing the wrong
    // end of the invoice would show.
    ASSERT_GE(all, 3u);
    const auto out = dir_ / "RANGE.PDF";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(out.string()));
    // Both ends of the range are included, so from 2 to 2 asks for exactly one page.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    ASSERT_TRUE(printInvoice(printer, invoice).ok());
    const std::vector<std::string> pages = pagesOf(test::pdfText(out));
    ASSERT_EQ(pages.size(), 1u);
    // The page keeps its number in the whole invoice: of three pages it says "Page 2 of 3", not
    // "Page 1 of 1".
    EXPECT_THAT(pages[0], HasSubstr("Page 2 of " + std::to_string(all)));
}

TEST_F(InvoiceDocumentTest, FileThatCannotBeWrittenKeepsWhatWasThere) {
    const auto record = test::pricedRecord();
    const auto old = writeFile("SMITH-INV000001.PDF", {'o', 'l', 'd'});
    // Behaves like a full disk: only write is replaced, failing with -1 and errno as the POSIX
    // call does, while the other operations are inherited.
    struct Full final : FileSystem {
        long write(int, const void*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    } full;
    const Done written =
        writeInvoicePdf(old, invoiceOf(*record, {1, "", "Smith", "", ""}).value(), full);
    ASSERT_FALSE(written.ok());
    EXPECT_THAT(written.reason().text, HasSubstr(std::strerror(ENOSPC)));
    EXPECT_EQ(readText(old), "old");
    // The old file must also be the only entry, so a partly written file left beside it fails the
    // test.
    EXPECT_EQ(entries(), std::vector<std::string>{old.filename().string()});
}

} // namespace
} // namespace zarv
