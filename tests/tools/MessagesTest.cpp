// zarv-cfg in the user's language: chosen from the environment as the program chooses its own,
// French from the catalogue, and English byte for byte as it always was.

#include "tools/Messages.h"

#include "support/Pdf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zarv::tools {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(MessageLanguage, FollowsTheVariablesInTheirOrder) {
    struct Case {
        std::map<std::string, std::string> set;
        const char* language;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "fr_CA.UTF-8"}}, "fr_CA"},
        {{{"LANG", "fr_FR.UTF-8@euro"}}, "fr_FR"},
        {{{"LANG", "en_CA.UTF-8"}}, ""},
        {{{"LANG", "en_CA.UTF-8"}, {"LC_MESSAGES", "fr_CA.UTF-8"}}, "fr_CA"},
        {{{"LC_MESSAGES", "fr_CA.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, ""},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr_CA:de"}}, "fr_CA"},
        {{{"LANG", "fr_CA.UTF-8"}, {"LANGUAGE", ":en"}}, ""},
        // In the C locale LANGUAGE is not read, as gettext and the program do.
        {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "fr_CA"}}, ""},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "fr_CA"}}, ""},
        {{{"LANGUAGE", "fr_CA"}}, ""},
    };
    for (const Case& c : cases) {
        const std::string language = messageLanguage([&](const char* name) {
            const auto found = c.set.find(name);
            return found == c.set.end() ? std::string() : found->second;
        });
        EXPECT_EQ(language, c.language) << ::testing::PrintToString(c.set);
    }
}

TEST(Messages, EnglishFillsEachMarkerOnceWithWhatItIsGiven) {
    EXPECT_EQ(said("unknown command %1 (see zarv-cfg --help)", {"%2"}),
              "unknown command %2 (see zarv-cfg --help)");
    EXPECT_EQ(said("%1 and %2, 100%", {"a", "b"}), "a and b, 100%");
    EXPECT_EQ(said(""), std::string()) << "not the catalogue's header";
}

#ifdef ZARV_CFG_PROGRAM
/// What the program says on both streams, run with only `environment` set.
std::string ran(const std::string& environment, const std::string& arguments) {
    return test::commandOutput("env -i PATH=/usr/bin:/bin " + environment + " " +
                               test::quoted(ZARV_CFG_PROGRAM) + " " + arguments + " 2>&1");
}

TEST(Messages, FrenchHelpAndErrorsAndEnglishAsBefore) {
    // No fr_CA locale needs to be installed for its messages.
    for (const char* french : {"LANG=fr_CA.UTF-8", "LANG=de_DE.UTF-8 LANGUAGE=fr_CA",
                               "LC_ALL=fr_FR.UTF-8", "LC_MESSAGES=fr_CA.UTF-8 LANG=en_CA.UTF-8"}) {
        SCOPED_TRACE(french);
        const std::string help = ran(french, "--help");
        for (const char* expected :
             {"Lit, vérifie, chiffre, copie et imprime", "Utilisation: zarv-cfg [OPTIONS] COMMANDE",
              "Affiche cette aide et quitte", "Commandes:", "Fait la facture de la configuration",
              "Code de sortie : 0 en cas de succès"})
            EXPECT_THAT(help, HasSubstr(expected));
        const std::string invoice = ran(french, "invoice --help");
        EXPECT_THAT(invoice, HasSubstr("  --date TEXTE "));
        EXPECT_THAT(invoice,
                    HasSubstr(" date de la facture, AAAA-MM-JJ (par défaut : aujourd'hui)"));
        EXPECT_EQ(ran(french, "frobnicate"),
                  "zarv-cfg: commande inconnue frobnicate (voir zarv-cfg --help)\n");
        EXPECT_THAT(ran(french, "import-list /nonexistent/list.txt OUT.CFG"),
                    ::testing::StartsWith("zarv-cfg: impossible de lire /nonexistent/list.txt : "));
        EXPECT_EQ(ran(french, "taxes --date 2026-13-01"),
                  "zarv-cfg: --date 2026-13-01 n'est pas une date de la forme AAAA-MM-JJ\n");
    }
    const std::string english = ran("", "--help");
    EXPECT_THAT(english, HasSubstr("Usage: zarv-cfg [OPTIONS] SUBCOMMAND\n"));
    EXPECT_THAT(english, Not(HasSubstr("Utilisation")));
    for (const char* other : {"LANG=en_CA.UTF-8", "LC_ALL=C.UTF-8 LANGUAGE=fr_CA",
                              "LANG=fr_CA.UTF-8 LANGUAGE=en", "LANG=C"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(ran(other, "--help"), english);
        EXPECT_EQ(ran(other, "invoice --help"), ran("", "invoice --help"));
        EXPECT_EQ(ran(other, "frobnicate"),
                  "zarv-cfg: unknown command frobnicate (see zarv-cfg --help)\n");
        EXPECT_EQ(ran(other, "taxes --date 2026-13-01"),
                  "zarv-cfg: --date 2026-13-01 is no date of the form YYYY-MM-DD\n");
    }
}
#endif

} // namespace
} // namespace zarv::tools
