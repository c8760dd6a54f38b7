/*
 * Tests the boxes that ask or tell the user something, the busy period around long work, and the
 * file selection. The box calls block until the window is answered, so each test first scripts a
 * UserPlayer, then calls the function, compares its return value and ends with finish().
 * Cancelling a text input or file selection is told apart from an empty answer by std::nullopt.
 * The busy tests check state shared by the whole application, namely the override cursor and the
 * mouse grab, which must be given back at the end.
 */
#include "platform/Boxes.h"
#include "platform/Busy.h"

#include "support/QtPrint.h"
#include "support/UserPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zarv {
namespace {

using test::UserPlayer;

class BoxesTest : public ::testing::Test {
protected:
    QWidget owner;
};

TEST_F(BoxesTest, AlertHasItsCaptionIconAndOneButton) {
    UserPlayer user;
    user.expectBox("ALERT!", "Select either floppy or fixed drive.")
        .inspect([&](QWidget* window) {
            // The cast gives access to the icon and buttons, and yields null if the alert is not a
            // QMessageBox, which is checked before use.
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->parentWidget(), &owner);
        })
        .pressOk();
    showAlert(&owner, "Select either floppy or fixed drive.");
    user.finish();
}

TEST_F(BoxesTest, NoteHasTheCallersCaption) {
    UserPlayer user;
    user.expectBox("Wait", "Ready to proceed?").pressOk();
    showNote(&owner, "Wait", "Ready to proceed?");
    user.finish();
}

TEST_F(BoxesTest, YesNoAnswers) {
    // One round for each button, with a new player, so that the answers true and false are both
    // seen.
    for (const bool yes : {true, false}) {
        UserPlayer user;
        user.expectBox(" ", "Configuration may not be adequate, do you still want to proceed?")
            .press(yes ? "Yes" : "No");
        EXPECT_EQ(
            askYesNo(&owner, "Configuration may not be adequate, do you still want to proceed?"),
            yes);
        user.finish();
    }
}

