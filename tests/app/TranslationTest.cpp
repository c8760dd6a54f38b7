// The program speaks the environment's language where it has a catalogue, and English, as
// written, everywhere else.

#include "FrenchCatalogue.h"
#include "ViewTest.h"

#include "app/Program.h"
#include "model/Said.h"
#include "platform/FrenchForms.h"
#include "platform/HelpWindow.h"
#include "support/Pdf.h"

#include <QCoreApplication>
#include <QMenu>
#include <QProcess>
#include <QTranslator>

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

// Each row gives uiLanguage an environment through a lookup function, so the test neither reads
// nor changes the process's own variables. An empty expected language means English as written.
TEST(UiLanguage, FollowsTheEnvironmentAsGettextDoes) {
    struct Case {
        std::map<std::string, std::string> environment;
        QString language;
    };
    // The codeset and modifier are dropped: "fr_FR.UTF-8@euro" gives "fr_FR". In a LANGUAGE list
    // the first named entry decides, so "en_CA:fr" gives English although French follows, while
    // the empty entry at the head of ":fr" is passed over and "fr" is taken.
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "fr_CA"}}, ""}, // LANGUAGE is not read under C
        {{{"LANG", "en_CA.UTF-8"}}, ""},
        {{{"LANG", "fr_CA.UTF-8"}}, "fr_CA"},
        {{{"LANG", "fr_FR.UTF-8@euro"}}, "fr_FR"},
        {{{"LANG", "en_CA.UTF-8"}, {"LC_MESSAGES", "fr_CA.UTF-8"}}, "fr_CA"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_CA.UTF-8"}}, ""}, // LC_ALL wins
        {{{"LANG", "en_CA.UTF-8"}, {"LANGUAGE", "fr_CA:en"}}, "fr_CA"},
        {{{"LANG", "fr_CA.UTF-8"}, {"LANGUAGE", "en_CA:fr"}}, ""},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ":fr"}}, "fr"},
    };
    for (const Case& c : cases) {
        // Names the failing row by its variables; for the row without any, the trace is empty.
        std::string described;
        for (const auto& [name, value] : c.environment)
            described += name + "=" + value + " ";
        SCOPED_TRACE(described);
        // A variable absent from the row comes back as a null QByteArray, the way qgetenv reports
        // an unset one.
        EXPECT_EQ(uiLanguage([&c](const char* name) {
                      const auto found = c.environment.find(name);
                      return found == c.environment.end() ? QByteArray()
                                                          : QByteArray(found->second.c_str());
                  }),
                  c.language);
    }
}

TEST(Catalogue, EveryTextOfTheProgramIsInItAndTranslated) {
    // lupdate rewrites the .ts file it is given, so it works on a copy and the source tree stays
    // as it was. A copy left by an interrupted run is overwritten.
    const fs::path copy = fs::temp_directory_path() / "zarv-check_fr_CA.ts";
    fs::copy_file(fs::path(ZARV_SOURCE_DIR) / "translations" / "quorvane_fr_CA.ts", copy,
                  fs::copy_options::overwrite_existing);
    // lupdate sits beside lrelease; a text marked in the sources but missing here is new.
    const fs::path lupdate = fs::path(ZARV_LRELEASE).parent_path() / "lupdate";
    const std::string scanned =
        commandOutput(test::quoted(lupdate) + " -no-obsolete -locations none " +
                      quoted(fs::path(ZARV_SOURCE_DIR) / "src") + " -ts " + test::quoted(copy));
    // The opening parenthesis belongs to the match: without it "10 new and" would pass as well.
    EXPECT_THAT(scanned, ::testing::HasSubstr("(0 new and")) << scanned;
    const std::string said = commandOutput(std::string(ZARV_LRELEASE) + " " + test::quoted(copy) +
                                           " -qm " + test::quoted(copy.string() + ".qm"));
    // The space before the 0 keeps "10 unfinished" from matching.
    EXPECT_THAT(said, ::testing::HasSubstr(" and 0 unfinished)")) << said;
    // An empty catalogue would also have nothing unfinished, so it is ruled out here. The leading
    // space again matters: "250 translation(s)" must not count as zero.
    EXPECT_THAT(said, ::testing::Not(::testing::HasSubstr(" 0 translation(s)")));
    // The checks above are EXPECTs, which do not leave the test when they fail, so both temporary
    // files are still removed.
    fs::remove(copy);
    fs::remove(copy.string() + ".qm");
}

