// The catalogue in the program: the dealer's margin in the status window and nowhere the
// customer sees it, and the Catalogue and Customers windows.

#include "FrenchCatalogue.h"
#include "ViewTest.h"
#include "support/OwnUserFolders.h"

#include "app/CatalogueWindow.h"
#include "app/CustomersWindow.h"
#include "app/RegisterPlace.h"
#include "dialogs/CustomerLink.h"
#include "model/CodePage.h"
#include "persist/Catalogue.h"
#include "persist/Customers.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "platform/PrintJobs.h"
#include "support/Pdf.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <fstream>
#include <optional>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives each test a register of its own with the shop's details set, and keeps a catalogue store
// and a customer store open on it. Tests write through these stores, past the view, so they call
// reloadCatalogue before they expect the view to know of new entries.
class CatalogueViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The register goes where this test alone looks.
        userFolders_.emplace(folder);
        // The catalogue and the customers live in a register made on purpose.
        ASSERT_TRUE(InvoiceService::create(*defaultRegisterPath(), 1, *defaultMemoryPath()).ok());
        auto reg = InvoiceRegister::open(*defaultRegisterPath());
        ASSERT_TRUE(reg.ok());
        ASSERT_TRUE(reg->setShopValues({{"name", "Velmoria Computers"},
                                        {"address", "1 Main St"},
                                        {"gst_number", "123456789RT0001"}})
                        .ok());
        auto catalogue = openCatalogue(*defaultRegisterPath());
        ASSERT_TRUE(catalogue.ok()) << catalogue.reason();
        // Moved out of the local result into the member, so the store stays open until TearDown.
        // The check above comes first because a failed result has no store to move.
        catalogue_ = std::move(*catalogue);
        auto customers = openCustomers(*defaultRegisterPath());
        ASSERT_TRUE(customers.ok()) << customers.reason();
        customers_ = std::move(*customers);
    }
    // The stores are closed before the view and the user folders go, since as members they would
    // otherwise outlive both. This also runs when SetUp stopped early; resetting an empty pointer
    // does nothing.
    void TearDown() override {
        catalogue_.reset();
        customers_.reset();
        ViewTest::TearDown();
        userFolders_.reset();
    }

    std::optional<OwnUserFolders> userFolders_;

    /// The register's catalogue and customers, open for the whole test.
    CatalogueStore& catalogue() { return *catalogue_; }
    // Not checked for null: GoogleTest does not run a test's body when an ASSERT in SetUp has
    // failed.
    CustomerStore& customers() { return *customers_; }
    /// A catalogue entry for the part with its defaults, at `cost`.
    template <class Part> static CatalogueEntry costOf(PartKind kind, Cents cost) {
        // Built with the program's own defaults, so that name and maker are those a default
        // configuration holds and the entry is matched to its part. The model keeps its text in
        // the code page and the catalogue in UTF-8, hence the conversions.
        Part part;
        part.initialize();
        CatalogueEntry entry;
        entry.kind = kind;
        // A motherboard goes by its type and the other parts by their name. The branch not taken
        // is not compiled for that part, so a class needs only the one accessor.
        if constexpr (std::is_same_v<Part, MotherBoard>)
            entry.name = codepage::toUtf8(part.type());
        else
            entry.name = codepage::toUtf8(part.name());
        entry.manufacturer = codepage::toUtf8(part.manufacturer());
        entry.cost = cost;
        // One cent, far from any price in the tests. The margin is taken from the prices in the
        // configuration, so this must not show up in it.
        entry.price = 1;
        return entry;
    }

private:
    std::unique_ptr<CatalogueStore> catalogue_;
    std::unique_ptr<CustomerStore> customers_;
};

