// What a screen reader finds when it walks the main window: the running total, the status
// message, and the quotation while it is shown.

#include "ViewTest.h"

#include "model/OtherParts.h"

#include <QAccessible>

#include <gmock/gmock.h>

namespace zarv::test {
namespace {

using ::testing::HasSubstr;

/// Every text of the accessible tree below `root`: name, description and value, one a line.
std::string readAloud(QAccessibleInterface* root) {
    if (!root)
        return {};
    std::string said;
    for (const QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
        const QString text = root->text(kind);
        if (!text.isEmpty())
            said += text.toStdString() + "\n";
    }
    for (int i = 0; i < root->childCount(); ++i)
        said += readAloud(root->child(i));
    return said;
}

class AccessibilityTest : public ViewTest {
protected:
    std::string mainWindowRead() const {
        return readAloud(QAccessible::queryAccessibleInterface(view.get()));
    }
};

TEST_F(AccessibilityTest, TheRunningTotalAndTheStatusMessageAreRead) {
    auto part = std::make_unique<OtherParts>();
    part->initialize();
    part->setUnitPrice(1234.5);
    record.appendOtherUpgrade(std::move(part));
    view->redrawStatusPanel();
    view->setMessage("\nSome status message.");
    const std::string said = mainWindowRead();
    EXPECT_THAT(said, HasSubstr("Status Window"));
    EXPECT_THAT(said, HasSubstr("  Total Price:  $1234.50"));
    EXPECT_THAT(said, HasSubstr("  Customer:    ********"));
    EXPECT_THAT(said, HasSubstr("Some status message."));
}

TEST_F(AccessibilityTest, TheQuotationOnScreenIsReadWhileItIsShown) {
    fillWithDefaults(record);
    std::string during;
    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    user.expectWaitForEnter()
        .inspect([&](QWidget*) { during = mainWindowRead(); })
        .pressKey(Qt::Key_Escape);
    view->report().toScreen();
    user.finish();
    EXPECT_THAT(during, HasSubstr("Display Window"));
    EXPECT_THAT(during, HasSubstr(record.reportBody()->front()));
    EXPECT_THAT(during, HasSubstr("Hit Enter to continue"));
    // Once the page is gone, so is what is read of it.
    EXPECT_THAT(mainWindowRead(), ::testing::Not(HasSubstr(record.reportBody()->front())));
}

} // namespace
} // namespace zarv::test
