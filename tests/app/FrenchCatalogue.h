#pragma once

// The program's French catalogue, as built beside the program, installed while this lives: the
// tests that look at the program in French share it.

#include "platform/SessionLanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <filesystem>
#include <optional>

namespace zarv::test {

/// The folder the built catalogue is in.
inline QString builtCatalogues() {
    return QString::fromUtf8(QUORVANE_PROGRAM).section('/', 0, -2) +
           QStringLiteral("/translations");
}

/// The built program's catalogues, its own and the core's.
inline CatalogueFolders builtFolders() {
    return {{builtCatalogues()}, std::filesystem::path(QUORVANE_PROGRAM).parent_path() / "locale"};
}

class FrenchCatalogue final {
public:
    FrenchCatalogue() {
        loaded_ = french_.load(QStringLiteral("quorvane_fr_CA"), builtCatalogues());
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

/// The program speaking French while this lives, as it does in a French session: its
/// catalogue installed, its amounts and taxes in the French forms, the core's reasons French.
class FrenchSession final {
public:
    FrenchSession() : loaded_(language_.choose(QStringLiteral("fr_CA"), builtFolders())) {}

    bool loaded() const { return loaded_; }

private:
    SessionLanguage language_;
    bool loaded_;
};

/// `Base` with the French catalogue installed before it is set up and removed after it is torn
/// down, as the program loads it before its first window.
template <class Base> class InFrench : public Base {
protected:
    void SetUp() override {
        french_.emplace();
        ASSERT_TRUE(french_->loaded());
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        french_.reset();
    }

private:
    std::optional<FrenchCatalogue> french_;
};

} // namespace zarv::test
