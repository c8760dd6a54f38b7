// A working folder that is gone is no dead end: every command that writes there offers another
// folder, writes there, and works there from then on.

#include "ViewTest.h"

#include "persist/ConfigFile.h"
#include "persist/ReportFile.h"
#include "platform/PrintJobs.h"

#include <functional>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

// Runs commands that write a file after the folder they would write to has been deleted. Each
// Target holds one command as data: how to write its file directly, how to start it from the view,
// and which questions surround the file name prompt. The fixture loads a configuration from a
// folder, changes the record and deletes the folder. Then run() writes once by hand to learn the
// failure text, scripts the answers and starts the command. Two tests below take the save command
// through a folder name outside Windows-1252 and through loading another file over unsaved work.
struct Target {
    // Ends up in the test's name, so it must be unique and made of letters, digits or underscores;
    // SetUp() also compares against it.
    const char* name;
    const char* file;
    std::string failure; ///< what the dealer is told, before the reason
    // Stands in the message pane once the dealer gives up. The test puts the leading newline
    // before it, unlike `saved`, which carries its own.
    std::string failureNote;
    // Has to fail with the same reason as the command does, because run() builds the expected box
    // text from it.
    std::function<Done(Computer&, const fs::path&)> write; ///< as the command writes the file
    std::function<void(ZARVView&)> command;
    std::function<void(UserPlayer&)> before; ///< what is asked before the file name
    std::function<void(UserPlayer&)> after;  ///< what is asked once the file is written
    std::string saved;                       ///< the message pane afterwards, before the path
};

// GoogleTest finds this overload through the namespace of Target; without it a failing test would
// print the parameter as raw bytes.
void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

std::vector<Target> targets() {
    const auto nothing = [](UserPlayer&) {};
    const std::string hint(ZARVView::kHint);
    return {
        {"SaveQuote", "SMITH.CFG", "The configuration was not saved to SMITH.CFG.",
         "The configuration was not saved.",
         [](Computer& record, const fs::path& file) { return saveToFile(record, file); },
         [](ZARVView& view) { (void)view.files().saveQuote(); }, nothing,
         [](UserPlayer& user) { user.expectBox(" ", "Do you want to quit now?").pressNo(); },
         "\nSaved configuration file:\n   "},
        {"ReportFile", "SMITH.REP", "The report file SMITH.REP was not written.",
         "The report file SMITH.REP was not written.",
         [](Computer& record, const fs::path& file) {
             return writeReportFile(file, *record.quotation());
         },
         command<&ZARVView::report, &ReportCommands::toFile>, nothing, nothing,
         "\nSaved report file:\n   "},
        {"PdfInsteadOfPrinter", "SMITH.PDF", "The PDF file SMITH.PDF was not written.",
         "The PDF file SMITH.PDF was not written.",
         [](Computer& record, const fs::path& file) {
             return writePdf(file, *record.quotation(), {});
         },
         command<&ZARVView::report, &ReportCommands::toPrinter>,
         [](UserPlayer& user) {
             // This question comes up before the file name prompt, so it belongs in `before`;
             // run() plays that ahead of the prompt.
             user.expectBox(" ", "No default printer is set up. Save the printout as a PDF file "
                                 "instead?")
                 .pressYes();
         },
         nothing, "\n The printout was saved to file:\n   "},
    };
}

// ViewTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class WorkingFolderTest : public ViewTest, public ::testing::WithParamInterface<Target> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The string_view makes this a comparison of characters, not of pointers. The skip also
        // returns from SetUp(), so the folders below are not made and the test body does not run.
        if (std::string_view(GetParam().name) == "PdfInsteadOfPrinter" &&
            !defaultPrinterName().isEmpty())
            GTEST_SKIP() << "a default printer is set up here; nothing is printed by tests";
        // Loading from this folder is what makes it the working folder. It has to exist until the
        // load is done and may be removed only afterwards.
        gone = folder / "quotes";
        fs::create_directory(gone);
        writeConfiguration(gone / "FULL.CFG", "SMITH");
        loadThroughMenu((gone / "FULL.CFG").string());
        // Leaves the record modified, which GivingUpWritesNothingAndSaysSo checks at its end.
        record.setDate("01/02/91");
        fs::remove_all(gone);
        elsewhere = folder / "elsewhere";
        fs::create_directory(elsewhere);
    }
    /// Runs the command; when the write fails, answers whether to choose another folder and
    /// then chooses `chosen` (cancels the choice when empty).
    void run(bool another, const fs::path& chosen) {
        const Target& t = GetParam();
        // The system words the reason, so it is taken from a real failed write instead of being
        // spelled out here. The assertion leaves run() alone, not the test that called it.
        const std::string reason = t.write(record, gone / t.file).reason().text;
        ASSERT_FALSE(reason.empty());
        auto& user = script();
        t.before(user);
        user.expectInput(kFileNamePrompt).hasText("SMITH").pressOk();
        user.expectBox(" ", t.failure + "\n" + reason + std::string(kAnotherFolder))
            .press(another ? "Yes" : "No");
        if (another) {
            auto& choice =
                user.expectFileSelection("Choose a folder to save " + std::string(t.file) + " in");
            if (chosen.empty())
                choice.pressCancel();
            else
                choice.choose(QString::fromStdString(chosen.string()));
        }
        // The closing question follows a successful write only. A non-empty `chosen` therefore
        // goes together with `another` set to true; with false, a question would be scripted that
        // nobody asks.
        if (!chosen.empty())
            t.after(user);
        t.command(*view);
        script();
    }
    fs::path gone, elsewhere;
};