// The costs 777.31 and 222.19 add up to 999.50. Against prices of 1000 and 300 that leaves 300.50,
// which is 23.1 % of the 1300 charged; measured against the cost it would be 30.1 %. Only the two
// parts with a known cost enter the sums, hence "2 of 10".
TEST_F(CatalogueViewTest, MarginShowsInTheStatusWindowAndOnNothingTheCustomerGets) {
    writeConfiguration("SAVED.CFG", "SMITH");
    ASSERT_TRUE(catalogue()
                    .import(std::vector{costOf<MotherBoard>(PartKind::MotherBoard, 77731),
                                        costOf<Monitor>(PartKind::Monitor, 22219)})
                    .ok());
    loadThroughMenu("SAVED.CFG");
    fs::remove("SAVED.CFG");
    // Set after loading, which would otherwise put the file's prices back.
    record.motherBoard()->setExactPrice(1000.0);
    record.monitor()->setExactPrice(300.0);
    view->reloadCatalogue();
    view->redrawStatusPanel();
    EXPECT_EQ(status().back(), "  Cost: $999.50  Margin: $300.50 (23.1 %) on 2 of 10 parts");

    // The cost, the margin and the words for them appear on nothing the customer is given.
    const auto secret = [](const std::string& text) {
        // Both sums, each single cost and the labels, so that a leak of one part's cost is noticed
        // as well as one of the totals.
        for (const char* word : {"999.50", "300.50", "777.31", "222.19", "Margin", "Cost"})
            EXPECT_THAT(text, Not(HasSubstr(word)));
    };
    std::string quotation;
    const ReportLines lines = record.quotation().value();
    for (const std::string& line : lines)
        quotation += line + "\n";
    secret(quotation);
    auto& report = script();
    report.expectInput(kFileNamePrompt).typeOver("QUOTE").pressOk();
    view->report().toFile();
    report.finish();
    secret(bytesOf("QUOTE.REP"));
    // An empty text would pass `secret` as well, so the file must be shown to hold something. The
    // search for "INVOICE" in the PDF serves the same end.
    ASSERT_FALSE(bytesOf("QUOTE.REP").empty());
    // The quotation and the report file have been checked by now; only the invoice part is left
    // out, and the test is reported as skipped.
    if (!defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is set up; its print dialog is not played here";
    auto& invoice = script();
    invoice.expectDialog("Invoice").field("customerField").typeOver("Smith").pressOk();
    view->report().toInvoice();
    invoice.finish();
    const std::string pdf = pdfText("SMITH-INV000001.PDF");
    ASSERT_THAT(pdf, HasSubstr("INVOICE"));
    secret(pdf);
    // And the customer was kept for the next invoice.
    const auto smith = customers().find("Smith");
    // Two questions: whether the register could be read, and whether it holds such a customer. The
    // second may be asked only after the first.
    ASSERT_TRUE(smith.ok() && smith->has_value());
}

TEST_F(CatalogueViewTest, MarginLineIsInTheSessionsLanguage) {
    // The price of 1500 less the cost of 1234.56 leaves 265.44, and 265.44 / 1500 is 17.7 %. The
    // French literal is broken after \xA0 and \xE8 because a hexadecimal escape takes in every hex
    // digit that follows: the digits "234" and the letters "ce" would become part of the
    // character.
    struct Case {
        bool french;
        std::string line;
    };
    // In Windows-1252, as the status window holds it: 0xA0 is the no-break space.
    const Case cases[] = {
        {false, "  Cost: $1234.56  Margin: $265.44 (17.7 %) on 1 of 10 parts"},
        {true, "  Co\xFBt : 1\xA0"
               "234,56 $  Marge : 265,44 $ (17,7 %) sur 1 de 10 pi\xE8"
               "ces"},
    };
    writeConfiguration("SAVED.CFG", "SMITH");
    ASSERT_TRUE(
        catalogue().import(std::vector{costOf<MotherBoard>(PartKind::MotherBoard, 123456)}).ok());
    loadThroughMenu("SAVED.CFG");
    record.motherBoard()->setExactPrice(1500.0);
    view->reloadCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.french ? "French" : "English");
        // Lives for one turn of the loop, so the French session ends with its case and cannot
        // reach another one.
        std::optional<FrenchSession> french;
        if (c.french) {
            ASSERT_TRUE(french.emplace().loaded());
        }
        // The line is worded when the panel is drawn, so it has to be redrawn after the language
        // has changed.
        view->redrawStatusPanel();
        EXPECT_EQ(status().back(), c.line);
    }
}

