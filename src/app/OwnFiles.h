#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

class QWidget;

namespace zarv {

/// The files that belong to the configuration in hand: the one it was loaded from or last
/// saved to in this run, and the report and PDF this run last wrote for it. Writing one of
/// them again replaces only the configuration's own earlier output.
class OwnFiles final {
public:
    enum class Kind { Configuration, Report, Pdf };

    /// Whether `file` is the configuration's own file of `kind`.
    [[nodiscard]] bool owns(Kind kind, const std::filesystem::path& file) const;
    /// `file` became the configuration's own file of `kind`.
    void remember(Kind kind, const std::filesystem::path& file);
    /// Another configuration is in hand: no file is its own yet.
    void forget();
    /// The configuration's own file of `kind`, if it has one.
    [[nodiscard]] const std::optional<std::filesystem::path>& file(Kind kind) const {
        return files_[static_cast<std::size_t>(kind)];
    }

private:
    std::array<std::optional<std::filesystem::path>, 3> files_;
};

/// Whether `file` may be written as the configuration's file of `kind`: it does not exist yet,
/// it is the configuration's own, or the user agrees to replace it when asked
/// "NAME already exists. Do you want to replace it?", NAME being `name`.
[[nodiscard]] bool mayWrite(QWidget* owner, const OwnFiles& own, OwnFiles::Kind kind,
                            const std::filesystem::path& file, std::string_view name);

} // namespace zarv
