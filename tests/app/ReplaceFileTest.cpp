// Names are cut to eight characters, so ANDERSON and ANDERSONS share one file: no file is
// replaced without asking unless it is the configuration's own.

#include "ViewTest.h"

#include "persist/ConfigFile.h"
#include "platform/PrintJobs.h"

#include <fstream>
#include <functional>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

// Text that no command here would write, so comparing bytes tells whether the file was replaced.
constexpr std::string_view kForeign = "another customer's file";

// One row for each command that writes a file under a name the user confirms. The rows differ in
// the boxes around the file name and in the closing message; write() plays them all through the
// same steps.
struct Target {
    const char* name;
    const char* file; ///< the file ANDERSONS is saved to
    // The end of the message shown after No, as in "ANDERSON.REP was left as it was; the report
    // was not written."
    const char* notWritten;
    std::function<void(ZARVView&)> command;
    std::function<void(UserPlayer&)> before; ///< what is asked before the file name
    std::function<void(UserPlayer&)> after;  ///< what is asked after the file is written
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

// Stands for a step in which nothing is asked. The std::function members are called
// unconditionally, so they must not be left empty.
const auto nothing = [](UserPlayer&) {};

std::vector<Target> targets() {
    return {
        {"SaveQuote", "ANDERSON.CFG", "the configuration was not saved.",
         [](ZARVView& view) { (void)view.files().saveQuote(); }, nothing,
         [](UserPlayer& user) { user.expectBox(" ", "Do you want to quit now?").pressNo(); }},
        {"ReportFile", "ANDERSON.REP", "the report was not written.",
         command<&ZARVView::report, &ReportCommands::toFile>, nothing, nothing},
        {"PdfInsteadOfPrinter", "ANDERSON.PDF", "the printout was not saved.",
         command<&ZARVView::report, &ReportCommands::toPrinter>,
         [](UserPlayer& user) {
             user.expectBox(" ", "No default printer is set up. Save the printout as a PDF file "
                                 "instead?")
                 .pressYes();
         },
         nothing},
    };
}

// Each row starts from a loaded FULL.CFG whose customer has nine letters, ANDERSONS. The file name
// offered is cut to ANDERSON, so the target is never the file that was loaded.
class ReplaceFileTest : public ViewTest, public ::testing::WithParamInterface<Target> {
protected:
    // The base SetUp() runs first because the steps after it use the view and the folder.
    void SetUp() override {
        ViewTest::SetUp();
        // The PDF question comes only when there is no default printer; with one, the command
        // would really print. The row is recognised by its name, so renaming it in targets() means
        // changing this text too.
        if (std::string_view(GetParam().name) == "PdfInsteadOfPrinter" &&
            !defaultPrinterName().isEmpty())
            GTEST_SKIP() << "a default printer is set up here; nothing is printed by tests";
        writeConfiguration("FULL.CFG", "ANDERSONS");
        loadThroughMenu("FULL.CFG");
    }
    /// Runs the command, answering the replace question with `answer` when it comes.
    void write(std::optional<bool> answer) {
        const Target& t = GetParam();
        // The answers are queued in the order the boxes open: the row's own questions, the file
        // name, the replace question, then what follows the writing.
        auto& user = script();
        t.before(user);
        user.expectInput(kFileNamePrompt).hasText("ANDERSON").pressOk();
        if (answer) {
            user.expectBox(" ", std::string(t.file) + " already exists. Do you want to replace it?")
                .press(*answer ? "Yes" : "No");
        }
        // Both no value and Yes end with a written file, so the closing questions follow; only No
        // leaves them out.
        if (answer.value_or(true))
            t.after(user);
        t.command(*view);
        script();
    }
};

TEST_P(ReplaceFileTest, AnotherFileIsReplacedOnlyWhenTheUserSaysSo) {
    const Target& t = GetParam();
    // The stream is a temporary, so the file is closed and complete before the command runs. The
    // relative name must land in the test folder, where the files are counted below.
    std::ofstream(t.file, std::ios::binary) << kForeign;
    // Makes the record modified, so that the check after No can show that the work still counts as
    // unsaved.
    record.setDate("01/02/91");

    write(false);
    EXPECT_EQ(bytesOf(t.file), kForeign);
    EXPECT_EQ(view->messageText(),
              "\n" + std::string(t.file) + " was left as it was; " + t.notWritten);
    EXPECT_TRUE(record.isModified()) << "the work is still unsaved";
    // The two are FULL.CFG and the target; a temporary file left behind would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "nothing else was written";

    write(true);
    EXPECT_NE(bytesOf(t.file), kForeign);
    EXPECT_FALSE(bytesOf(t.file).empty());

    // Now it is the configuration's own file, written again without a question.
    record.setCustomerName("ANDERSONS");
    write(std::nullopt);

    // Another configuration in hand, the work before let go: the file is someone else's again.
    auto& other = script();
    other.expectFileSelection(kLoadPrompt).choose("FULL.CFG");
    // Whether the save question comes depends on the row: saving the quote cleared the modified
    // state, while a report or PDF leaves the new date unsaved.
    if (record.isModified())
        other.expectBox(" ", "Do you want to save your work?").pressNo();
    view->configure().loadDefault();
    write(true);
}

TEST_P(ReplaceFileTest, ANewFileIsWrittenWithoutAQuestion) {
    // Only FULL.CFG was written by SetUp(), so the target does not exist yet.
    write(std::nullopt);
    EXPECT_TRUE(fs::exists(GetParam().file));
}

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Targets, ReplaceFileTest, ::testing::ValuesIn(targets()),
                         [](const auto& info) { return std::string(info.param.name); });

