// Names and reasons reach the dealer whole, whatever their characters: the message pane and the
// error box take UTF-8, as Linux file names and the system's reasons are, and hand it to Qt once.

#include "ViewTest.h"

#include "app/ConfigureCommands.h"
#include "app/ReportCommands.h"
#include "persist/ConfigFile.h"
#include "persist/LoadFailure.h"
#include "support/UserPlayer.h"

#include <QMessageBox>

#include <fstream>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

// "é" is in Windows-1252; "Ł" and "✓" are not.
const std::string kOddName = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA-\xC3\xA9\xE2\x9C\x93";

TEST_F(ViewTest, DamagedFileIsNamedInTheErrorBoxAsItIsCalled) {
    const std::string name = kOddName + ".CFG";
    std::ofstream(folder / name, std::ios::binary) << "Call Mr. Anderson back.\r\n";
    const PlainWords words = inPlainWords(readConfigFile(folder / name).reason(), name);
    ASSERT_NE(words.sentence.find(name), std::string::npos) << words.sentence;
    script()
        .expectBox("ERROR!", QString::fromStdString(words.sentence))
        .inspect([&](QWidget* box) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(box)->detailedText(),
                      QString::fromStdString(words.details));
        })
        .pressOk();
    view->configure().loadFile(folder / name);
}

TEST_F(ViewTest, MessagePaneShowsAFolderAsItIsCalled) {
    const fs::path odd = folder / ("Caisse " + kOddName);
    fs::create_directory(odd);
    view->places().setWorkingFolder(odd);
    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    user.expectInput(kFileNamePrompt).typeOver("smith").pressOk();
    view->report().toFile();
    const std::string said = "\nSaved report file:\n   " + (odd / "SMITH.REP").string() + "\n" +
                             std::string(ZARVView::kHint);
    EXPECT_EQ(view->messageText(), said);
    EXPECT_EQ(view->messagePane()->value(), said);
    EXPECT_TRUE(fs::exists(odd / "SMITH.REP"));
}

} // namespace
} // namespace zarv::test
