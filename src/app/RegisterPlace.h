#pragma once

#include "model/Result.h"

#include <QSettings>

#include <filesystem>
#include <string>

namespace zarv {

/// The program's own settings file, where the window's place, the working folder, the recent
/// files and the register's place are kept.
[[nodiscard]] QSettings programSettings();

/// The register's place the dealer gave in "Setup > Shop Database...", in the file system's
/// encoding: an SQLite file's absolute path or a PostgreSQL address; empty for the default.
[[nodiscard]] std::string registerSetting();

/// The register every command of the program uses: the setting when given, else
/// `defaultRegisterPath()`, where zarv-cfg looks too.
[[nodiscard]] Result<std::filesystem::path> registerPlace();

/// `registerPlace()`, or empty where there is none to be had; the stores refuse the empty path.
[[nodiscard]] std::filesystem::path registerPlaceOrEmpty();

/// Whether the register is there to be read: a server is asked when used; a file must exist,
/// since reading never makes a register.
[[nodiscard]] bool registerIsThere();

/// Keeps `place` as the register's place from now on; empty goes back to the default. A
/// relative path, or an address that holds a password or cannot be read, is refused and the
/// setting stays as it was.
[[nodiscard]] Done setRegisterSetting(const std::string& place);

} // namespace zarv
