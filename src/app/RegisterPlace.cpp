/*
 * Keeps the invoice register's place as one text in the program's INI file and resolves it to the
 * path that the program's commands open. Reading and writing pass the same check in usablePlace(),
 * so a hand-edited setting is held to the same rules as a typed one. No place is held in a
 * variable here; each query asks the settings again, so a change counts from the next call on.
 */
#include "app/RegisterPlace.h"

#include "Identity.h"

#include "persist/InvoiceService.h"
#include "persist/PgConnection.h"
#include "persist/RegisterMemory.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <system_error>

namespace zarv {
namespace {

constexpr const char* kRegisterKey = "invoice/register";

// Reasons travel in the file system's encoding, as the system's own do.
std::string said(const char* text, const QString& argument = {}) {
    QString translated = QCoreApplication::translate("zarv::RegisterPlace", text);
    // The default argument is a null QString, which leaves the text as it is; an empty but
    // non-null one would still be put in for %1.
    if (!argument.isNull())
        translated = translated.arg(argument);
    return translated.toLocal8Bit().toStdString();
}

// An empty place passes, since it stands for the default. "/srv/reg.db" passes without a look at
// the disk, while "data/reg.db" is refused because its meaning would change with the folder the
// program is started from.
Done usablePlace(const std::string& place) {
    if (isPostgresAddress(place)) {
        if (PgDone usable = checkAddress(place); !usable.ok())
            return Failed{usable.reason().message};
    } else if (!place.empty() && !std::filesystem::path(place).is_absolute()) {
        return Failed{
            said(QT_TRANSLATE_NOOP("zarv::RegisterPlace",
                                   "The register's place %1 is neither a full path "
                                   "(/...) nor a PostgreSQL address (postgresql://...)."),
                 QString::fromLocal8Bit(place.data(), static_cast<qsizetype>(place.size())))};
    }
    return {};
}

} // namespace

// QSettings can be neither copied nor moved, so the object has to be returned as the unnamed
// temporary it is; the caller's variable is then built in place.
QSettings programSettings() {
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         u'/' + QLatin1String(kSettingsFile),
                     QSettings::IniFormat);
}

std::filesystem::path registerPlaceOrEmpty() {
    const auto place = registerPlace();
    return place ? *place : std::filesystem::path();
}

bool registerIsThere() {
    std::error_code unknown;
    const std::filesystem::path place = registerPlaceOrEmpty();
    // With an error_code, exists() answers false instead of throwing when the path cannot be
    // examined, so such a file counts as not there.
    return isRegisterServer(place) || std::filesystem::exists(place, unknown);
}

std::string registerSetting() {
    return programSettings().value(kRegisterKey).toString().toLocal8Bit().toStdString();
}

Result<std::filesystem::path> registerPlace() {
    const std::string place = registerSetting();
    if (place.empty())
        return defaultRegisterPath();
    // A setting written by hand is held to what the menu lets through; another register is
    // never used in its stead.
    if (Done usable = usablePlace(place); !usable.ok())
        return Failed{usable.reason().plus(said(QT_TRANSLATE_NOOP(
            "zarv::RegisterPlace", " Give it again in Setup > Shop Database...")))};
    return std::filesystem::path(place);
}

Done setRegisterSetting(const std::string& place) {
    // Checked before the settings are opened, so a refused place leaves the old one standing.
    if (Done usable = usablePlace(place); !usable.ok())
        return usable;
    QSettings settings = programSettings();
    // Going back to the default removes the key; registerSetting() reads a missing key as an empty
    // text.
    if (place.empty())
        settings.remove(kRegisterKey);
    else
        settings.setValue(kRegisterKey, QString::fromLocal8Bit(
                                            place.data(), static_cast<qsizetype>(place.size())));
    // QSettings writes lazily. Only after sync() does status() tell whether the file took the
    // change.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return Failed{said(
            QT_TRANSLATE_NOOP("zarv::RegisterPlace", "The settings file %1 could not be written."),
            settings.fileName())};
    return {};
}

} // namespace zarv