TEST_P(WorkingFolderTest, AnotherFolderIsOfferedAndWrittenInFromThenOn) {
    const Target& t = GetParam();
    run(true, elsewhere);
    EXPECT_TRUE(fs::exists(elsewhere / t.file));
    // The command must move the working folder along with the file, and the line on `gone` below
    // checks that the old folder was not quietly created again.
    EXPECT_EQ(view->places().workingFolder(), elsewhere);
    EXPECT_EQ(view->messageText().substr(0, t.saved.size()), t.saved);
    EXPECT_NE(view->messageText().find((elsewhere / t.file).string()), std::string::npos);
    EXPECT_FALSE(fs::exists(gone));
}

TEST_P(WorkingFolderTest, GivingUpWritesNothingAndSaysSo) {
    const Target& t = GetParam();
    // There are two ways to give up: No in the failure box, or Yes and then Cancel in the folder
    // choice. The second pass runs on the same view, so it also relies on the first having left
    // the working folder as it was.
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another);
        run(another, {});
        EXPECT_EQ(view->messageText(), "\n" + t.failureNote);
        EXPECT_EQ(view->places().workingFolder(), gone);
        EXPECT_TRUE(fs::is_empty(elsewhere));
    }
    EXPECT_TRUE(record.isModified());
}

INSTANTIATE_TEST_SUITE_P(Commands, WorkingFolderTest, ::testing::ValuesIn(targets()),
                         [](const auto& info) { return std::string(info.param.name); });

// Load Default from elsewhere, with the work unsaved and its folder gone: the work is saved in
// another folder before the chosen file replaces it.
using FolderGoneTest = ViewTest;

// A folder named in characters Windows-1252 lacks is named as it is in the reason, not in "?".
TEST_F(FolderGoneTest, AReasonNamesTheFolderInAnyCharacters) {
    const fs::path gone = folder / "日本 Ω";
    fs::create_directory(gone);
    writeConfiguration(gone / "FULL.CFG", "SMITH");
    loadThroughMenu((gone / "FULL.CFG").string());
    record.setDate("01/02/91");
    fs::remove_all(gone);
    const std::string reason = saveToFile(record, gone / "SMITH.CFG").reason().text;
    ASSERT_NE(reason.find("/日本 Ω/SMITH.CFG"), std::string::npos) << reason;
    auto& user = script();
    user.expectInput(kFileNamePrompt).hasText("SMITH").pressOk();
    // fromStdString() reads the reason as UTF-8, so the box has to show the folder's own
    // characters to match.
    user.expectBox(" ", QString::fromStdString("The configuration was not saved to SMITH.CFG.\n" +
                                               reason + std::string(kAnotherFolder)))
        .pressNo();
    (void)view->files().saveQuote();
    script();
    EXPECT_EQ(view->messageText(), "\nThe configuration was not saved.");
}

TEST_F(FolderGoneTest, LoadDefaultSavesTheWorkElsewhereFirst) {
    const fs::path gone = folder / "quotes";
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directory(gone);
    fs::create_directory(elsewhere);
    writeConfiguration(gone / "FULL.CFG", "SMITH");
    writeConfiguration(folder / "OTHER.CFG", "OTHER");
    loadThroughMenu((gone / "FULL.CFG").string());
    record.setDate("01/02/91");
    fs::remove_all(gone);
    // Taken while the record still holds the SMITH work; the direct write fails, so it leaves no
    // file behind.
    const std::string reason = saveToFile(record, gone / "SMITH.CFG").reason().text;
    auto& user = script();
    // The file to load is chosen first, and only then is the unsaved work asked about. The answers
    // that follow save that work before OTHER.CFG is read.
    user.expectFileSelection(kLoadPrompt)
        .choose(QString::fromStdString((folder / "OTHER.CFG").string()));
    user.expectBox(" ", "Do you want to save your work?").pressYes();
    user.expectInput(kFileNamePrompt).pressOk();
    user.expectBox(" ", "The configuration was not saved to SMITH.CFG.\n" + reason +
                            std::string(kAnotherFolder))
        .pressYes();
    user.expectFileSelection("Choose a folder to save SMITH.CFG in")
        .choose(QString::fromStdString(elsewhere.string()));
    view->configure().loadDefault();
    script();
    // The changed date shows that the edited record was written, not a copy of FULL.CFG; the next
    // line shows that the chosen file was loaded after that.
    EXPECT_NE(bytesOf(elsewhere / "SMITH.CFG").find("01/02/91"), std::string::npos);
    EXPECT_EQ(record.customerName(), "OTHER");
}

} // namespace
} // namespace zarv::test
