#pragma once

// A main view on a fresh record, run in a folder of its own (the commands name their files
// relative to the current folder), and the user who plays it.

#include "Identity.h"
#include "app/ConfigureCommands.h"
#include "app/FileCommands.h"
#include "app/HelpCommands.h"
#include "app/ReportCommands.h"
#include "app/SetupCommands.h"
#include "app/ZARVView.h"
#include "model/Computer.h"
#include "support/UserPlayer.h"

#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zarv::test {

/// The prompt of every file-name input.
inline constexpr std::string_view kFileNamePrompt = "Enter a file name (max 8 characters).";
/// The adequacy question of the report commands.
inline constexpr std::string_view kAdequacy =
    "Configuration may not be adequate, do you still want to proceed?";
/// What follows the reason a file was not written.
inline constexpr std::string_view kAnotherFolder = "\n\nDo you want to save it in another folder?";
/// The prompt of "Load Default".
inline constexpr std::string_view kLoadPrompt =
    "Please select a default configuration you wish to start with.";

/// A menu label as the user reads it: without its mnemonic mark.
QString withoutMnemonic(QString label);
/// The menu item `label` (read without its mnemonic) of the drop-down `menu`, or the bar's own
/// item when `menu` is empty.
QAction* menuItem(const MenuBar& bar, std::string_view menu, std::string_view label);

/// A menu command of the view as a table holds it: `command<&ZARVView::report,
/// &ReportCommands::toFile>`.
using Command = void (*)(ZARVView&);
template <auto menu, auto item> void command(ZARVView& view) {
    ((view.*menu)().*item)();
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The texts a child window shows now, in drawing order.
    static std::vector<std::string> shown(const ChildWindow& window);
    /// The status window's texts.
    std::vector<std::string> status() const { return shown(*view->statusWindow()); }
    /// The file's bytes, empty when it does not exist.
    static std::string bytesOf(const std::filesystem::path& file);

    /// Every kind of part with its defaults, and `extraDrives` more floppy drives.
    static void fillWithDefaults(Computer& record, int extraDrives = 0);
    /// Saves a complete configuration (every part, customer `customer`) as `file`.
    static void writeConfiguration(const std::filesystem::path& file,
                                   const std::string& customer = "SAVED");
    /// The whole path of `name` in the view's working folder, as the message pane shows it.
    std::string fullPath(const std::string& name) const;
    /// Loads `file` through "Load Default", which makes the configuration complete.
    void loadThroughMenu(const std::string& file);

    /// A new script of what the user sees and does; the previous one must have been played.
    /// A window that appears unscripted fails the test and is closed, so nothing hangs.
    UserPlayer& script();

    std::filesystem::path folder;
    Computer record;
    std::unique_ptr<ZARVView> view;

private:
    std::filesystem::path previous_;
    std::unique_ptr<UserPlayer> player_;
};

} // namespace zarv::test
