#pragma once

// The program's French catalogue, as built beside the program, installed while this lives: the
// tests that look at the program in French share it.

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace zarv::test {

class FrenchCatalogue final {
public:
    FrenchCatalogue() {
        loaded_ = french_.load(QStringLiteral("quorvane_fr_CA"),
                               QString::fromUtf8(QUORVANE_PROGRAM).section('/', 0, -2) +
                                   QStringLiteral("/translations"));
        if (loaded_)
            QCoreApplication::installTranslator(&french_);
    }
    ~FrenchCatalogue() { QCoreApplication::removeTranslator(&french_); }
    FrenchCatalogue(const FrenchCatalogue&) = delete;
    FrenchCatalogue& operator=(const FrenchCatalogue&) = delete;

    /// Whether the built catalogue was found and installed.
    bool loaded() const { return loaded_; }

private:
    QTranslator french_;
    bool loaded_ = false;
};

} // namespace zarv::test
