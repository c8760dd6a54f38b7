#pragma once

// The user's data and configuration folders of a test's own, for tests that make a register
// where the program and zarv-cfg look for it.

#include "support/Environment.h"

#include <QSettings>

#include <filesystem>
#include <optional>

namespace zarv::test {

/// XDG_DATA_HOME at `folder`/data (where the register goes) and XDG_CONFIG_HOME at
/// `folder`/config (the remembered terms) while this lives.
class OwnUserFolders final {
public:
    explicit OwnUserFolders(const std::filesystem::path& folder) {
        // Qt keeps its own settings (the file selection's) where it first found the
        // configuration folder; let it find that before the folder moves.
        (void)QSettings(QSettings::IniFormat, QSettings::UserScope, "QtProject").fileName();
        data_.emplace("XDG_DATA_HOME", (folder / "data").string());
        config_.emplace("XDG_CONFIG_HOME", (folder / "config").string());
    }

private:
    std::optional<ScopedEnvironment> data_;
    std::optional<ScopedEnvironment> config_;
};

} // namespace zarv::test
