#pragma once

#include "model/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zarv {

/// Where Quorvane keeps its invoice register, for the program and zarv-cfg alike:
/// $XDG_DATA_HOME/Velmoria/Quorvane/invoices.sqlite, by default under ~/.local/share. Without
/// a home folder there is none: a register in whatever folder a program runs in is lost.
[[nodiscard]] Result<std::filesystem::path> defaultRegisterPath();

/// Where the programs remember the registers they issued from: $XDG_CONFIG_HOME/Velmoria/
/// Quorvane/registers, by default under ~/.config.
[[nodiscard]] Result<std::filesystem::path> defaultMemoryPath();

/// The folder of a register's backups: "backups" beside it.
[[nodiscard]] std::filesystem::path backupFolder(const std::filesystem::path& registerPath);

/// A register this machine issued from, as it was after its last issue.
struct RememberedRegister {
    std::string id;
    std::filesystem::path path;
    std::int64_t highestInvoice = 0;
    std::int64_t highestCreditNote = 0;
};

/// The registers remembered in one small file, shared by the program and zarv-cfg, so that a
/// lost, swapped or older register is noticed before it gives a number again.
class RegisterMemory final {
public:
    /// What `file` remembers; nothing when it is not there, a failure when it is there but
    /// cannot be read to its end.
    [[nodiscard]] static Result<RegisterMemory> load(const std::filesystem::path& file);

    [[nodiscard]] bool empty() const { return registers_.empty(); }
    [[nodiscard]] std::optional<RememberedRegister> byId(const std::string& id) const;
    [[nodiscard]] std::optional<RememberedRegister> byPath(const std::filesystem::path& path) const;

    /// Remembers `known` under its id, keeping the higher numbers of what the file holds by
    /// now (another program may have written it meanwhile) unless `allowLower`, and forgets
    /// any other register remembered at its path. When the file is there but cannot be read
    /// again, nothing is written and that failure is returned.
    [[nodiscard]] Done remember(const RememberedRegister& known, bool allowLower = false);

private:
    std::filesystem::path file_;
    std::vector<RememberedRegister> registers_;
};

} // namespace zarv
