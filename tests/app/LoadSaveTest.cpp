/*
 * Loads and saves configurations through the view and checks the boxes, the message text, the
 * record and the files left behind. Most tests write a file, load it through the menu to get a
 * complete record, then script the user's answers and call the command. Relative file names and
 * the fixture's folder mean the same place. Two rules run through the tests: a load that fails or
 * is cancelled leaves the record as it was, and only a successful save clears the modified flag.
 */
#include "ViewTest.h"

#include "fixtures/Bytes.h"

#include "persist/ConfigFile.h"

#include <QMessageBox>
#include <QTest>

#include <fstream>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kQuitNow = "Do you want to quit now?";
constexpr std::string_view kNotComplete = "Configuration not complete. Please select 'Configure'.";
constexpr std::string_view kLoading =
    "\nLoading selected default configuration, please wait ... ...";

using LoadSaveTest = ViewTest;

// Begins with a space because it is appended straight after the sentence that names the fault.
constexpr std::string_view kUnchanged = " Your current work is unchanged.";

// What the error box holds under "Show Details".
std::string detailsOf(QWidget* box) {
    // Gives a marker text for any other kind of window, so a wrong box shows up as a failed
    // comparison instead of a null pointer.
    const auto* message = qobject_cast<QMessageBox*>(box);
    return message ? message->detailedText().toStdString() : "(no message box)";
}

TEST_F(LoadSaveTest, LoadedConfigurationIsCompleteAndReportsWithoutTheAdequacyQuestion) {
    writeConfiguration("Quote.cfg", "SAVED");
    loadThroughMenu("Quote.cfg");
    EXPECT_EQ(record.customerName(), "SAVED");
    EXPECT_EQ(status().at(2), "  Customer:    SAVED");
    EXPECT_FALSE(record.isModified());
    EXPECT_EQ(view->messageText(), "\nLoaded configuration file:\n   " + fullPath("Quote.cfg") +
                                       "\n" + std::string(ZARVView::kHint));

    // The customer's name is offered as the file name. This is the only window scripted, so an
    // adequacy question would come up unexpected.
    script().expectInput(kFileNamePrompt).hasText("SAVED").pressOk();
    view->report().toFile();
    EXPECT_TRUE(fs::exists("SAVED.REP"));
}

TEST_F(LoadSaveTest, CancelledSelectionChangesNothing) {
    script().expectFileSelection(kLoadPrompt).pressCancel();
    view->configure().loadDefault();
    EXPECT_EQ(view->configurationComplete(), 0);
}

