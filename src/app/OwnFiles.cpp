#include "app/OwnFiles.h"

#include "platform/Boxes.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <string>
#include <system_error>

namespace zarv {

namespace fs = std::filesystem;

std::optional<FileStamp> FileStamp::of(const fs::path& file) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = fs::file_size(file, error);
    if (error)
        return std::nullopt;
    stamp.modified = fs::last_write_time(file, error);
    if (error)
        return std::nullopt;
    // The time alone can miss a write within its resolution, or one that kept it.
    QFile bytes(fromPath(file));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!bytes.open(QIODevice::ReadOnly) || !hash.addData(&bytes))
        return std::nullopt;
    stamp.hash = hash.result().toHex().toStdString();
    return stamp;
}

bool OwnFiles::owns(Kind kind, const fs::path& file) const {
    const auto& own = files_[static_cast<std::size_t>(kind)];
    std::error_code unknown;
    // The same file however it is named, and never one that is gone.
    return own && fs::equivalent(own->file, file, unknown);
}

void OwnFiles::remember(Kind kind, const fs::path& file, Origin origin, std::string customer) {
    std::error_code unknown;
    // Absolute, so that it names the same file wherever the program's folder is later.
    fs::path absolute = fs::absolute(file, unknown);
    files_[static_cast<std::size_t>(kind)] =
        Own{unknown ? file : std::move(absolute), FileStamp::of(file), origin, std::move(customer)};
}

void OwnFiles::forget() {
    files_.fill(std::nullopt);
}

bool OwnFiles::changedSince(Kind kind) const {
    const auto& own = files_[static_cast<std::size_t>(kind)];
    // A file that could not be read then, or cannot be now, is not known to be unchanged.
    return own && (!own->stamp || FileStamp::of(own->file) != own->stamp);
}

OwnFiles::Origin OwnFiles::origin(Kind kind) const {
    const auto& own = files_[static_cast<std::size_t>(kind)];
    return own ? own->origin : Origin::Written;
}

const std::string& OwnFiles::customer(Kind kind) const {
    static const std::string none;
    const auto& own = files_[static_cast<std::size_t>(kind)];
    return own ? own->customer : none;
}

bool mayWrite(QWidget* owner, const OwnFiles& own, OwnFiles::Kind kind, const fs::path& file,
              const QString& named, std::optional<std::string_view> customer) {
    std::error_code unknown;
    // A folder in the way cannot be replaced; writing says why.
    if (!fs::exists(file, unknown) || fs::is_directory(file, unknown))
        return true;
    const auto ask = [owner](const QString& question) { return askYesNo(owner, question); };
    if (!own.owns(kind, file))
        return ask(QCoreApplication::translate("zarv::OwnFiles",
                                               "%1 already exists. Do you want to replace it?")
                       .arg(named));
    // Another window, or another program, saved its work there since: this save would wipe it.
    if (own.changedSince(kind)) {
        return ask(
            (own.origin(kind) == OwnFiles::Origin::Loaded
                 ? QCoreApplication::translate(
                       "zarv::OwnFiles", "%1 was changed by another program since it was loaded. "
                                         "Replace it?")
                 : QCoreApplication::translate(
                       "zarv::OwnFiles", "%1 was changed by another program since it was saved. "
                                         "Replace it?"))
                .arg(named));
    }
    // A file loaded as the start of another customer's configuration is still the first one's.
    if (customer && *customer != own.customer(kind))
        return ask(QCoreApplication::translate("zarv::OwnFiles",
                                               "%1 holds the configuration for %2. Replace it with "
                                               "the configuration for %3?")
                       .arg(named, toQt(own.customer(kind)), toQt(*customer)));
    return true;
}

} // namespace zarv
