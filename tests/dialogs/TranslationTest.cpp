// In the dealer's language the dialogs show their labels, buttons and messages translated,
// and a refused field is named by its translated label; untranslated texts stay as written.

#include "DialogTestEnv.h"

#include "dialogs/DiskDriveDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "model/DiskDrive.h"
#include "model/PartsWithExtras.h"

#include <QCoreApplication>
#include <QTranslator>

#include <map>
#include <string>

namespace zarv::test {
namespace {

/// A few French texts, as a loaded catalogue would give them.
class FewFrenchTexts final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        static const std::map<std::string, QString> french = {
            {"Name:", "Nom :"},
            {"Price:", "Prix :"},
            {"Cancel", "Annuler"},
            {"Speed:", "Vitesse :"},
            {"%1: %2 is not a number. Type digits with a point before the decimals, such as "
             "1299.00.",
             "%1 : %2 n'est pas un nombre. Tapez des chiffres, tels que 1299.00."},
            {"%1: %2 is neither yes nor no. Type YES or NO (TRUE or FALSE will do too, in any "
             "case), or leave it empty for NO.",
             "%1 : %2 n'est ni oui ni non."},
        };
        if (std::string(context) != "Dialogs")
            return {};
        const auto it = french.find(source);
        return it == french.end() ? QString() : it->second;
    }
    bool isEmpty() const override { return false; }
};

class TranslationTest : public DialogTestEnv, public ::testing::Test {
protected:
    TranslationTest() { QCoreApplication::installTranslator(&french); }
    ~TranslationTest() override { QCoreApplication::removeTranslator(&french); }
    FewFrenchTexts french;
};

TEST_F(TranslationTest, LabelsButtonsAndRefusalsShowTranslated) {
    FixedDrive drive;
    drive.initialize();
    user.expectDialog("Disk Drive Dialog")
        .inspect([](QWidget* w) {
            EXPECT_EQ(labelAt(w, 2), "Nom :");
            EXPECT_EQ(labelAt(w, 4), "Manufacturer:") << "a text without translation";
        })
        .field("priceField")
        .typeOver("abc")
        .pressOk();
    user.expectBox("ALERT!", "Prix : \"abc\" n'est pas un nombre. Tapez des chiffres, tels que "
                             "1299.00.")
        .pressOk();
    user.expectDialog("Disk Drive Dialog").press("Annuler");
    EXPECT_EQ(DiskDriveDlg::edit(drive, &parent), Outcome::Cancelled);
    user.finish();
}

// The extra fields' labels come from the part and are translated where shown, in the messages too.
TEST_F(TranslationTest, APartsExtraLabelsShowTranslated) {
    Modem modem;
    modem.initialize();
    user.expectDialog("Modem  Dialog")
        .inspect([](QWidget* w) { EXPECT_EQ(labelAt(w, 9), "Vitesse :"); })
        .field("attributeValue2")
        .typeOver("maybe")
        .pressOk();
    user.expectBox("ALERT!", "Internal : \"maybe\" n'est ni oui ni non.").pressOk();
    user.expectDialog("Modem  Dialog").press("Annuler");
    EXPECT_EQ(OtherPartsDlg::edit(modem, "Modem  Dialog", modem.attributes(), &parent),
              Outcome::Cancelled);
    user.finish();
}

} // namespace
} // namespace zarv::test