using OwnFileTest = ViewTest;

TEST_F(OwnFileTest, TheLoadedFileIsSavedAgainWithoutAQuestionUntilAnotherIsSavedTo) {
    writeConfiguration("SMITH.CFG", "SMITH");
    loadThroughMenu("SMITH.CFG");
    record.setDate("01/02/91");
    auto& user = script();
    user.expectInput(kFileNamePrompt).hasText("SMITH").pressOk();
    user.expectBox(" ", "Do you want to quit now?").pressNo();
    EXPECT_EQ(view->files().saveQuote(), Outcome::Accepted);
    EXPECT_NE(bytesOf("SMITH.CFG").find("01/02/91"), std::string::npos);

    // Saved as JONES, the configuration's own file is JONES.CFG; SMITH.CFG is asked about.
    auto& jones = script();
    // The name is typed in lower case and the file is written as JONES.CFG.
    jones.expectInput(kFileNamePrompt).typeOver("jones").pressOk();
    jones.expectBox(" ", "Do you want to quit now?").pressNo();
    (void)view->files().saveQuote();
    auto& smith = script();
    // Nothing is typed: the customer is still SMITH, so the name offered leads back to SMITH.CFG
    // although the last save went to JONES.CFG.
    smith.expectInput(kFileNamePrompt).pressOk();
    smith.expectBox(" ", "SMITH.CFG already exists. Do you want to replace it?").pressNo();
    // Declining the replacement gives Cancelled, and the question about quitting does not come.
    EXPECT_EQ(view->files().saveQuote(), Outcome::Cancelled);
}

TEST_F(OwnFileTest, AfterAResetTheReportWrittenBeforeIsAnotherConfigurationsFile) {
    script().expectInput("Enter customer name (max 8 characters).").type("smith").pressOk();
    view->setup().askCustomerName();
    auto& first = script();
    first.expectBox(" ", kAdequacy).pressYes();
    first.expectInput(kFileNamePrompt).pressOk();
    view->report().toFile();
    // The second report goes to SMITH.REP without a question, because the first one made it this
    // configuration's file.
    auto& again = script();
    again.expectBox(" ", kAdequacy).pressYes();
    again.expectInput(kFileNamePrompt).pressOk();
    view->report().toFile();

    // Writing reports does not save the configuration, so the typed name is still unsaved and the
    // reset asks first.
    script().expectBox(" ", "Do you want to save your work?").pressNo();
    view->setup().resetSystem();
    auto& reset = script();
    reset.expectBox(" ", kAdequacy).pressYes();
    // The same name is typed again so that the report meets the file from before the reset; the
    // question shows that the reset let go of it.
    reset.expectInput(kFileNamePrompt).typeOver("smith").pressOk();
    reset.expectBox(" ", "SMITH.REP already exists. Do you want to replace it?").pressNo();
    view->report().toFile();
}

TEST_F(OwnFileTest, QuitGoesOnWhenTheSaveWouldReplaceAnotherFileAndTheUserKeepsIt) {
    writeConfiguration("FULL.CFG", "SMITH");
    // The customer of FULL.CFG leads to the name SMITH.CFG, which already holds another customer's
    // configuration.
    writeConfiguration("SMITH.CFG", "OTHER");
    loadThroughMenu("FULL.CFG");
    record.setDate("01/02/91");
    auto& user = script();
    user.expectBox(" ", "Do you want to save your work?").pressYes();
    user.expectInput(kFileNamePrompt).pressOk();
    // No to replacing also calls off the quit: no question about quitting follows, and the record
    // stays active with its unsaved date.
    user.expectBox(" ", "SMITH.CFG already exists. Do you want to replace it?").pressNo();
    view->queryClose();
    EXPECT_FALSE(view->quitPosted());
    EXPECT_TRUE(record.isActive());
    EXPECT_EQ(view->messageText(),
              "\nSMITH.CFG was left as it was; the configuration was not saved.");
    EXPECT_EQ(readConfigFile("SMITH.CFG").value()->customerName(), "OTHER");
}

