#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>

class QTranslator;

namespace zarv {

/// Where the catalogues of the session's language are looked for.
struct CatalogueFolders {
    /// The program's Qt catalogue (quorvane_fr_CA.qm): the first of these that has it.
    QStringList program;
    /// The core's gettext catalogues.
    std::filesystem::path core;
};

/// The language the session speaks, from one choice: the program's Qt catalogue and Qt's own,
/// the French forms of numbers and tax names (`speaksFrench()`), and the core's reasons. Needs
/// the application while it lives; ends in English. Not copied: it owns what it installed.
class SessionLanguage final {
public:
    SessionLanguage();
    ~SessionLanguage();

    /// Speaks `language` ("fr_CA", "fr"; empty for English) from now on, what an earlier choice
    /// installed taken back first. A French speaker outside Canada reads the Canadian French.
    /// Answers whether the program's catalogue was found; English needs none.
    bool choose(const QString& language, const CatalogueFolders& folders);

private:
    void takeBack();

    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

} // namespace zarv
