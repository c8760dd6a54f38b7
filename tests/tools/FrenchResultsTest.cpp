// What zarv-cfg's commands print on success, its labels and the parser's complaints, in French
// for a French user and in English byte for byte as before for everyone else; what programs
// read (JSON, the quotation) stays English.

#ifdef ZARV_CFG_PROGRAM

#include "fixtures/Typical.h"
#include "support/Pdf.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarv::tools {
namespace {

using ::testing::HasSubstr;

// Runs the built program in a process of its own, so that every call gets its own LANG and nothing
// of the tester's environment. The shop is set up sparsely on purpose: the expected "shop show"
// text relies on most details being unset.
class FrenchResultsTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        typical_ = writeFile("TYPICAL.CFG", test::typicalFile()).string();
        register_ = (dir_ / "shop.sqlite").string();
        ASSERT_THAT(ran("LANG=C", "register init --register " + register_), HasSubstr(" made"));
        // The custom tax is given as four parts, X,1,compound,77, and comes back in the shop's
        // details as "X 1 %, compound, No. 77".
        ASSERT_THAT(
            ran("LANG=C", "shop set --register " + register_ +
                              " --name Boutique --province QC --custom-tax X,1,compound,77"),
            HasSubstr("were saved"));
    }

    /// Both streams of the program, run with only `environment` set and its data in the test's
    /// folder.
    std::string ran(const std::string& environment, const std::string& arguments) const {
        // env -i empties the environment, so PATH has to be given again, and HOME keeps the
        // program's own data in the test's folder. With 2>&1 a stray warning on either stream
        // would break the exact English comparison. The arguments are pasted in unquoted and split
        // by the shell, so a single argument cannot hold a blank.
        return test::commandOutput("env -i PATH=/usr/bin:/bin HOME=" + test::quoted(dir_) + " " +
                                   environment + " " + test::quoted(ZARV_CFG_PROGRAM) + " " +
                                   arguments + " 2>&1");
    }

    std::string typical_, register_;
};