// Walks one window through its whole use, each step building on the rows the last one left: a
// refused import, a good one, two filters, a refused and a kept edit, and a removal.
TEST_F(CatalogueViewTest, CatalogueWindowImportsFiltersEditsAndRemoves) {
    CatalogueWindow window(catalogue(), folder, view.get());
    EXPECT_EQ(window.table()->rowCount(), 0);
    {
        // The header counts as row 1, which makes the socket row 3. The monitor in row 2 is valid
        // and still must not arrive: one bad row refuses the whole file. Each stream is a
        // temporary, so its file is closed and complete by the end of the statement.
        std::ofstream("BAD.CSV") << "kind,name,price\nmonitor,SVGA,3.50\nsocket,X,1\n";
        std::ofstream("GOOD.CSV")
            << "kind,name,manufacturer,cost,price,dot_pitch\nmonitor,SVGA 14,NEC,280,349.95,"
               "0.28\nmonitor,VGA 12,NEC,,199,\nmouse,Serial Mouse,Logitech,20.00,49.00,\n";
    }
    script()
        .expectBox("ALERT!", "BAD.CSV, row 3, column kind: \"socket\" is no kind (motherboard, "
                             "monitor, fixed drive, floppy drive, keyboard, case, mouse, "
                             "printer, modem, other).\nNothing was imported.")
        .pressOk();
    window.importFrom("BAD.CSV");
    EXPECT_EQ(window.table()->rowCount(), 0);
    script().expectBox("Catalogue", "3 added, 0 updated, 0 left as they were.").pressOk();
    window.importFrom("GOOD.CSV");
    ASSERT_EQ(window.table()->rowCount(), 3);
    // The details name each field of the kind, filled or not; the file had a column for the dot
    // pitch alone.
    EXPECT_EQ(window.table()->item(0, CatalogueWindow::Details)->text(),
              "resolution=; dot_pitch=0.28; screen_size=; vertical_frequency=");

    // The text is looked for anywhere in the name and in any case: "vga 1" is in both "SVGA 14"
    // and "VGA 12".
    window.setFilter(PartKind::Monitor, "vga 1");
    ASSERT_EQ(window.table()->rowCount(), 2);
    // No kind means all kinds, and the text also counts in the maker: "logi" finds the mouse by
    // "Logitech".
    window.setFilter(std::nullopt, "logi");
    ASSERT_EQ(window.table()->rowCount(), 1);
    EXPECT_EQ(window.table()->item(0, CatalogueWindow::Name)->text(), "Serial Mouse");

    // A price that is no price is refused and shown as kept; a good one is kept.
    script()
        .expectBox("ALERT!", "The entry was not changed: \"49,50\" is not a price (a decimal "
                             "with a point, as 1299.50)")
        .pressOk();
    // Setting the item's text is taken as an edit at once, within this call, so the alert has to
    // be scripted beforehand.
    window.table()->item(0, CatalogueWindow::Price)->setText("49,50");
    script();
    EXPECT_EQ(window.table()->item(0, CatalogueWindow::Price)->text(), "49.00");
    window.table()->item(0, CatalogueWindow::Price)->setText("45.50");
    EXPECT_EQ(window.table()->item(0, CatalogueWindow::Price)->text(), "45.50");
    // The entry behind row 0 of the filtered table, holding the new price in cents.
    EXPECT_EQ(window.shown()[0]->price, 4550);

    // Row 0 is the mouse only because the filter is still on; in the full list a monitor stands
    // there.
    window.table()->selectRow(0);
    script().expectBox(" ", "Remove \"Serial Mouse\" from the catalogue?").pressYes();
    window.removeSelected();
    script();
    EXPECT_EQ(window.table()->rowCount(), 0);
    // The filter hid the monitors, so the empty table above does not tell whether they survived.
    // Clearing it shows that just the mouse was removed.
    window.setFilter(std::nullopt, "");
    EXPECT_EQ(window.table()->rowCount(), 2);
    EXPECT_TRUE(window.changed());
}

