// "Report > Invoices...": the window onto the register, its filter, its buttons, and that every
// one of them is reached by the keyboard and named for a screen reader.

#include "ViewTest.h"
#include "support/OwnUserFolders.h"

#include "app/InvoicesWindow.h"
#include "fixtures/Priced.h"
#include "model/Invoice.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "support/Pdf.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableWidget>

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Every test starts from the same register: invoices 1 to 3 and one credit note on invoice 2. The
// tests pick table rows by position, so rows 0 to 2 are the invoices and row 3 is the credit note.
// Adding or reordering entries here moves those rows and the expected numbers.
class InvoicesWindowTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Stands after the base set-up and ahead of the first call for a default path, because the
        // register and its memory are created at those paths.
        userFolders_.emplace(folder);
        ASSERT_TRUE(InvoiceService::create(*defaultRegisterPath(), 1, *defaultMemoryPath()).ok());
        InvoiceService::Options options;
        options.memory = *defaultMemoryPath();
        auto service = InvoiceService::open(*defaultRegisterPath(), options);
        ASSERT_TRUE(service.ok());
        // One price and one encoded configuration serve all three invoices, so the entries differ
        // only in customer and number.
        const auto priced = pricedRecord(1);
        const auto bytes = *encodeConfiguration(*priced);
        for (const char* customer : {"Smith & Sons", "Łukasz Kowalski", "Jones"}) {
            DocumentRequest request;
            request.entry.date = "2026-12-20";
            request.entry.customer = customer;
            request.entry.totalCents = priced->totalCents().value();
            request.entry.configuration = bytes;
            // The file name depends on the number, so it is given as a function that the service
            // calls with the number it assigns. The customer is captured by value.
            request.fileFor = [this, customer](std::int64_t n) {
                return folder /
                       (invoiceFileStem(customer) + "-INV" + invoiceNumberText(n) + ".PDF");
            };
            // The text carries only the number, without the customer or a "No." label. The reprint
            // test relies on that to tell a newly made document from a copy of this file.
            request.render = [](std::int64_t n) -> Result<std::string> {
                return "%PDF-1.4 invoice " + invoiceNumberText(n);
            };
            ASSERT_TRUE(service->issue(request).ok());
        }
        // Credits invoice 2 a day after its issue. This uses up CN000001, so the next credit note
        // a test issues is CN000002.
        const auto credited = service->credit(
            2, "2026-12-21", "Returned", [this](std::int64_t) { return folder / "CN.PDF"; }, {},
            [](const Invoice&) -> Result<std::string> { return std::string("%PDF-1.4 cn"); });
        ASSERT_TRUE(credited.ok()) << credited.reason().reason;
    }
    void TearDown() override {
        ViewTest::TearDown();
        userFolders_.reset();
    }

    // Optional, so that it can be built in the middle of SetUp and dropped only after the base
    // TearDown has run.
    std::optional<OwnUserFolders> userFolders_;

    static QTableWidget* tableOf(QWidget* window) {
        return window->findChild<QTableWidget*>("invoiceTable");
    }
    // Reads one column from top to bottom. Each cell read must hold an item. rowCount() also
    // counts hidden rows, so the filter checks pass only if the filter takes rows out of the
    // table.
    static QStringList column(QWidget* window, int c) {
        QStringList texts;
        QTableWidget* table = tableOf(window);
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, c)->text();
        return texts;
    }
};