TEST_F(FrenchResultsTest, ResultsLabelsAndParserComplaintsSpeakFrenchAndEnglishAsBefore) {
    // Begins with a blank so that it can be joined straight onto a command.
    const std::string reg = " --register " + register_;
    // English is compared whole, byte for byte, while French is searched for chosen lines; a
    // French list may therefore name only the lines worth checking.
    struct Case {
        std::string arguments;
        std::string english;             ///< the whole output in English
        std::vector<std::string> french; ///< lines the French output holds
    };
    // Each case runs three times on one register, so a command listed here must leave the register
    // as it found it: it either reads or is refused. That is why the backup is aimed at a file
    // that exists and the removal at a customer nobody has. The case with both a bad number and
    // --bogus shows that the parser's complaint comes before the command's own.
    const std::vector<Case> cases{
        {"check " + typical_ + " extra",
         "zarv-cfg: The following argument was not expected: extra (see zarv-cfg --help)\n",
         {"zarv-cfg: argument inattendu : extra (voir zarv-cfg --help)\n"}},
        {"check",
         "zarv-cfg: FILE.CFG is required (see zarv-cfg --help)\n",
         {"zarv-cfg: FILE.CFG est requis (voir zarv-cfg --help)\n"}},
        {"shop",
         "zarv-cfg: A subcommand is required (see zarv-cfg --help)\n",
         {"zarv-cfg: une commande est requise (voir zarv-cfg --help)\n"}},
        {"quote " + typical_ + " --province",
         "zarv-cfg: --province: 1 required TEXT missing (see zarv-cfg --help)\n",
         {"zarv-cfg: --province : il manque sa valeur (voir zarv-cfg --help)\n"}},
        {"invoices --json --csv" + reg,
         "zarv-cfg: --json excludes --csv (see zarv-cfg --help)\n",
         {"zarv-cfg: --json et --csv s'excluent (voir zarv-cfg --help)\n"}},
        {"register init --first 0" + reg,
         "zarv-cfg: --first: Value 0 not in range 1 to 999999999 (see zarv-cfg --help)\n",
         {"zarv-cfg: --first : la valeur 0 n'est pas entre 1 et 999999999 (voir zarv-cfg "
          "--help)\n"}},
        {"reprint x OUT.PDF" + reg + " --bogus",
         "zarv-cfg: The following argument was not expected: --bogus (see zarv-cfg --help)\n",
         {"zarv-cfg: argument inattendu : --bogus (voir zarv-cfg --help)\n"}},
        {"shop show" + reg,
         "Name:           Boutique\n"
         "Address:        (not set)\n"
         "Telephone:      (not set)\n"
         "E-mail:         (not set)\n"
         "G.S.T./H.S.T.:  (not set)\n"
         "Q.S.T. No.:     (not set)\n"
         "Taxes:          QC\n"
         "Custom tax:     X 1 %, compound, No. 77\n"
         "Payment:        (not set)\n",
         {"Nom :                Boutique\n", "Courriel :           (non défini)\n",
          "Taxe personnalisée : X 1 %, composée, no 77\n"}},
        {"taxes --date 2020-01-01 --province QC" + reg,
         "Quebec (QC) on 2020-01-01, in force from 2013-01-01:\n  G.S.T. 5 %\n  Q.S.T. 9.975 %\n",
         {"Quebec (QC) le 2020-01-01, en vigueur depuis le 2013-01-01 :\n"}},
        {"register check" + reg,
         "The invoice register " + register_ + " is whole.\n",
         {"Le registre des factures " + register_ + " est intact.\n"}},
        {"invoices" + reg,
         "Number  Date  Customer  Total  Status  File  Issued\n",
         {"Numéro  Date  Client  Total  État  Fichier  Émis\n"}},
        {"invoices --check" + reg,
         "Every document is in place as it was issued.\n",
         {"Chaque document est en place tel qu'il a été émis.\n"}},
        {"customers" + reg,
         "Name  E-mail  Address  Invoices  Total\n0 customers\n",
         {"Nom  Courriel  Adresse  Factures  Total\n0 clients\n"}},
        {"catalogue list" + reg,
         "Kind  Name  Manufacturer  Cost  Price  Changed\n0 entries\n",
         {"Sorte  Nom  Fabricant  Coût  Prix  Modifié\n0 entrées\n"}},
        {"reprint x OUT.PDF" + reg,
         "zarv-cfg: x is no invoice number (123) or credit note (CN000004)\n",
         {"zarv-cfg: x n'est ni un numéro de facture (123) ni une note de crédit (CN000004)\n"}},
        {"reprint 5 OUT.PDF" + reg,
         "zarv-cfg: there is no invoice 000005 in " + register_ + "\n",
         {"zarv-cfg: il n'y a pas de facture 000005 dans " + register_ + "\n"}},
        {"customers remove Nobody" + reg,
         "zarv-cfg: no customer named Nobody is kept; nothing was removed\n",
         {"zarv-cfg: aucun client nommé Nobody n'est gardé ; rien n'a été retiré\n"}},
        {"register backup " + typical_ + reg,
         "zarv-cfg: " + typical_ + " already exists; it was left as it was\n",
         {"zarv-cfg: " + typical_ + " existe déjà ; il a été laissé tel quel\n"}},
        // Said by the register's module, which keeps a copy of its own of the language.
        {"invoice " + typical_ + " - --no-register",
         "zarv-cfg: --no-register needs --number N, the number the copy shows\n",
         {"zarv-cfg: --no-register demande --number N, le numéro que montre la copie\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Both a bare C locale and an English one must give the same text, so an unknown or plain
        // locale does not fall into French.
        EXPECT_EQ(ran("LANG=C", c.arguments), c.english);
        EXPECT_EQ(ran("LANG=en_CA.UTF-8", c.arguments), c.english);
        const std::string french = ran("LANG=fr_CA.UTF-8", c.arguments);
        for (const std::string& line : c.french)
            EXPECT_THAT(french, HasSubstr(line));
    }
}

TEST_F(FrenchResultsTest, WhatProgramsReadStaysEnglish) {
    // These are the outputs that other programs parse. The arguments are whole strings with the
    // register already in them, as dump takes a configuration file and no register.
    for (const std::string& arguments :
         {"shop show --json --register " + register_, "dump " + typical_,
          "invoices --csv --register " + register_,
          "taxes --json --date 2020-01-01 --province QC --register " + register_}) {
        SCOPED_TRACE(arguments);
        // The French run is compared with the C run rather than with fixed text, so the test holds
        // the language steady without pinning the formats themselves.
        EXPECT_EQ(ran("LANG=fr_CA.UTF-8", arguments), ran("LANG=C", arguments));
    }
}

} // namespace
} // namespace zarv::tools

#endif
