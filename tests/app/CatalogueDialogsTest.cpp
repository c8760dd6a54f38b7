// The catalogue in the component dialogs: the name completes from the entries of the part's
// kind and fills the other fields; "Keep in catalogue" keeps what the dealer changed.

#include "ViewTest.h"
#include "support/OwnUserFolders.h"

#include "app/RegisterPlace.h"
#include "persist/Catalogue.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace zarv::test {
namespace {

class CatalogueDialogsTest : public ViewTest {
protected:
    // The base class goes first because `folder` comes from it. No register is made here: a test
    // that wants one creates it, and the test without one relies on that.
    void SetUp() override {
        ViewTest::SetUp();
        userFolders_.emplace(folder);
    }
    // The view is torn down while the test's own user folders still apply, and only then are they
    // given up.
    void TearDown() override {
        ViewTest::TearDown();
        userFolders_.reset();
    }

    std::optional<OwnUserFolders> userFolders_;

    // Prices and costs are in cents, so 4900 is what the dialog shows as 49.00. The cost is the
    // same for each mouse, and the two fields are the ones the dialog shows as its first and
    // second attribute.
    static CatalogueEntry mouse(std::string name, std::string maker, Cents price) {
        CatalogueEntry e;
        e.kind = PartKind::Mouse;
        e.name = std::move(name);
        e.manufacturer = std::move(maker);
        e.price = price;
        e.cost = 2000;
        e.fields = {{"resolution", "300 dpi"}, {"speed", "Fixed"}};
        return e;
    }
};

TEST_F(CatalogueDialogsTest, ChoosingAnEntryFillsTheFieldsAndKeepingItUpdatesTheCatalogue) {
    ASSERT_TRUE(InvoiceService::create(*defaultRegisterPath(), 1, *defaultMemoryPath()).ok());
    {
        // The block closes this store before the view reads the register again.
        auto store = openCatalogue(*defaultRegisterPath());
        ASSERT_TRUE(store.ok()) << store.reason();
        CatalogueEntry monitor;
        monitor.kind = PartKind::Monitor;
        // Shares its first letters with the serial mouse, so a completer that ignored the kind
        // would offer two entries for "SER" instead of one.
        monitor.name = "Serial Monitor";
        ASSERT_TRUE((*store)
                        ->import(std::vector{mouse("Serial Mouse", "Logitech", 4900),
                                             mouse("Bus Mouse", "Microsoft", 5900), monitor})
                        .ok());
    }
    // The entries were imported past the view, which has to read them before the dialog can offer
    // them.
    view->reloadCatalogue();
    QAction* item = menuItem(*view->menuBar(), "UpgradeOption", "Mouse");
    ASSERT_NE(item, nullptr);
    script()
        .expectDialog("Mouse Dialog")
        .inspect([](QWidget* window) {
            auto* name = window->findChild<QLineEdit*>("nameField");
            ASSERT_NE(name, nullptr);
            ASSERT_NE(name->completer(), nullptr);
            name->setFocus();
            // The new part's name is selected so that the typed letters replace it. They are upper
            // case where the entry has "Serial", which also proves that case does not count.
            name->selectAll();
            QTest::keyClicks(name, "SER");
            QAbstractItemView* popup = name->completer()->popup();
            ASSERT_TRUE(popup->isVisible());
            // Only the mouse of that name, not the monitor.
            ASSERT_EQ(name->completer()->completionCount(), 1);
            // Down moves to the only completion and Return takes it. Both keys go to the popup,
            // not to the dialog behind it.
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
            EXPECT_EQ(name->text(), "Serial Mouse");
            EXPECT_EQ(window->findChild<QLineEdit*>("manufacturerField")->text(), "Logitech");
            EXPECT_EQ(window->findChild<QLineEdit*>("priceField")->text(), "49.00");
            EXPECT_EQ(window->findChild<QLineEdit*>("attributeValue1")->text(), "300 dpi");
            EXPECT_EQ(window->findChild<QLineEdit*>("attributeValue2")->text(), "Fixed");
        })
        .isChecked("Keep in catalogue", false)
        .click("Keep in catalogue")
        .field("priceField")
        .typeOver("45.50")
        .pressOk();
    item->trigger();
    script();
    ASSERT_NE(record.mouse(), nullptr);
    EXPECT_EQ(record.mouse()->name(), "Serial Mouse");
    EXPECT_EQ(record.mouse()->unitPrice(), 45.5);

    auto store = openCatalogue(*defaultRegisterPath());
    ASSERT_TRUE(store.ok());
    const auto mice = (*store)->entries(PartKind::Mouse);
    ASSERT_TRUE(mice.ok());
    ASSERT_EQ(mice->size(), 2u);
    // Entries come back by name, not in import order: "Bus Mouse" was imported second and is first
    // here.
    const CatalogueEntry& serial = (*mice)[1];
    EXPECT_EQ(serial.name, "Serial Mouse");
    EXPECT_EQ(serial.price, 4550);
    EXPECT_EQ(serial.cost, 2000) << "the shop's cost stays";
    // Still two mice and the monitor, so the view's own list took the new price into the old entry
    // and gained no second one.
    ASSERT_EQ(view->catalogue().size(), 3u);

    // The box is remembered; a part that is as its entry is not written again.
    script().expectDialog("Mouse Dialog").isChecked("Keep in catalogue").pressOk();
    item->trigger();
    script();
    const auto again = (*store)->entries(PartKind::Mouse);
    ASSERT_TRUE(again.ok());
    // `serial` still refers to the list read before the second OK, so this compares the entry's
    // change mark from before with the one after.
    EXPECT_EQ((*again)[1].changed, serial.changed);
}

TEST_F(CatalogueDialogsTest, WithoutARegisterTheDialogsAreAsBefore) {
    QAction* item = menuItem(*view->menuBar(), "UpgradeOption", "Mouse");
    ASSERT_NE(item, nullptr);
    script()
        .expectDialog("Mouse Dialog")
        .inspect([](QWidget* window) {
            // No completer and no "Keep in catalogue" box: findChild gives null for a widget that
            // was never made.
            EXPECT_EQ(window->findChild<QLineEdit*>("nameField")->completer(), nullptr);
            EXPECT_EQ(window->findChild<QWidget*>("keepInCatalogue"), nullptr);
        })
        .pressCancel();
    item->trigger();
    script();
    // Opening the dialog must not create a register as a side effect.
    EXPECT_FALSE(std::filesystem::exists(*defaultRegisterPath()));
}

} // namespace
} // namespace zarv::test
