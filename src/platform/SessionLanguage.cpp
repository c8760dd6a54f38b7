#include "platform/SessionLanguage.h"

#include "model/Said.h"
#include "platform/FrenchForms.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <string>

namespace zarv {
namespace {

// One session, one language: set only here.
bool french = false;

} // namespace

bool speaksFrench() {
    return french;
}

SessionLanguage::SessionLanguage() = default;

SessionLanguage::~SessionLanguage() {
    takeBack();
    speak(std::string(), std::filesystem::path());
}

void SessionLanguage::takeBack() {
    // A translator removes itself from the application when it goes.
    own_.reset();
    qt_.reset();
    french = false;
}

bool SessionLanguage::choose(const QString& language, const CatalogueFolders& folders) {
    takeBack();
    // The core's reasons speak the same language, from its own catalogue.
    speak(language.toStdString(), folders.core);
    if (language.isEmpty())
        return true;
    const QString base = language.section(QLatin1Char('_'), 0, 0);
    const QStringList names = {language, base, base + QStringLiteral("_CA")};
    auto own = std::make_unique<QTranslator>();
    bool found = false;
    for (const QString& name : names)
        for (const QString& folder : folders.program)
            if (!found && own->load(QStringLiteral("quorvane_") + name, folder))
                found = true;
    if (found) {
        QCoreApplication::installTranslator(own.get());
        own_ = std::move(own);
    }
    // Numbers and tax names follow the language of the texts around them.
    french = found && base == QLatin1String("fr");
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + base,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        qt_ = std::move(qt);
    }
    return found;
}

} // namespace zarv