TEST_F(CatalogueViewTest, NewEntryFormKeepsAnEntryAndRefusesWhatTheFileCannotHoldKeepingTheText) {
    NewEntryForm form(catalogue(), view.get());
    // Looks the field up anew at each use. A change of kind takes the fields of the old kind away,
    // so a pointer kept across it could not be relied on.
    const auto line = [&](const char* name) { return form.findChild<QLineEdit*>(name); };
    auto* kind = form.findChild<QComboBox*>("kindField");
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(1); // monitor
    ASSERT_NE(line("field_dot_pitch"), nullptr);
    EXPECT_EQ(line("field_clock_speed"), nullptr);
    line("field_dot_pitch")->setText("0.28");
    // What was typed for a kind's field comes back with the kind.
    kind->setCurrentIndex(0);
    EXPECT_EQ(line("field_dot_pitch"), nullptr);
    ASSERT_NE(line("field_clock_speed"), nullptr);
    kind->setCurrentIndex(1);
    EXPECT_EQ(line("field_dot_pitch")->text(), "0.28");
    line("manufacturerField")->setText("NEC");
    form.findChild<QPlainTextEdit*>("noteField")->setPlainText("Two\nlines");

    struct Case {
        const char* field;
        QString typed;
        QString alert;
    };
    // Each in the order the form checks them, with everything else as typed before it.
    const Case refused[] = {
        {"costField", "$280",
         "The entry was not kept: \"$280\" is not a cost (a decimal with "
         "a point, as 950.00)."},
        {"costField", "280",
         "The entry was not kept: \"\" is not a price (a decimal with a "
         "point, as 1299.50)."},
        {"priceField", "349,95",
         "The entry was not kept: \"349,95\" is not a price (a decimal "
         "with a point, as 1299.50)."},
        {"priceField", "349.95", "The entry was not kept: The name is empty."},
        {"nameField", QString::fromUtf8("SVGA 14\u2033"),
         QString::fromUtf8("The entry was not kept: The name: the character \u201C\u2033\u201D "
                           "(U+2033) cannot be kept in a configuration (Windows-1252).")},
        {"nameField", "SVGA 14", "The entry was not kept: Dot pitch: \"fine\" is not a number."},
    };
    // Wrong from the start but complained of last, since the form reaches the kind's own fields
    // after cost, price and name.
    line("field_dot_pitch")->setText("fine");
    // Each case mends what the one before was refused for, so the next complaint comes up: once
    // the cost "280" is accepted, the empty price is the trouble. The cost field therefore appears
    // twice, first wrong and then right.
    for (const Case& c : refused) {
        line(c.field)->setText(c.typed);
        script().expectBox("ALERT!", c.alert).pressOk();
        form.accept();
        script();
        // Rejected is also the result a dialog starts with, so this says that accept did not get
        // as far as closing the form.
        EXPECT_EQ(form.result(), QDialog::Rejected) << c.field;
        EXPECT_EQ(line(c.field)->text(), c.typed);
    }
    line("field_dot_pitch")->setText("0.28");
    // No box is scripted here, because nothing is left to refuse.
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const auto kept = catalogue().entries();
    ASSERT_TRUE(kept.ok());
    ASSERT_EQ(kept->size(), 1U);
    const CatalogueEntry& e = kept->front();
    EXPECT_EQ(e.kind, PartKind::Monitor);
    EXPECT_EQ(e.name, "SVGA 14");
    EXPECT_EQ(e.manufacturer, "NEC");
    // Typed as "280" without decimals and kept in cents.
    EXPECT_EQ(e.cost, 28000);
    EXPECT_EQ(e.price, 34995);
    // Fields left blank are not stored, and the clock speed of the kind shown in between leaves no
    // trace.
    EXPECT_EQ(e.fields, (std::map<std::string, std::string>{{"dot_pitch", "0.28"}}));
    EXPECT_EQ(e.note, "Two\nlines");

    // The same part again is not taken for a change of the one kept.
    NewEntryForm again(catalogue(), view.get());
    again.findChild<QComboBox*>("kindField")->setCurrentIndex(1);
    again.findChild<QLineEdit*>("nameField")->setText("SVGA 14");
    again.findChild<QLineEdit*>("manufacturerField")->setText("NEC");
    // Would be kept as 100 cents, so the last check, which still expects 34995, would notice if
    // the old entry had been overwritten. Kind, name and maker together make it the same part.
    again.findChild<QLineEdit*>("priceField")->setText("1");
    script()
        .expectBox("ALERT!", "The catalogue has a monitor \"SVGA 14\" by \"NEC\" already; "
                             "change it in the list instead.")
        .pressOk();
    again.accept();
    script();
    EXPECT_EQ((*catalogue().entries())[0].price, 34995);
}

