/*
 * Tests taking a pasted part list into the record. Each test puts text into the dialog's list
 * field while it is open, presses OK and then checks the record; the second is also asked about
 * unsaved work. Both use the general view fixture unchanged.
 */
#include "ViewTest.h"

#include "platform/TextArea.h"

namespace zarv::test {
namespace {

using PasteListTest = ViewTest;

TEST_F(PasteListTest, TheListTakesThePlaceOfThePartsAndKeepsTheHeading) {
    fillWithDefaults(record);
    record.setCustomerName("JONES");
    // Marks the record as saved, so no question about unsaved work follows the dialog.
    record.setModified(0);
    script()
        .expectDialog("Paste Part List")
        .inspect([](QWidget* window) {
            window->findChild<TextArea*>("listField")
                ->setText("Type|Item|Price\n:--|:--|:--\nMonitor|Dell S2721DGF|$279.99\n"
                          "Storage|Samsung 990 Pro 2 TB|$169.00\nCooler|Noctua NH-D15|$109.95\n");
        })
        .pressOk();
    view->configure().pastePartList();
    EXPECT_EQ(record.customerName(), "JONES");
    EXPECT_EQ(record.motherBoard(), nullptr);
    ASSERT_NE(record.monitor(), nullptr);
    EXPECT_EQ(record.monitor()->name(), "Dell S2721DGF");
    ASSERT_EQ(record.drives().size(), 1u);
    ASSERT_EQ(record.otherUpgrades().size(), 1u);
    // A type without a place of its own becomes another part, with the type put before its name.
    EXPECT_EQ(record.otherUpgrades()[0]->name(), "Cooler: Noctua NH-D15");
    // 279.99 + 169.00 + 109.95 = 558.94, held in cents.
    EXPECT_EQ(record.subtotalCents().value(), 55894);
    EXPECT_EQ(status().back().find("558.94") != std::string::npos, true) << status().back();
    EXPECT_EQ(view->messageText(),
              "\nPart list: 3 parts taken.\nStart Configuration goes through the parts.");
    EXPECT_FALSE(view->configurationComplete());
}

TEST_F(PasteListTest, UnsavedWorkIsOfferedFirstAndCancelKeepsIt) {
    // Left unsaved here, so the question does come; Cancel must drop the pasted list.
    fillWithDefaults(record);
    const Cents before = record.subtotalCents().value();
    auto& user = script();
    user.expectDialog("Paste Part List")
        .inspect([](QWidget* window) {
            window->findChild<TextArea*>("listField")->setText("Mouse: M ($5.00)\n");
        })
        .pressOk();
    user.expectBox(" ", "Do you want to save your work?").pressCancel();
    view->configure().pastePartList();
    EXPECT_EQ(record.subtotalCents().value(), before);
    ASSERT_NE(record.motherBoard(), nullptr);
}

} // namespace
} // namespace zarv::test
