#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace zarv {

/// What a file was when this window last read or wrote it: enough to tell that another program
/// (or another window) has written it since.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::string hash; ///< of the whole file

    /// The file as it is now; none when it cannot be read.
    static std::optional<FileStamp> of(const std::filesystem::path& file);
    bool operator==(const FileStamp&) const = default;
};

/// The files that belong to the configuration in hand: the one it was loaded from or last
/// saved to in this run, and the report and PDF this run last wrote for it. Writing one of
/// them again replaces only the configuration's own earlier output, as this window left it.
class OwnFiles final {
public:
    enum class Kind { Configuration, Report, Pdf };
    /// How a file became the configuration's own.
    enum class Origin { Loaded, Written };

    /// Whether `file` is the configuration's own file of `kind`.
    [[nodiscard]] bool owns(Kind kind, const std::filesystem::path& file) const;
    /// `file`, as it is now, became the configuration's own file of `kind`; `customer` is the
    /// customer whose configuration it holds.
    void remember(Kind kind, const std::filesystem::path& file, Origin origin = Origin::Written,
                  std::string customer = {});
    /// Another configuration is in hand: no file is its own yet.
    void forget();
    /// The configuration's own file of `kind`, if it has one.
    [[nodiscard]] std::optional<std::filesystem::path> file(Kind kind) const {
        const std::optional<Own>& own = files_[static_cast<std::size_t>(kind)];
        return own ? std::optional(own->file) : std::nullopt;
    }

    /// For the own file of `kind`: whether it is no longer as this window left it.
    [[nodiscard]] bool changedSince(Kind kind) const;
    /// For the own file of `kind`: how it became the configuration's own.
    [[nodiscard]] Origin origin(Kind kind) const;
    /// For the own file of `kind`: the customer whose configuration it holds.
    [[nodiscard]] const std::string& customer(Kind kind) const;

private:
    struct Own {
        std::filesystem::path file;
        std::optional<FileStamp> stamp;
        Origin origin = Origin::Written;
        std::string customer;
    };
    std::array<std::optional<Own>, 3> files_;
};

/// Whether `file` may be written as the configuration's file of `kind`, NAME being `name`:
/// - it does not exist yet: yes;
/// - it is another file: when the user agrees to "NAME already exists. Do you want to replace
///   it?";
/// - it is the configuration's own but changed since this window loaded or wrote it: when the
///   user agrees to "NAME was changed by another program since it was loaded. Replace it?";
/// - it is the configuration's own, holding another customer than `customer` (for a
///   configuration file): when the user agrees to replace that customer's configuration;
/// - otherwise yes.
[[nodiscard]] bool mayWrite(QWidget* owner, const OwnFiles& own, OwnFiles::Kind kind,
                            const std::filesystem::path& file, const QString& name,
                            std::optional<std::string_view> customer = std::nullopt);

} // namespace zarv