TEST_F(CatalogueViewTest, ACustomerIsForgottenButTheirInvoicesStay) {
    ASSERT_TRUE(customers().keep(Customer{0, "Jones", "1 Main St", "", {}}).ok());
    ASSERT_TRUE(customers().keep(Customer{0, "Smith", "2 Side St", "", {}}).ok());
    CustomersWindow window(customers(), view.get());
    ASSERT_EQ(window.table()->rowCount(), 2);
    // The rows are in order of name, which puts Jones first.
    window.table()->selectRow(0);
    // Answered No first: the question alone must not remove anyone.
    script().expectBox(" ", "Remove the customer Jones?").pressNo();
    window.removeSelected();
    script();
    ASSERT_EQ(window.table()->rowCount(), 2);
    script().expectBox(" ", "Remove the customer Jones?").pressYes();
    window.removeSelected();
    script();
    ASSERT_EQ(window.table()->rowCount(), 1);
    EXPECT_EQ(window.table()->item(0, CustomersWindow::Name)->text(), "Smith");
    const auto gone = customers().find("Jones");
    // A customer who is not there is a successful search with no result, not an error.
    ASSERT_TRUE(gone.ok());
    EXPECT_FALSE(gone->has_value());
}

TEST_F(CatalogueViewTest, CustomersWindowListsTheirInvoicesAndKeepsAnEditedAddress) {
    ASSERT_TRUE(customers().keep(Customer{0, "Jones", "1 Main St", "", {}}).ok());
    CustomersWindow window(customers(), view.get());
    ASSERT_EQ(window.table()->rowCount(), 1);
    // Editing the cell is all it takes; there is no separate step to save. The address is then
    // read back through the store, so it must have reached the register and not just the table.
    window.table()->item(0, CustomersWindow::Email)->setText("jones@example.invalid");
    const auto found = customers().find("Jones");
    ASSERT_TRUE(found.ok() && found->has_value());
    EXPECT_EQ((*found)->email, "jones@example.invalid");
    // Keeping one edited column must not blank the others.
    EXPECT_EQ(window.table()->item(0, CustomersWindow::Address)->text(), "1 Main St");
}

TEST_F(CatalogueViewTest, TheInvoiceDialogCompletesAKeptCustomerAndFillsTheAddress) {
    {
        ASSERT_TRUE(customers().keep(Customer{0, "John Smith", "1 Main St\nTown", "", {}}).ok());
        ASSERT_TRUE(customers().keep(Customer{0, "Jane Doe", "2 Side St", "", {}}).ok());
    }
    writeConfiguration("SAVED.CFG", "SMITH");
    loadThroughMenu("SAVED.CFG");
    script()
        .expectDialog("Invoice")
        .inspect([](QWidget* window) {
            auto* name = window->findChild<QLineEdit*>("customerField");
            ASSERT_NE(name->completer(), nullptr);
            name->setFocus();
            name->selectAll();
            // Two letters tell the customers apart: "jo" begins John but not Jane.
            QTest::keyClicks(name, "jo");
            QAbstractItemView* popup = name->completer()->popup();
            ASSERT_TRUE(popup->isVisible());
            ASSERT_EQ(name->completer()->completionCount(), 1);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
            EXPECT_EQ(name->text(), "John Smith");
            // The address keeps its line break on the way from the register into the field.
            EXPECT_EQ(window->findChild<QPlainTextEdit*>("addressField")->toPlainText(),
                      "1 Main St\nTown");
        })
        .pressCancel();
    view->report().toInvoice();
    script();
}