TEST_F(BoxesTest, YesNoCancelAnswersAndClosingCountsAsCancel) {
    struct Case {
        const char* name;
        std::function<void(UserPlayer::Step&)> how;
        Answer answer;
    };
    // Closing the window and pressing Escape press no button, yet both must come back as Cancel,
    // so leaving the box cannot be taken for Yes or No.
    const Case cases[] = {
        {"Yes", [](UserPlayer::Step& s) { s.pressYes(); }, Answer::Yes},
        {"No", [](UserPlayer::Step& s) { s.pressNo(); }, Answer::No},
        {"Cancel", [](UserPlayer::Step& s) { s.pressCancel(); }, Answer::Cancel},
        {"Close", [](UserPlayer::Step& s) { s.close(); }, Answer::Cancel},
        {"Escape", [](UserPlayer::Step& s) { s.pressKey(Qt::Key_Escape); }, Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserPlayer user;
        c.how(user.expectBox(" ", "Do you want to quit now?"));
        EXPECT_EQ(askYesNoCancel(&owner, "Do you want to quit now?"), c.answer);
        user.finish();
    }
}

TEST_F(BoxesTest, TextInputOffersItsDefaultSelectedAndAnswersTheTypedText) {
    UserPlayer user;
    // Because the offered text is selected, typing replaces the asterisks instead of adding to
    // them. The last typed character is the single byte E9, and the answer must hold that same
    // byte, not a two-byte UTF-8 form.
    user.expectInput("Enter a file name (max 8 characters).")
        .hasText("********")
        .hasAllSelected()
        .inspect([](QWidget* box) {
            // The prompt names the field for assistive tools.
            EXPECT_EQ(box->findChild<QLabel*>("prompt")->buddy(),
                      box->findChild<QLineEdit*>("inputField"));
        })
        .type("smith \xE9")
        .pressOk();
    EXPECT_EQ(askText(&owner, {"Enter a file name (max 8 characters).", "File name"}, "********"),
              "smith \xE9");
    user.finish();
}

TEST_F(BoxesTest, TextInputAnswersEmptyForOkAndNothingForCancel) {
    UserPlayer user;
    // The three steps answer the three calls below in order. OK on an empty field gives an empty
    // string, while Cancel and closing give nothing, even though text was typed in both.
    user.expectInput("Enter current date (Format: DD/MM/YY).").pressOk();
    user.expectInput("Enter current date (Format: DD/MM/YY).").type("2 Jan 91").pressCancel();
    user.expectInput("Enter current date (Format: DD/MM/YY).").type("x").close();
    EXPECT_EQ(askText(&owner, {"Enter current date (Format: DD/MM/YY).", "Date"}), std::string());
    EXPECT_EQ(askText(&owner, {"Enter current date (Format: DD/MM/YY).", "Date"}), std::nullopt);
    EXPECT_EQ(askText(&owner, {"Enter current date (Format: DD/MM/YY).", "Date"}), std::nullopt);
    user.finish();
}

TEST_F(BoxesTest, TextInputTakesAtMost254Characters) {
    // 300 characters are typed but the field keeps the first 254, and OK returns just those.
    UserPlayer user;
    user.expectInput("Enter company name (max 25 characters).")
        .type(std::string(300, 'A'))
        .hasText(std::string(254, 'A'))
        .pressOk();
    EXPECT_EQ(askText(&owner, {"Enter company name (max 25 characters).", "Company name"}),
              std::string(254, 'A'));
    user.finish();
}

TEST_F(BoxesTest, TextInputGivesALongerOfferedTextBackWhole) {
    // The limit of 254 is for typing. A text offered by the caller, here 300 characters, must come
    // back uncut when the user simply presses OK, or a loaded value would be shortened without an
    // edit.
    const std::string loaded(300, 'B');
    UserPlayer user;
    user.expectInput("Enter the type for the MotherBoard:").hasText(loaded).pressOk();
    EXPECT_EQ(askText(&owner, {"Enter the type for the MotherBoard:", "Type"}, loaded), loaded);
    user.finish();
}

TEST_F(BoxesTest, TextInputCanBePlacedOverADialog) {
    // The box must open with exactly this geometry. The answer is ignored, since the player checks
    // the placement while the box is open.
    const QRect placement(200, 150, 420, 210);
    UserPlayer user;
    user.expectInput("Enter the type for the MotherBoard:").hasGeometry(placement).pressCancel();
    (void)askText(&owner, {"Enter the type for the MotherBoard:", "Type"}, "80386-25 CPU",
                  placement);
    user.finish();
}

TEST_F(BoxesTest, BoxesOpenedInABusyPeriodCanBeAnswered) {
    // The owner has to be visible, as Qt lets only visible widgets grab the mouse.
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    UserPlayer user;
    // While the box is open the busy period is suspended: arrow cursor, no mouse grabber and
    // active() false. With the grab still held by the owner, the clicks would not reach the box.
    user.expectBox("ALERT!", "x")
        .inspect([](QWidget*) {
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
            EXPECT_FALSE(BusyPeriod::active());
        })
        .pressOk();
    {
        const BusyPeriod busy(&owner);
        EXPECT_EQ(QWidget::mouseGrabber(), &owner);
        showAlert(&owner, "x");
        // Once the box is answered, the wait cursor and the owner's grab must be back, because the
        // period is still running until the end of this block.
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(QWidget::mouseGrabber(), &owner);
    }
    user.finish();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(BusyPeriod, NestedPeriodsKeepTheGrabUntilTheOutermostEnds) {
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    {
        const BusyPeriod outer(&owner);
        {
            // The inner period ends with its block and must not release anything. Cursor and grab
            // belong to the outermost one, which the checks after this block confirm.
            const BusyPeriod inner(&owner);
            EXPECT_TRUE(BusyPeriod::active());
        }
        EXPECT_TRUE(BusyPeriod::active());
        EXPECT_EQ(QWidget::mouseGrabber(), &owner);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_FALSE(BusyPeriod::active());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class FileSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Three names end in .cfg in different letter cases and should be listed. The other two
        // should not: one has another extension, and "CFG" has no dot before it.
        for (const char* name : {"QUOTE.CFG", "smith.cfg", "Mixed.Cfg", "notes.txt", "CFG"}) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The current directory belongs to the whole process, so it is remembered here and put
        // back in TearDown(). The tests give chooseFile() no folder, which is why the fixture
        // moves into its own.
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previous); }

    QTemporaryDir folder;
    QString previous;
    QWidget owner;
};

// Returns the names a user could pick in the open selection window, sorted. Without a file system
// model the list is empty, and the comparison in the test then fails.
QStringList listed(QWidget* window) {
    auto* model = window->findChild<QFileSystemModel*>();
    QStringList names;
    if (!model)
        return names;
    const QModelIndex root = model->index(QDir::currentPath());
    // The listing is filled in the background.
    (void)QTest::qWaitFor([&] { return model->rowCount(root) >= 3; }, 3000);
    // The wait above ends as soon as three rows are there, the number of matching files. This
    // pause gives a row that should not be listed time to appear.
    QTest::qWait(50);
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // A name the filter rejects may stay in the model, shown disabled.
        if (index.flags().testFlag(Qt::ItemIsEnabled))
            names << index.data().toString();
    }
    // The model's order is not relied on. Sorting compares character codes, so capitals come
    // before small letters: Mixed.Cfg, QUOTE.CFG, smith.cfg.
    names.sort();
    return names;
}

TEST_F(FileSelectionTest, ListsConfigurationFilesInAnyLetterCase) {
    UserPlayer user;
    QStringList names;
    // The names are read while the window is open, because its model is gone once chooseFile() has
    // returned. The choice is then made by name, and the file name of the returned path is
    // compared.
    user.expectFileSelection("Please select a default configuration you wish to start with.")
        .inspect([&](QWidget* window) { names = listed(window); })
        .choose("smith.cfg");
    const auto chosen = chooseFile(
        &owner, "Please select a default configuration you wish to start with.", "*.CFG");
    user.finish();
    EXPECT_EQ(names, (QStringList{"Mixed.Cfg", "QUOTE.CFG", "smith.cfg"}));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->filename().string(), "smith.cfg");
}

TEST_F(FileSelectionTest, CancelChoosesNothing) {
    UserPlayer user;
    user.expectFileSelection("Pick").pressCancel();
    EXPECT_EQ(chooseFile(&owner, "Pick", "*.CFG"), std::nullopt);
    user.finish();
}

} // namespace
} // namespace zarv