TEST_F(LoadSaveTest, DamagedFileIsShownOnceAndLeavesTheConfigurationAsItWas) {
    // A good configuration is loaded first so that each failed load has something to spoil. All
    // cases share this record, so damage done by one would also show in the next.
    writeConfiguration("GOOD.CFG", "KEPT");
    loadThroughMenu("GOOD.CFG");
    const std::string good = bytesOf("GOOD.CFG");
    // The cut file is exactly this long, so its sentence gives the same number twice: a 1000-byte
    // original is reported as ending early at byte 500 of 500.
    const std::string half = std::to_string(good.size() / 2);
    std::ofstream("HALF.CFG", std::ios::binary) << good.substr(0, good.size() / 2);
    // Opening the stream is enough to create the file with no bytes in it.
    std::ofstream("EMPTY.CFG", std::ios::binary);
    std::ofstream("NOTES.CFG", std::ios::binary) << "Call Mr. Anderson back.\r\n";
    // The monitor's tag turned into no tag at all: byte `tag` + 1 of the file.
    const std::size_t tag = good.find("cMonitor");
    ASSERT_NE(tag, std::string::npos);
    std::string twisted = good;
    // Changes one letter and keeps the length, so the file is damaged but not short. find() counts
    // from 0 and the sentence from 1: a tag at offset 100 is reported as byte 101.
    twisted[tag] = 'X';
    std::ofstream("TWISTED.CFG", std::ios::binary) << twisted;
    // Millions of messages, of which the box shows twenty.
    const auto nested = nestedCollectionsCutShort();
    std::ofstream("NESTED.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(nested.data()),
               static_cast<std::streamsize>(nested.size()));
    const std::uint64_t nestedMessages = 4 * nestedCollectionsCutOff() + 1 + 4 * 6;

    // Two messages on two lines. The eight repeats expected for EMPTY.CFG are therefore 16 of the
    // 20 lines shown, and with the 37 left out that file yields 57 messages.
    const std::string eof = "Premature EOF - getChar\nArchiver expected an object definition\n";
    struct Case {
        // Only the beginning and the end of the details are compared. An empty detailsEnd matches
        // whatever the details end with.
        std::string file, sentence, detailsStart, detailsEnd;
    };
    const Case cases[] = {
        {"HALF.CFG",
         "HALF.CFG is not a complete Quorvane configuration: it ends early (at byte " + half +
             " of " + half + ")." + std::string(kUnchanged),
         "Premature EOF - ", " more."},
        // The four texts' references, then the subtotal and both flags.
        {"EMPTY.CFG",
         "EMPTY.CFG is not a Quorvane configuration: it is empty." + std::string(kUnchanged),
         eof + eof + eof + eof + eof + eof + eof + eof + "Premature EOF - getData\n",
         "Premature EOF - getData\n... and 37 more."},
        {"NOTES.CFG",
         "NOTES.CFG is not a Quorvane configuration at all: its first bytes are wrong." +
             std::string(kUnchanged),
         "Archiver expected an object definition", ""},
        {"TWISTED.CFG",
         "TWISTED.CFG is a damaged Quorvane configuration: its contents do not read cleanly "
         "(first at byte " +
             std::to_string(tag + 1) + " of " + std::to_string(good.size()) + ")." +
             std::string(kUnchanged),
         "Archiver expected an object definition\nArchiver expected an object definition", ""},
        {"NESTED.CFG",
         "NESTED.CFG is not a complete Quorvane configuration: it ends early (at byte 669 of "
         "669)." +
             std::string(kUnchanged),
         eof + eof + eof + eof + eof,
         "\n... and " + std::to_string(nestedMessages - 20) + " more."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto& user = script();
        user.expectFileSelection(kLoadPrompt).choose(QString::fromStdString(c.file));
        user.expectBox("ERROR!", c.sentence)
            .inspect([&](QWidget* box) {
                // The loading text is still up while the error box is open. The hint replaces it
                // once the command is over, as checked below.
                EXPECT_EQ(view->messageText(), kLoading);
                const std::string details = detailsOf(box);
                // rfind with position 0 can match only at the very start, so this is a "starts
                // with" test.
                EXPECT_EQ(details.rfind(c.detailsStart, 0), 0u) << details;
                EXPECT_TRUE(details.ends_with(c.detailsEnd)) << details;
                // Twenty messages end in a newline each, and the closing "... and N more." has
                // none, so 20 newlines is the most a shortened list can hold.
                EXPECT_LE(std::count(details.begin(), details.end(), '\n'), 20) << details;
            })
            .pressOk();
        view->configure().loadDefault();
        EXPECT_EQ(record.customerName(), "KEPT");
        EXPECT_EQ(record.drives().size(), 2u);
        EXPECT_EQ(view->configurationComplete(), 1);
        EXPECT_EQ(view->messageText(), ZARVView::kHint);
    }
}

TEST_F(LoadSaveTest, UnreadableFileIsReportedAndTheFreshConfigurationStaysIncomplete) {
    // Reading this file fails even for root, unlike a file without read permission.
    fs::create_symlink("/proc/self/mem", "BROKEN.CFG");
    // The selection answers the whole path, which the reason names.
    const auto read = readConfigFile(folder / "BROKEN.CFG");
    ASSERT_FALSE(read.ok());
    // The system's own wording is taken from a direct read, so the test does not depend on how the
    // platform phrases the error.
    const std::string reason = read.reason().unreadable;
    ASSERT_FALSE(reason.empty());
    auto& user = script();
    user.expectFileSelection(kLoadPrompt).choose("BROKEN.CFG");
    user.expectBox("ERROR!",
                   "BROKEN.CFG could not be read: " + reason + "." + std::string(kUnchanged))
        .inspect([&](QWidget* box) {
            EXPECT_EQ(detailsOf(box),
                      "Cannot read " + (folder / "BROKEN.CFG").string() + ": " + reason);
        })
        .pressOk();
    view->configure().loadDefault();
    // Unlike in the test above, nothing was loaded before, so the record must still be the fresh
    // one, with its placeholder name.
    EXPECT_EQ(view->configurationComplete(), 0);
    EXPECT_EQ(record.customerName(), "********");
}

TEST_F(LoadSaveTest, SaveQuoteIsRefusedOnAnIncompleteConfigurationAndCanBeCancelled) {
    // No file name is asked for here: an incomplete configuration is refused before that step.
    script().expectBox("ALERT!", kNotComplete).pressOk();
    EXPECT_EQ(view->files().saveQuote(), Outcome::Cancelled);

    writeConfiguration("FULL.CFG");
    loadThroughMenu("FULL.CFG");
    // Removes the only file, so the folder is empty at the end unless the cancelled save left
    // something behind.
    fs::remove("FULL.CFG");
    script().expectInput(kFileNamePrompt).pressCancel();
    EXPECT_EQ(view->files().saveQuote(), Outcome::Cancelled);
    EXPECT_TRUE(fs::is_empty(folder));
}

// Load Default replaces the configuration in hand: unsaved work is offered for saving first,
// from the menu and from Ctrl+O alike.
TEST_F(LoadSaveTest, LoadDefaultAsksBeforeItReplacesUnsavedWork) {
    // Cancel keeps the work and loads nothing, No drops the work and loads, Yes saves the work and
    // then loads.
    struct Case {
        const char* answer;
        bool loads;
        bool saves;
    };
    writeConfiguration("OTHER.CFG", "OTHER");
    for (const Case c :
         {Case{"Cancel", false, false}, Case{"No", true, false}, Case{"Yes", true, true}}) {
        SCOPED_TRACE(c.answer);
        writeConfiguration("FULL.CFG", "SMITH");
        record.setModified(0); // what the case before left in hand counts as saved
        loadThroughMenu("FULL.CFG");
        // This change makes the work unsaved, and the date also serves as the mark that tells
        // below whether the work was kept, dropped or written to disk.
        record.setDate("01/02/91");
        // Clears away what an earlier case may have saved, so that the look into SMITH.CFG below
        // speaks for this case alone.
        fs::remove("SMITH.CFG");
        auto& user = script();
        // The file is chosen first and the question about unsaved work comes after it.
        user.expectFileSelection(kLoadPrompt).choose("OTHER.CFG");
        user.expectBox(" ", "Do you want to save your work?").press(c.answer);
        if (c.saves)
            // Saving on the way to a load asks nothing about quitting.
            user.expectInput(kFileNamePrompt).hasText("SMITH").pressOk();
        // The boxes before may have left the window inactive.
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        QTest::keySequence(view->displayWindow(), QKeySequence(Qt::CTRL | Qt::Key_O));
        script();
        EXPECT_EQ(record.customerName(), c.loads ? "OTHER" : "SMITH");
        // The date must still be there exactly when nothing was loaded: true for Cancel, false for
        // No and Yes.
        EXPECT_EQ(record.date() == "01/02/91", !c.loads);
        EXPECT_EQ(bytesOf("SMITH.CFG").find("01/02/91") != std::string::npos, c.saves);
        EXPECT_FALSE(view->quitPosted());
    }
    // Saved work is replaced without a question.
    script().expectFileSelection(kLoadPrompt).choose("FULL.CFG");
    // The last case ended with OTHER freshly loaded and unchanged, so only the file selection is
    // scripted.
    menuItem(*view->menuBar(), "Configure", "Load Default")->trigger();
    script();
    EXPECT_EQ(record.customerName(), "SMITH");
}

TEST_F(LoadSaveTest, SavedQuoteLoadsBackAndTheWorkCountsAsSaved) {
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    record.setDate("01/02/91");
    ASSERT_TRUE(record.isModified());

    auto& user = script();
    // The name is typed in lower case without an extension, and the file comes out as JONES.CFG.
    user.expectInput(kFileNamePrompt).hasText("SMITH").typeOver("jones").pressOk();
    user.expectBox(" ", kQuitNow)
        .inspect([this](QWidget*) {
            // The quit question appears while the saving text is still displayed. The "Saved" text
            // takes its place only after the answer.
            EXPECT_EQ(view->messageText(), "Saving current configuration and price to file:\n\t" +
                                               fullPath("JONES.CFG") +
                                               ".\n\nThis operation may take a few minutes.  "
                                               "Please wait ...");
        })
        .pressNo();
    EXPECT_EQ(view->files().saveQuote(), Outcome::Accepted);
    EXPECT_FALSE(record.isModified());
    EXPECT_FALSE(view->quitPosted());
    // No to quitting leaves the record active, where Yes in the last test does not.
    EXPECT_TRUE(record.isActive());
    EXPECT_EQ(view->messageText(), "\nSaved configuration file:\n   " + fullPath("JONES.CFG") +
                                       "\n" + std::string(ZARVView::kHint));

    const auto back = readConfigFile("JONES.CFG");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ((*back)->date(), "01/02/91");
    // Comparing the whole report body covers much more of the configuration than the date alone.
    EXPECT_EQ((*back)->reportBody().value(), record.reportBody().value());
}

TEST_F(LoadSaveTest, FailedSaveIsReportedAndDoesNotOfferToQuit) {
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    record.setDate("01/02/91");
    // A directory with the target's name makes the write fail whatever rights the user running the
    // test has.
    fs::create_directory("SMITH.CFG");
    // Saves directly to the same path first to learn the exact reason, which the box must then
    // repeat.
    const std::string reason =
        saveToFile(record, view->places().workingFolder() / "SMITH.CFG").reason().text;
    ASSERT_FALSE(reason.empty());

    auto& user = script();
    user.expectInput(kFileNamePrompt).pressOk();
    // The box also offers another folder. Declining it ends the command as cancelled, with the
    // work still marked as modified.
    user.expectBox(" ", "The configuration was not saved to SMITH.CFG.\n" + reason +
                            std::string(kAnotherFolder))
        .pressNo();
    EXPECT_EQ(view->files().saveQuote(), Outcome::Cancelled);
    EXPECT_TRUE(record.isModified());
    EXPECT_EQ(view->messageText(), "\nThe configuration was not saved.");
    // The failed save must not have replaced the directory that stood in its way.
    EXPECT_TRUE(fs::is_directory("SMITH.CFG"));
}

TEST_F(LoadSaveTest, YesToQuitNowEndsTheProgramWithoutAskingAgain) {
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    auto& user = script();
    user.expectInput(kFileNamePrompt).pressOk();
    // The last box scripted: the work has just been saved, so a further question on the way out
    // would be unexpected.
    user.expectBox(" ", kQuitNow).pressYes();
    EXPECT_EQ(view->files().saveQuote(), Outcome::Accepted);
    // The quit is only posted, so the test can go on to look at the record and the saved file.
    EXPECT_TRUE(view->quitPosted());
    EXPECT_FALSE(record.isActive());
    EXPECT_TRUE(fs::exists("SMITH.CFG"));
}

} // namespace
} // namespace zarv::test