TEST_F(InvoicesWindowTest, ListsInvoicesAndCreditNotesAndFiltersThem) {
    auto& user = script();
    user.expectDialog("Invoices")
        .inspect([](QWidget* window) {
            // An ASSERT inside a lambda leaves only the lambda. It keeps the lines below from
            // using a null table, while the rest of the script goes on.
            ASSERT_NE(tableOf(window), nullptr);
            EXPECT_EQ(column(window, 0), (QStringList{"000001", "000002", "000003", "CN000001"}));
            EXPECT_EQ(column(window, 2).at(1), QString::fromUtf8("Łukasz Kowalski"));
            EXPECT_EQ(column(window, 4), (QStringList{"issued", "credited by CN000001", "issued",
                                                      "credit note of 000002"}));
            // Row 3 is the credit note, whose total is listed as a negative amount.
            EXPECT_THAT(column(window, 3).at(3).toStdString(), ::testing::StartsWith("-"));
        })
        .field("filterField")
        .type("jones")
        .inspect([](QWidget* window) { EXPECT_EQ(column(window, 0), QStringList{"000003"}); })
        .typeOver("CN")
        .inspect([](QWidget* window) { EXPECT_EQ(column(window, 0), QStringList{"CN000001"}); })
        .typeOver("")
        .pressKey(Qt::Key_Backspace)
        .inspect([](QWidget* window) { EXPECT_EQ(tableOf(window)->rowCount(), 4); })
        .click("Export CSV")
        .close();
    // The steps above are lined up first and play while this call has the window open, so the
    // script must be complete before it.
    view->report().invoices();
    user.finish();
    // The export was clicked after the filter had been emptied and all four rows were back, so
    // these checks do not settle what an export under a filter holds.
    const std::string csv = bytesOf(folder / "INVOICES.CSV");
    EXPECT_THAT(csv, ::testing::StartsWith("number,kind,date,customer,total,status"));
    EXPECT_THAT(csv, HasSubstr("000002,invoice,2026-12-20,Łukasz Kowalski,"));
    EXPECT_THAT(csv, HasSubstr("CN000001,credit note,2026-12-21,Łukasz Kowalski,-"));
}

TEST_F(InvoicesWindowTest, ReprintMakesTheSameDocumentAgainBesideTheOriginal) {
    auto& user = script();
    // Row 1 is invoice 000002, the one that already has a credit note.
    user.expectDialog("Invoices")
        .inspect([](QWidget* window) { tableOf(window)->selectRow(1); })
        .click("Reprint")
        .close();
    view->report().invoices();
    user.finish();
    // Neither text looked for below is in the file written by the fixture, so the copy must have
    // been made from the register's entry.
    const std::string text = pdfText(folder / "ŁUKASZ-INV000002-COPY.PDF");
    EXPECT_THAT(text, HasSubstr("No. 000002"));
    EXPECT_THAT(text, HasSubstr("Łukasz Kowalski"));
}

TEST_F(InvoicesWindowTest, CreditNoteIsAskedForItsReasonAndIssuedInItsSeries) {
    auto& user = script();
    user.expectDialog("Invoices")
        .inspect([](QWidget* window) { tableOf(window)->selectRow(0); })
        .click("Credit Note...");
    // The question comes up out of the Invoices window, which is then expected a second time with
    // its status column brought up to date.
    user.expectInput("Why is invoice No. 000001 credited?").type("Wrong customer").pressOk();
    user.expectDialog("Invoices")
        .inspect(
            [](QWidget* window) { EXPECT_EQ(column(window, 4).at(0), "credited by CN000002"); })
        .close();
    view->report().invoices();
    user.finish();
    // The name is built from the customer "Smith & Sons" and the credit note's own number, not the
    // number of the invoice it credits.
    EXPECT_THAT(pdfText(folder / "SMITH-CN000002.PDF"), HasSubstr("Credits invoice No. 000001"));
}

TEST_F(InvoicesWindowTest, EveryControlIsReachedByTheKeyboardAndNamed) {
    auto& user = script();
    user.expectDialog("Invoices")
        .hasFocus("filterField")
        .inspect([](QWidget* window) {
            // Walks the focus chain as Tab would, from the widget that has the focus. Eight stops
            // are enough for the seven names below with one to spare.
            QStringList reached;
            QWidget* at = window->focusWidget();
            for (int i = 0; i < 8 && at; ++i) {
                reached << at->objectName();
                // Buttons are let off because Qt gives a screen reader their visible text when no
                // accessible name is set.
                EXPECT_FALSE(at->accessibleName().isEmpty() && !qobject_cast<QAbstractButton*>(at))
                    << at->objectName().toStdString() << " has no accessible name";
                at = at->nextInFocusChain();
                // The chain also holds widgets that Tab passes over, such as labels, so these are
                // skipped. It is circular, so the search ends at the latest on the widget it
                // started from, if that one takes Tab.
                while (at && !(at->focusPolicy() & Qt::TabFocus))
                    at = at->nextInFocusChain();
            }
            // Checks only that each control is reached, not in which order.
            for (const char* name : {"filterField", "invoiceTable", "reprintButton", "creditButton",
                                     "openButton", "exportButton", "closeButton"})
                EXPECT_TRUE(reached.contains(name)) << name;
        })
        .close();
    view->report().invoices();
    user.finish();
}

} // namespace
} // namespace zarv::test
