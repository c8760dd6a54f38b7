/*
 * Gives each view test a folder, a record and an open view of its own, and clears them away
 * afterwards. SetUp moves the process into the new folder and opens the view on the record;
 * TearDown undoes this in reverse. One player at a time holds the scripted user, and asking for a
 * new script first finishes the old one. The remaining helpers find menu items, read what windows
 * and files contain, and build complete configurations to save or load.
 */
#include "ViewTest.h"

#include "fixtures/RecordBuilder.h"
#include "persist/ConfigFile.h"
#include "platform/Text.h"

#include <QMenu>
#include <QTest>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zarv::test {

namespace fs = std::filesystem;

QString withoutMnemonic(QString label) {
    return label.remove(QLatin1Char('&'));
}

QAction* menuItem(const MenuBar& bar, std::string_view menu, std::string_view label) {
    const QString wanted = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    const QString dropDown = QString::fromUtf8(menu.data(), static_cast<qsizetype>(menu.size()));
    for (QAction* entry : bar.actions()) {
        // With no drop-down named, only the bar's own entries are compared and none is opened.
        if (menu.empty()) {
            if (withoutMnemonic(entry->text()) == wanted)
                return entry;
            continue;
        }
        if (withoutMnemonic(entry->text()) != dropDown || !entry->menu())
            continue;
        // Searches one level only: an item inside a submenu is not found.
        for (QAction* item : entry->menu()->actions())
            if (withoutMnemonic(item->text()) == wanted)
                return item;
    }
    return nullptr;
}

void ViewTest::SetUp() {
    previous_ = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests running side by side apart.
    folder = fs::temp_directory_path() / ("zarv-app-" + std::to_string(::getpid()) + "-" +
                                          info->test_suite_name() + "-" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    record.initialize();
    // A player must exist before the view opens, to catch any window that appears unscripted.
    script();
    view = ZARVView::open(kProgramTitle, record);
    ASSERT_TRUE(view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
}

void ViewTest::TearDown() {
    // The script is finished while the view still exists, and the folder is left before it is
    // deleted.
    player_->finish();
    view.reset();
    fs::current_path(previous_);
    fs::remove_all(folder);
}

std::vector<std::string> ViewTest::shown(const ChildWindow& window) {
    std::vector<std::string> texts;
    for (const auto& line : window.lines())
        texts.push_back(fromQt(line.text));
    return texts;
}

std::string ViewTest::bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ViewTest::fillWithDefaults(Computer& record, int extraDrives) {
    // The record must already be initialized. One floppy drive is built in, so extraDrives = 2
    // gives three beside the fixed drive.
    RecordBuilder builder(record, RecordBuilder::Start::Initialized);
    builder.motherBoard().monitor().drive<FixedDrive>().drive<FloppyDrive>();
    for (int i = 0; i < extraDrives; ++i)
        builder.drive<FloppyDrive>();
    builder.keyBoard().systemUnitCase().mouse().modem().printerDevice().otherUpgrade<OtherParts>();
}

void ViewTest::writeConfiguration(const fs::path& file, const std::string& customer) {
    Computer saved;
    saved.initialize();
    fillWithDefaults(saved);
    saved.setCustomerName(customer);
    ASSERT_TRUE(saveToFile(saved, file).ok());
}

UserPlayer& ViewTest::script() {
    // The reference returned earlier dies with the old player, so callers must not keep it.
    if (player_)
        player_->finish();
    player_ = std::make_unique<UserPlayer>();
    return *player_;
}

std::string ViewTest::fullPath(const std::string& name) const {
    return fromPath(view->places().workingFolder() / name).toStdString();
}

void ViewTest::loadThroughMenu(const std::string& file) {
    script().expectFileSelection(kLoadPrompt).choose(QString::fromStdString(file));
    view->configure().loadDefault();
    // Finishing the script here checks that the file selection really was asked for.
    script();
    ASSERT_EQ(view->configurationComplete(), 1);
}

} // namespace zarv::test