TEST_F(CatalogueViewTest, TheInvoiceDialogCompletesFromTheStartOfAnyWordInAnyCase) {
    {
        // Each address is made from the name, so the address field later proves which customer was
        // taken.
        for (const char* name : {"Mary Anderson", "ANDERSON Computers", "Bob Smith"})
            ASSERT_TRUE(
                customers().keep(Customer{0, name, std::string(name) + " St", "", {}}).ok());
    }
    writeConfiguration("SAVED.CFG", "SMITH");
    loadThroughMenu("SAVED.CFG");
    script()
        .expectDialog("Invoice")
        .inspect([](QWidget* window) {
            auto* name = window->findChild<QLineEdit*>("customerField");
            ASSERT_NE(name->completer(), nullptr);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, "and");
            QAbstractItemView* popup = name->completer()->popup();
            ASSERT_TRUE(popup->isVisible());
            // Offered: the two with a word that starts so, whatever the case.
            const QAbstractItemModel* offered = popup->model();
            ASSERT_EQ(offered->rowCount(), 2);
            // Offered by name, although Mary Anderson was kept first.
            EXPECT_EQ(offered->index(0, 0).data().toString(), "ANDERSON Computers");
            EXPECT_EQ(offered->index(1, 0).data().toString(), "Mary Anderson");
            // Picks the second row, so that a completer which just took its first offer would fail
            // the checks below.
            popup->setCurrentIndex(offered->index(1, 0));
            QTest::keyClick(popup, Qt::Key_Return);
            EXPECT_EQ(name->text(), "Mary Anderson");
            EXPECT_EQ(window->findChild<QPlainTextEdit*>("addressField")->toPlainText(),
                      "Mary Anderson St");
            name->selectAll();
            // "son" ends Anderson but begins no word, so nothing is offered.
            QTest::keyClicks(name, "son");
            EXPECT_FALSE(name->completer()->popup()->isVisible());
            // A kept name typed out in any case brings the address into an empty field only.
            auto* address = window->findChild<QPlainTextEdit*>("addressField");
            address->clear();
            // Differs from "Bob Smith" in case and by a second space, and still has to find him.
            name->setText("bob  SMITH");
            // setText does not emit this signal, which Qt sends when the user leaves the field or
            // presses Enter, so the test emits it.
            emit name->editingFinished();
            EXPECT_EQ(address->toPlainText(), "Bob Smith St");
            address->setPlainText("Typed by hand");
            name->setText("Mary Anderson");
            // Mary Anderson is a kept customer, so her address would replace the typed one if the
            // field were not required to be empty.
            emit name->editingFinished();
            EXPECT_EQ(address->toPlainText(), "Typed by hand");
        })
        .pressCancel();
    view->report().toInvoice();
    script();
}

// Needs no view or register. A hyphen and an apostrophe begin a word as a space does, so "paul"
// and "brien" match. "y A" stands in the name but starts inside a word, while "mary anderson" may
// run on over the space. Typing nothing matches nothing, and "CÔ" shows that accented letters are
// compared in any case too.
TEST(CustomerCompletion, AWordStartsWithWhatIsTypedInAnyCase) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Mary Anderson", "and", true},           {"Mary Anderson", "MAR", true},
        {"Mary Anderson", "son", false},          {"Mary Anderson", "y A", false},
        {"Jean-Paul Côté", "paul", true},         {"Jean-Paul Côté", "CÔ", true},
        {"O'Brien & Sons", "brien", true},        {"O'Brien & Sons", "", false},
        {"Mary Anderson", "mary anderson", true},
    };
    for (const auto& [name, typed, starts] : cases)
        EXPECT_EQ(startsAWord(QString::fromUtf8(name), QString::fromUtf8(typed)), starts)
            << name << " / " << typed;
}

} // namespace
} // namespace zarv::test
