// zarv-cfg in the user's language: chosen from the environment as the program chooses its own,
// French from the catalogue, and English byte for byte as it always was.

#include "tools/Messages.h"

#include "support/Pdf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace zarv::tools {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Markers are filled in one pass over the original text, so an argument that looks like a marker
// stays as it is.
TEST(Messages, EnglishFillsEachMarkerOnceWithWhatItIsGiven) {
    EXPECT_EQ(said("unknown command %1 (see zarv-cfg --help)", {"%2"}),
              "unknown command %2 (see zarv-cfg --help)");
    // The list's order gives the numbers: "a" goes to %1 and "b" to %2. The percent sign after 100
    // has no digit behind it, so it is plain text.
    EXPECT_EQ(said("%1 and %2, 100%", {"a", "b"}), "a and b, 100%");
    EXPECT_EQ(said(""), std::string()) << "not the catalogue's header";
}

#ifdef ZARV_CFG_PROGRAM
/// What the program says on both streams, run with only `environment` set.
std::string ran(const std::string& environment, const std::string& arguments) {
    // env -i drops the tester's own LANG and LC_ variables, which would otherwise decide the
    // language. Both strings go to the shell unquoted, so that "LANG=x LANGUAGE=y" splits into two
    // settings; a caller must therefore quote any path inside `arguments` itself.
    return test::commandOutput("env -i PATH=/usr/bin:/bin " + environment + " " +
                               test::quoted(ZARV_CFG_PROGRAM) + " " + arguments + " 2>&1");
}

// The French settings cover LANG alone, LANGUAGE winning over a German LANG, LC_ALL alone, and
// LC_MESSAGES winning over an English LANG.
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
        // The whole output is compared, so any extra line on either stream fails the test.
        EXPECT_EQ(ran(french, "frobnicate"),
                  "zarv-cfg: commande inconnue frobnicate (voir zarv-cfg --help)\n");
        // Only the start is compared; the reason after the colon is left open.
        EXPECT_THAT(ran(french, "import-list /nonexistent/list.txt OUT.CFG"),
                    ::testing::StartsWith("zarv-cfg: impossible de lire /nonexistent/list.txt : "));
        EXPECT_EQ(ran(french, "taxes --date 2026-13-01"),
                  "zarv-cfg: --date 2026-13-01 n'est pas une date de la forme AAAA-MM-JJ\n");
    }
    // With no language variable set at all, this help is the yardstick for the English settings
    // below.
    const std::string english = ran("", "--help");
    EXPECT_THAT(english, HasSubstr("Usage: zarv-cfg [OPTIONS] SUBCOMMAND\n"));
    EXPECT_THAT(english, Not(HasSubstr("Utilisation")));
    // Two of these ask for French in vain: the C locale of LC_ALL makes LANGUAGE count for
    // nothing, and LANGUAGE=en overrides a French LANG.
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

// The core's reasons come from its own catalogue, in the program and in its register module
// alike; English stays as written.
TEST(Messages, TheCoresReasonsSpeakFrenchWhereAskedAndEnglishAsWritten) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("zarv-messages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string zero = (folder / "ZERO.CFG").string(), empty = (folder / "EMPTY").string();
    // One zero byte is enough to give `quote` a file whose first bytes are wrong.
    std::ofstream(zero, std::ios::binary).put('\0');
    std::ofstream{empty};
    struct Case {
        const char* arguments;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {"quote", "not a configuration (its first bytes are wrong)",
         "pas une configuration (ses premiers octets sont erronés)"},
        {"register check --register", "The file %1 is not an invoice register.",
         "Le fichier %1 n'est pas un registre des factures."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The first letter of the command picks the file: "quote" gets ZERO.CFG, "register check"
        // gets EMPTY. A new case whose command starts with q gets ZERO.CFG too.
        const std::string file = c.arguments[0] == 'q' ? zero : empty;
        const std::string arguments = std::string(c.arguments) + " " + test::quoted(file);
        // Puts the file's path where the expected text has %1, as the program does. A text without
        // the marker, such as the one for `quote`, comes back unchanged.
        const auto named = [&](const char* text) {
            std::string out = text;
            if (const auto at = out.find("%1"); at != std::string::npos)
                out.replace(at, 2, file);
            return out;
        };
        for (const char* french : {"LANG=fr_CA.UTF-8", "LANG=de_DE.UTF-8 LANGUAGE=fr"}) {
            const std::string said = ran(french, arguments);
            EXPECT_THAT(said, HasSubstr(named(c.french))) << french;
            // The English text must be absent as well, or a message printed in both languages
            // would pass.
            EXPECT_THAT(said, Not(HasSubstr(named(c.english)))) << french;
        }
        for (const char* english : {"", "LANG=en_CA.UTF-8", "LC_ALL=C LANGUAGE=fr_CA"})
            EXPECT_THAT(ran(english, arguments), HasSubstr(named(c.english))) << english;
    }
    std::filesystem::remove_all(folder);
}
#endif

} // namespace
} // namespace zarv::tools
