#include "app/RegisterPlace.h"

#include "persist/PgConnection.h"
#include "persist/RegisterMemory.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace zarv {
namespace {

constexpr const char* kRegisterKey = "invoice/register";

Done usablePlace(const std::string& place) {
    if (isPostgresAddress(place)) {
        if (PgDone usable = checkAddress(place); !usable.ok())
            return Failed{usable.reason().message};
    } else if (!place.empty() && !std::filesystem::path(place).is_absolute()) {
        return Failed{"The register's place " + place +
                      " is neither a full path (/...) nor a PostgreSQL address "
                      "(postgresql://...)."};
    }
    return {};
}

} // namespace

QSettings programSettings() {
    QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!QCoreApplication::organizationName().isEmpty())
        file += u'/' + QCoreApplication::organizationName();
    return QSettings(file + u'/' + QCoreApplication::applicationName() + QStringLiteral(".conf"),
                     QSettings::IniFormat);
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
        return Failed{usable.reason().plus(" Give it again in Setup > Shop Database...")};
    return std::filesystem::path(place);
}

Done setRegisterSetting(const std::string& place) {
    if (Done usable = usablePlace(place); !usable.ok())
        return usable;
    QSettings settings = programSettings();
    if (place.empty())
        settings.remove(kRegisterKey);
    else
        settings.setValue(kRegisterKey, QString::fromLocal8Bit(
                                            place.data(), static_cast<qsizetype>(place.size())));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return Failed{Failure("The settings file " + settings.fileName().toStdString() +
                                  " could not be written.",
                              FailureKind::Permission)};
    return {};
}

} // namespace zarv
