#pragma once

#include <QCoreApplication>

#include "platform/AppView.h"
#include "platform/Dialog.h"

#include <filesystem>
#include <vector>

namespace zarv {

class Computer;
class ZARVView;

/// The Configure and UpgradeOption menus: a configuration loaded, gone through part by part,
/// pasted in as a part list, and parts added to it.
class ConfigureCommands final {
    // Its texts are the main window's.
    Q_DECLARE_TR_FUNCTIONS(zarv::ZARVView)

public:
    explicit ConfigureCommands(ZARVView& view) : view_(view) {}

    void loadDefault();
    /// Loads `file` into the record as "Load Default" does once a file is chosen: a file that
    /// does not read cleanly is told in one error box and changes nothing.
    void loadFile(const std::filesystem::path& file);
    /// The items of "Open Recent": one a recent file, or a note that there are none.
    std::vector<MenuBar::Choice> recentChoices();
    void startConfiguration();
    /// Replaces the parts with those of a part list the dealer pastes in.
    void pastePartList();

    void upgradeDiskDrive();
    void upgradeMouse();
    void upgradeModem();
    void upgradePrinter();
    void addOtherUpgrade();

private:
    Computer& record() const;
    /// The dialogs of Start Configuration, in order; Cancelled when one stopped the walk.
    Outcome walkConfiguration();
    /// The drives' dialogs of that walk: a new configuration's fixed and floppy drive, or each
    /// drive it has.
    Outcome walkDrives();

    ZARVView& view_;
};

} // namespace zarv