// The program's own message when it has no display, as the dealer's shell gets it.
QString noDisplaySaid(const std::map<QString, QString>& language) {
    // The checks in this function are EXPECTs because ASSERT needs a function that returns void.
    // After a failure the caller still gets whatever was written to standard error.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without the display variables the program has nowhere to open a window even when the tests
    // run on a desktop. The language variables go too, so that the tester's own locale does not
    // decide the message.
    for (const char* name :
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(name);
    environment.insert("LANG", "C.UTF-8");
    // Comes after the default LANG, because insert replaces an existing value: a row with its own
    // LANG overrides C.UTF-8.
    for (const auto& [name, value] : language)
        environment.insert(name, value);
    program.setProcessEnvironment(environment);
    program.start(QUORVANE_PROGRAM, {});
    EXPECT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    return QString::fromUtf8(program.readAllStandardError());
}

// The whole of standard error is compared, final newline included, so any further line the program
// prints also fails the test.
TEST(Catalogue, TheProgramSpeaksFrenchWhereAskedAndEnglishAsWrittenElsewhere) {
    const QString english = QStringLiteral(
        "quorvane: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "zarv-cfg works on saved configurations without one.\n");
    const QString french = QString::fromUtf8(
        "quorvane : aucun écran où ouvrir une fenêtre (ni DISPLAY ni WAYLAND_DISPLAY n’est "
        "défini); zarv-cfg traite les configurations enregistrées sans écran.\n");
    EXPECT_EQ(noDisplaySaid({}), english);
    EXPECT_EQ(noDisplaySaid({{"LANG", "en_CA.UTF-8"}}), english);
    EXPECT_EQ(noDisplaySaid({{"LANG", "fr_CA.UTF-8"}}), french);
    EXPECT_EQ(noDisplaySaid({{"LANG", "fr_FR.UTF-8"}}), french) << "the Canadian French";
    EXPECT_EQ(noDisplaySaid({{"LANG", "en_CA.UTF-8"}, {"LANGUAGE", "fr_CA"}}), french);
    // The same LANGUAGE that gives French under en_CA has no effect when the locale is C.
    EXPECT_EQ(noDisplaySaid({{"LANG", "C"}, {"LANGUAGE", "fr_CA"}}), english);
}

class FrenchViewTest : public InFrench<ViewTest> {};

TEST_F(FrenchViewTest, TheHelpWindowAndTheNewMenuItemsSpeakFrench) {
    QAction* recent = menuItem(*view->menuBar(), "Configurer",
                               QString::fromUtf8("Ouvrir un fichier récent").toStdString());
    ASSERT_NE(recent, nullptr);
    // Sent by hand, the signal does what opening the menu would do without popping it up; the
    // entries are read only afterwards.
    emit recent->menu()->aboutToShow();
    EXPECT_EQ(recent->menu()->actions().at(0)->text(), QString::fromUtf8("Aucun fichier récent"));
    EXPECT_NE(menuItem(*view->menuBar(), "Rapport",
                       QString::fromUtf8("Aperçu avant impression").toStdString()),
              nullptr);
    // The menus the catalogue translates whole, older items with the new.
    EXPECT_NE(menuItem(*view->menuBar(), "Configurer", "Charger une configuration"), nullptr);
    view->help().showHelp();
    const auto* help = view->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QString::fromUtf8("Aide de Quorvane"));
}

// The core's reasons follow the program's language: a file that does not load is told in
// French, from the core's catalogue beside the program, and in English as written otherwise.
TEST_F(FrenchViewTest, AFileThatDoesNotLoadIsToldInFrench) {
    // The unnamed stream is closed at the end of this statement, leaving a file of zero bytes in
    // the test's own folder, which SetUp made the current one.
    std::ofstream("EMPTY.CFG", std::ios::binary);
    const fs::path catalogues = fs::path(QUORVANE_PROGRAM).parent_path() / "locale";
    // The Qt catalogue stays French throughout; only the core's language changes.
    for (const auto& [language, sentence] :
         {std::pair{"fr_CA", "EMPTY.CFG n'est pas une configuration Quorvane : il est vide. "
                             "Votre travail en cours est inchangé."},
          std::pair{"", "EMPTY.CFG is not a Quorvane configuration: it is empty. Your current "
                        "work is unchanged."}}) {
        SCOPED_TRACE(language);
        speak(language, catalogues);
        // The box has to be scripted before loadFile runs, since a window nobody expects fails the
        // test. Its title is the same in both passes; only the sentence changes.
        script().expectBox("ERREUR!", QString::fromUtf8(sentence)).pressOk();
        view->configure().loadFile("EMPTY.CFG");
    }
    speak("", catalogues);
}

// One choice sets the program's texts, the French forms and the core's reasons, and English
// again takes all three back, however often French was chosen before.
TEST(SessionLanguageTest, EnglishAgainTakesBackTheTextsTheFormsAndTheReasons) {
    // Reads the three things a language choice touches as one tuple, so a single comparison shows
    // whether any of them was left behind.
    const auto spoken = [] {
        return std::tuple{QCoreApplication::translate("zarv::ZARVView", "Display Window"),
                          speaksFrench(), std::string(said("the name is empty"))};
    };
    // Taken before the first choice, so the end of the test is measured against the real starting
    // state and not against literals.
    const auto english = spoken();
    SessionLanguage language;
    ASSERT_TRUE(language.choose(QStringLiteral("fr_CA"), builtFolders()));
    // French is chosen twice on purpose: if the second choice merely piled its texts on the first,
    // one return to English would leave French showing.
    ASSERT_TRUE(language.choose(QStringLiteral("fr"), builtFolders()));
    EXPECT_EQ(spoken(), std::tuple(QString::fromUtf8("Fenêtre d'affichage"), true,
                                   std::string("le nom est vide")));
    EXPECT_TRUE(language.choose(QString(), builtFolders()));
    EXPECT_EQ(spoken(), english);
}

TEST_F(ViewTest, StatusWindowShowsAmountsAndTaxesInTheSessionsLanguage) {
    // The literals below are split after \xA0 where a digit follows, because a hex escape takes in
    // every hex digit after it: "\xA0129" would be read as one number too large for a char. Before
    // "%" no split is needed.
    struct Case {
        bool french;
        std::vector<std::string> lines;
    };
    // The French is in Windows-1252, as the status window holds it: 0xA0 is the no-break space.
    const Case cases[] = {
        {false, {"  Total Price:  $1129.00", "  Taxes:          G.S.T. 5 % + Q.S.T. 9.975 %"}},
        {true,
         {"  Prix total :  1\xA0"
          "129,00 $",
          "  Taxes :         TPS\xA0"
          "5\xA0% + TVQ\xA0"
          "9,975\xA0%"}},
    };
    auto board = std::make_unique<MotherBoard>();
    board->initialize();
    board->setExactPrice(1129.0);
    record.setMotherBoard(std::move(board));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.french ? "French" : "English");
        // Lives for one pass of the loop, so French ends with its row; for the English row it
        // stays empty.
        std::optional<FrenchSession> french;
        if (c.french) {
            ASSERT_TRUE(french.emplace().loaded());
        }
        ShopDetails shop;
        // Quebec is what puts two taxes on the line, G.S.T. at 5 % and Q.S.T. at 9.975 %.
        shop.province = "QC";
        view->setShopDetails(shop);
        EXPECT_EQ(status().at(3), c.lines[0]);
        EXPECT_EQ(status().at(4), c.lines[1]);
    }
}

} // namespace
} // namespace zarv::test
