// An invoice is in the language the shop issued it in, through zarv-cfg and its helper, and
// stays so: a copy made later, and the credit note that cancels it, are in the same language
// whatever the shop chose since.

#ifdef ZARV_RENDER_PROGRAM

#include "fixtures/Priced.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceService.h"
#include "support/Pdf.h"
#include "support/TempFolder.h"
#include "tools/ConfigCommands.h"
#include "tools/InvoiceCommands.h"
#include "tools/ShopCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class DocumentLanguageTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        config_ = dir_ / "TREMBLAY.CFG";
        ASSERT_TRUE(saveToFile(*test::pricedRecord(2), config_).ok());
        register_ = (dir_ / "invoices.sqlite").string();
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ASSERT_EQ(run({"register", "init"}).code, kExitOk);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        TempFolderTest::TearDown();
    }
    struct Ran {
        int code;
        std::string err;
    };
    /// zarv-cfg with `args` and the test's register.
    Ran run(std::vector<std::string> args) const {
        args.insert(args.begin(), "zarv-cfg");
        args.insert(args.end(), {"--register", register_});
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());
        Tool tool;
        addConfigCommands(tool);
        addInvoiceCommands(tool, ZARV_RENDER_PROGRAM);
        addShopCommands(tool);
        std::ostringstream out, err;
        const int code = tool.run(static_cast<int>(argv.size()), argv.data(), Streams{out, err});
        return {code, err.str()};
    }
    void documentsIn(const char* language) const {
        const Ran set =
            run({"shop", "set", "--name", "Boutique Inforoute", "--address",
                 "1 rue Principale\nQu\u00E9bec QC", "--gst-number", "123456789RT0001",
                 "--qst-number", "1234567890TQ0001", "--province", "QC", "--language", language});
        ASSERT_EQ(set.code, kExitOk) << set.err;
    }
    /// The document's text, its blanks single spaces.
    std::string text(const std::string& pdf) const {
        std::string shown = test::pdfText(dir_ / pdf);
        for (const char* blank : {"\u00A0", "\u202F"})
            for (std::size_t at; (at = shown.find(blank)) != std::string::npos;)
                shown.replace(at, std::string(blank).size(), " ");
        return std::regex_replace(shown, std::regex("[ \n]+"), " ");
    }
    std::string path(const std::string& pdf) const { return (dir_ / pdf).string(); }

    fs::path config_;
    std::string register_;
};

TEST_F(DocumentLanguageTest, ADocumentKeepsTheLanguageItWasIssuedIn) {
    documentsIn("fr");
    ASSERT_EQ(run({"invoice", config_.string(), path("ONE.PDF"), "--date", "2026-12-25"}).code,
              kExitOk);
    const std::string french = text("ONE.PDF");
    for (const char* expected : {"FACTURE", "N\u00B0 000001", "Date : 25 d\u00E9cembre 2026",
                                 "TPS 5 %", "TVQ 9,975 %", "Sous-total", "Page 1 de 1"})
        EXPECT_THAT(french, HasSubstr(expected));
    EXPECT_THAT(french, Not(HasSubstr("INVOICE")));

    documentsIn("en");
    ASSERT_EQ(
        run({"invoice", config_.string(), path("TWO.PDF"), "--date", "2026-12-26", "--again"}).code,
        kExitOk);
    EXPECT_THAT(text("TWO.PDF"), HasSubstr("INVOICE No. 000002"));

    // Made again, each is what it was; the shop's choice since changes neither.
    ASSERT_EQ(run({"reprint", "1", path("ONE-COPY.PDF")}).code, kExitOk);
    EXPECT_EQ(text("ONE-COPY.PDF"), french);
    ASSERT_EQ(
        run({"credit", "1", path("CN1.PDF"), "--reason", "Retour", "--date", "2027-01-01"}).code,
        kExitOk);
    EXPECT_THAT(text("CN1.PDF"), HasSubstr("NOTE DE CR\u00C9DIT N\u00B0 CN000001"));
    EXPECT_THAT(text("CN1.PDF"), HasSubstr("Date : 1er janvier 2027"));
    documentsIn("fr");
    ASSERT_EQ(run({"credit", "2", path("CN2.PDF"), "--reason", "Returned"}).code, kExitOk);
    EXPECT_THAT(text("CN2.PDF"), HasSubstr("CREDIT NOTE No. CN000002"));

    // What the register keeps of the English invoice is as it was before there were languages.
    auto store = openRegisterStore(register_);
    ASSERT_TRUE(store.ok());
    const auto english = (*store)->find(Series::Invoice, 2);
    ASSERT_TRUE(english.ok() && english->has_value());
    EXPECT_THAT((*english)->issuedAs, HasSubstr("\"version\":1"));
    EXPECT_THAT((*english)->issuedAs, Not(HasSubstr("language")));
}

} // namespace
} // namespace zarv::tools

#endif