// A file loaded as the start of a new customer's configuration still holds the first
// customer's: saving over it asks, and once it holds the new one it is saved without a question.
TEST_F(OwnFileTest, TheLoadedFileOfAnotherCustomerIsReplacedOnlyWhenTheUserSaysSo) {
    writeConfiguration("ANDERSON.CFG", "ANDERSON");
    loadThroughMenu("ANDERSON.CFG");
    // The record keeps the whole name of thirteen letters, while the file name offered is cut to
    // the eight of ANDERSON. The loaded file is thus the target again, but the customer stored in
    // it differs.
    script().expectInput("Enter customer name (max 8 characters).").type("andersonville").pressOk();
    view->setup().askCustomerName();
    const std::string question = "ANDERSON.CFG holds the configuration for ANDERSON. Replace it "
                                 "with the configuration for ANDERSONVILLE?";
    // No must come first: it leaves ANDERSON in the file, so the second round meets the same
    // question. After Yes the file holds ANDERSONVILLE and would be saved without one.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        auto& user = script();
        user.expectInput(kFileNamePrompt).hasText("ANDERSON").pressOk();
        user.expectBox(" ", question).press(replace ? "Yes" : "No");
        // The question about quitting follows only a save that was carried out.
        if (replace)
            user.expectBox(" ", "Do you want to quit now?").pressNo();
        EXPECT_EQ(view->files().saveQuote(), replace ? Outcome::Accepted : Outcome::Cancelled);
        script();
        EXPECT_EQ(readConfigFile("ANDERSON.CFG").value()->customerName(),
                  replace ? "ANDERSONVILLE" : "ANDERSON");
    }
    auto& again = script();
    again.expectInput(kFileNamePrompt).pressOk();
    again.expectBox(" ", "Do you want to quit now?").pressNo();
    EXPECT_EQ(view->files().saveQuote(), Outcome::Accepted);
}

// Two windows on one file: the second save does not wipe the first one's without asking, however
// the file was changed.
TEST_F(OwnFileTest, AFileChangedSinceThisWindowLoadedOrSavedItIsReplacedOnlyWhenTheUserSaysSo) {
    // Plays the other window with a second computer that loads, changes and saves the file,
    // without touching this view or its record.
    const auto changedLoaded = [](const std::string& file) {
        Computer other;
        ASSERT_TRUE(loadFromFile(other, file).ok());
        other.setDate("31/12/99");
        ASSERT_TRUE(saveToFile(other, file).ok());
    };
    // Same size and the time put back: only the bytes tell.
    const auto changedInPlace = [](const std::string& file) {
        // The time is read before the write and set back after it, since writing the file changes
        // it.
        const auto time = fs::last_write_time(file);
        std::string bytes = bytesOf(file);
        // Looks for the date text of a configuration whose date was not set. This window's own
        // save in the first case puts it back, so it is found again in the second.
        const std::size_t at = bytes.find("DD/MM/YY");
        ASSERT_NE(at, std::string::npos);
        // Eight characters replace eight, so the file keeps its size.
        bytes.replace(at, 8, "31/12/99");
        std::ofstream(file, std::ios::binary) << bytes;
        fs::last_write_time(file, time);
    };
    writeConfiguration("SMITH.CFG", "SMITH");
    loadThroughMenu("SMITH.CFG");
    // The order matters, because the question names this window's last contact with the file. It
    // has only loaded SMITH.CFG when the first case runs, and has saved it by the second.
    const struct {
        const char* how;
        std::function<void(const std::string&)> change;
        const char* since;
    } cases[] = {
        {"another window saved it", changedLoaded, "loaded"},
        {"its bytes changed in place", changedInPlace, "saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.change("SMITH.CFG");
        // Read after the change, so it holds the other program's bytes: No must leave them as they
        // are, and Yes must replace them.
        const std::string theirs = bytesOf("SMITH.CFG");
        const std::string question = std::string("SMITH.CFG was changed by another program "
                                                 "since it was ") +
                                     c.since + ". Replace it?";
        auto& kept = script();
        kept.expectInput(kFileNamePrompt).pressOk();
        kept.expectBox(" ", question).pressNo();
        EXPECT_EQ(view->files().saveQuote(), Outcome::Cancelled);
        EXPECT_EQ(bytesOf("SMITH.CFG"), theirs);

        auto& replaced = script();
        replaced.expectInput(kFileNamePrompt).pressOk();
        replaced.expectBox(" ", question).pressYes();
        replaced.expectBox(" ", "Do you want to quit now?").pressNo();
        EXPECT_EQ(view->files().saveQuote(), Outcome::Accepted);
        // The bytes differ because this window's record never took over the date 31/12/99.
        EXPECT_NE(bytesOf("SMITH.CFG"), theirs);
        // As this window left it, it is saved again without a question.
        auto& again = script();
        again.expectInput(kFileNamePrompt).pressOk();
        again.expectBox(" ", "Do you want to quit now?").pressNo();
        EXPECT_EQ(view->files().saveQuote(), Outcome::Accepted);
        script();
    }
}

} // namespace
} // namespace zarv::test
