/*
 * Checks which folder documents are written to and what the window title says about them, by
 * loading, saving, reporting and printing through scripted dialogs. Loading a configuration makes
 * its folder the working folder, and later files go there. The title follows the same commands: it
 * takes the name of the file loaded or saved, goes back to the program's name after a reset, and
 * marks changes in between. Files are really written, so the tests look for them on disk.
 */
#include "ViewTest.h"

#include "platform/PrintJobs.h"
#include "platform/Text.h"

#include <QFileDialog>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

const QString kProgram = QStringLiteral("Quorvane [ZARV]");

// The [*] is Qt's placeholder for the modified mark and stays in windowTitle() in both states, so
// the mark itself is checked through isWindowModified().
QString titled(const char* file) {
    return QString::fromLatin1(file) + QStringLiteral("[*] \u2014 ") + kProgram;
}

using DocumentTest = ViewTest;

TEST_F(DocumentTest, FilesGoToTheFolderOfTheConfigurationLoadedLast) {
    fs::create_directory("quotes");
    writeConfiguration("quotes/SMITH.CFG", "SMITH");
    // Built as a full path before the load, while the working folder is still the one the test
    // runs in.
    const fs::path quotes = view->places().workingFolder() / "quotes";
    EXPECT_EQ(view->places().workingFolder(), fs::current_path());

    auto& user = script();
    user.expectFileSelection(kLoadPrompt)
        .inspect([&](QWidget* box) {
            EXPECT_EQ(toPath(qobject_cast<QFileDialog*>(box)->directory().absolutePath()),
                      fs::current_path());
        })
        .choose(fromPath(quotes / "SMITH.CFG"));
    view->configure().loadDefault();
    script();
    ASSERT_EQ(view->configurationComplete(), 1);
    EXPECT_EQ(view->places().workingFolder(), quotes);

    // Opened again just to see which folder it starts in; cancelling keeps the loaded
    // configuration.
    script()
        .expectFileSelection(kLoadPrompt)
        .inspect([&](QWidget* box) {
            EXPECT_EQ(toPath(qobject_cast<QFileDialog*>(box)->directory().absolutePath()), quotes);
        })
        .pressCancel();
    view->configure().loadDefault();

    auto& saving = script();
    saving.expectInput(kFileNamePrompt).typeOver("jones").pressOk();
    saving.expectBox(" ", "Do you want to quit now?").pressNo();
    ASSERT_EQ(view->files().saveQuote(), Outcome::Accepted);
    script().expectInput(kFileNamePrompt).typeOver("jones").pressOk();
    view->report().toFile();
    EXPECT_EQ(view->messageText(), "\nSaved report file:\n   " + (quotes / "JONES.REP").string() +
                                       "\n" + std::string(ZARVView::kHint));
    // With a default printer the command would take another path, so the PDF part is played on
    // machines without one.
    if (defaultPrinterName().isEmpty()) {
        auto& pdf = script();
        pdf.expectBox(" ", "No default printer is set up. Save the printout as a PDF file instead?")
            .pressYes();
        pdf.expectInput(kFileNamePrompt).typeOver("jones").pressOk();
        view->report().toPrinter();
        EXPECT_TRUE(fs::exists(quotes / "JONES.PDF"));
    }
    script();
    EXPECT_TRUE(fs::exists(quotes / "JONES.CFG"));
    EXPECT_TRUE(fs::exists(quotes / "JONES.REP"));
    // Relative names are looked up in the process's current folder, which the load leaves alone
    // although the working folder has moved.
    for (const char* name : {"JONES.CFG", "JONES.REP", "JONES.PDF"})
        EXPECT_FALSE(fs::exists(name)) << name << " went to the folder the program started in";
}

TEST_F(DocumentTest, TitleNamesTheFileAndMarksUnsavedWork) {
    EXPECT_EQ(view->windowTitle(), kProgram);
    writeConfiguration("SMITH.CFG", "SMITH");
    loadThroughMenu("SMITH.CFG");
    EXPECT_EQ(view->windowTitle(), titled("SMITH.CFG"));
    EXPECT_FALSE(view->isWindowModified());

    // A change through the menu marks the title.
    script().expectInput("Enter current date (Format: DD/MM/YY).").type("24/12/91").pressOk();
    menuItem(*view->menuBar(), "Setup", "Set Date")->trigger();
    script();
    EXPECT_TRUE(view->isWindowModified());

    // Saving under another name names that file and clears the mark.
    auto& user = script();
    user.expectInput(kFileNamePrompt).typeOver("jones").pressOk();
    user.expectBox(" ", "Do you want to quit now?").pressNo();
    menuItem(*view->menuBar(), "", "SaveQuote")->trigger();
    script();
    EXPECT_EQ(view->windowTitle(), titled("JONES.CFG"));
    EXPECT_FALSE(view->isWindowModified());

    // A new configuration has no file yet.
    menuItem(*view->menuBar(), "Setup", "Reset System")->trigger();
    EXPECT_EQ(view->windowTitle(), kProgram);
    EXPECT_FALSE(view->isWindowModified());
}

} // namespace
} // namespace zarv::test
