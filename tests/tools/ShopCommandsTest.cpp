/*
 * Tests the taxes, shop and quote commands of zarv-cfg by running them and reading their text or
 * JSON output. Each test has a configuration saved in its folder and a path for a register, which
 * exists only after makeRegister. Tests that change shop details read them back with shown(), and
 * after a refused change they compare again to see that nothing was kept. The quote test then
 * follows those details into the tax lines and the total.
 */
#include "tools/ShopCommands.h"

#include "fixtures/Priced.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "support/TempFolder.h"
#include "support/ZarvCfg.h"
#include "tools/ConfigCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::Ran;

class ShopCommandsTest : public test::TempFolderTest {
protected:
    // Only the configuration is written here. The register is left as a bare path because some
    // tests check what commands do without one.
    void SetUp() override {
        TempFolderTest::SetUp();
        register_ = (dir_ / "invoices.sqlite").string();
        config_ = (dir_ / "SMITH.CFG").string();
        ASSERT_TRUE(saveToFile(*test::pricedRecord(0), config_).ok());
    }
    Ran run(std::vector<std::string> args) const { return test::runZarvCfg(std::move(args)); }
    /// A register, made as `zarv-cfg register init` makes one, remembered in this test's folder.
    void makeRegister() const {
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        // XDG_CONFIG_HOME has to be set before this call for the memory to land in the test's
        // folder and not in the developer's own settings.
        const auto memory = defaultMemoryPath();
        ASSERT_TRUE(memory.ok());
        ASSERT_TRUE(InvoiceService::create(register_, 1, *memory).ok());
    }
    // Runs for tests that never called makeRegister too, where unsetting the variable has no
    // effect.
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        TempFolderTest::TearDown();
    }
    // Gives the details as parsed JSON, so a test can check one field or compare the whole state
    // before and after a command.
    nlohmann::json shown() const {
        const Ran show = run({"shop", "show", "--json", "--register", register_});
        EXPECT_EQ(show.code, kExitOk) << show.err;
        return nlohmann::json::parse(show.out);
    }

    std::string register_;
    std::string config_;
};

TEST_F(ShopCommandsTest, TaxesPrintTheSchemeInForceOnADate) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The first two cases lie either side of a rate change: 31 March 2025 still has 15 %, and 1
    // April has 14 %. In the third, the second tax is charged on the price plus the first: on
    // $100.00, G.S.T. is $5.00 and P.S.T. is 10 % of $105.00, or $10.50.
    const Case cases[] = {
        {{"--province", "NS", "--date", "2025-03-31"},
         "Nova Scotia (NS) on 2025-03-31, in force from 2010-07-01:\n  H.S.T. 15 %\n"},
        {{"--province", "NS", "--date", "2025-04-01"},
         "Nova Scotia (NS) on 2025-04-01, in force from 2025-04-01:\n  H.S.T. 14 %\n"},
        {{"--province", "PE", "--date", "2012-06-01"},
         "Prince Edward Island (PE) on 2012-06-01, in force from 2008-01-01:\n  G.S.T. 5 %\n"
         "  P.S.T. 10 %, on the price with the taxes before it\n"},
        {{"--date", "2026-01-01", "--register", "(none)"},
         "1991 (G.S.T. 7 %, P.S.T. 8 %) (1991) on 2026-01-01, in force from 1991-01-01:\n"
         "  G.S.T. 7 %\n  P.S.T. 8 %\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"taxes"};
        // "(none)" stands for this test's register path. No register is made there, so that case
        // shows the rates used when neither a province nor a shop decides.
        for (const std::string& a : c.args)
            args.push_back(a == "(none)" ? register_ : a);
        const Ran ran = run(args);
        EXPECT_EQ(ran.code, kExitOk) << ran.err;
        EXPECT_EQ(ran.out, c.says);
    }
    const Ran json = run({"taxes", "--province", "QC", "--date", "2026-12-22", "--json"});
    ASSERT_EQ(json.code, kExitOk) << json.err;
    const auto scheme = nlohmann::json::parse(json.out);
    EXPECT_EQ(scheme["scheme"], "QC");
    EXPECT_EQ(scheme["from"], "2013-01-01");
    ASSERT_EQ(scheme["taxes"].size(), 2u);
    EXPECT_EQ(scheme["taxes"][1]["label"], "Q.S.T. 9.975 %");
    // The rate is a whole number of thousandths of a percent, so 9.975 % is 9975 and needs no
    // rounding.
    EXPECT_EQ(scheme["taxes"][1]["rate_thousandths"], 9975);
    EXPECT_EQ(scheme["taxes"][1]["compound"], false);

    // One bad value in each: QB is not a province code, while ON is valid and 30 February is not a
    // day.
    for (const auto& bad :
         {std::vector<std::string>{"taxes", "--province", "QB"},
          std::vector<std::string>{"taxes", "--province", "ON", "--date", "2026-02-30"}}) {
        const Ran refused = run(bad);
        EXPECT_EQ(refused.code, kExitTrouble);
        EXPECT_THAT(refused.err, ::testing::StartsWith("zarv-cfg: "));
    }
}

TEST_F(ShopCommandsTest, SetKeepsWhatIsNotGivenAndRefusesWrongDetailsWhole) {
    // Showing details without a register succeeds and says that there are none, whereas setting
    // them is refused. Neither may create the file, so both checks come before makeRegister.
    const Ran none = run({"shop", "show", "--register", register_});
    ASSERT_EQ(none.code, kExitOk);
    EXPECT_THAT(none.out, HasSubstr("No shop details are set"));
    EXPECT_FALSE(fs::exists(register_)) << "showing makes no register";
    const Ran nowhere = run({"shop", "set", "--register", register_, "--name", "Velmoria"});
    EXPECT_EQ(nowhere.code, kExitTrouble) << "the details are kept with a register made on purpose";
    EXPECT_FALSE(fs::exists(register_));
    makeRegister();

    // A custom tax is given as name, rate, an optional "compound" and an optional number.
    // Repeating the option adds another tax, and the order given is the order kept.
    ASSERT_EQ(run({"shop", "set", "--register", register_, "--name", "Velmoria", "--gst-number",
                   "123456789RT0001", "--province", "custom", "--custom-tax",
                   "Island Tax,9.5,compound,IT-42", "--custom-tax", "Levy,1"})
                  .code,
              kExitOk);
    // Only the phone is given, so the name, province and taxes read back below must come from the
    // command before.
    ASSERT_EQ(run({"shop", "set", "--register", register_, "--phone", "(416) 555-0100"}).code,
              kExitOk);
    // This copy is also the reference for the comparison at the end of the test.
    nlohmann::json shop = shown();
    EXPECT_EQ(shop["name"], "Velmoria");
    EXPECT_EQ(shop["phone"], "(416) 555-0100");
    EXPECT_EQ(shop["province"], "custom");
    ASSERT_EQ(shop["custom_taxes"].size(), 2u);
    EXPECT_EQ(shop["custom_taxes"][0]["number"], "IT-42");
    EXPECT_EQ(shop["custom_taxes"][0]["compound"], true);
    EXPECT_EQ(shop["custom_taxes"][1]["rate"], "1");

    // The new name is valid but both numbers are wrong. The message must mention both, so checking
    // cannot stop at the first, and the name must not be saved either.
    const Ran refused = run({"shop", "set", "--register", register_, "--name", "Other",
                             "--gst-number", "12345", "--qst-number", "1234567890TQ1"});
    EXPECT_EQ(refused.code, kExitTrouble);
    EXPECT_THAT(refused.err, HasSubstr("registration number \"12345\""));
    EXPECT_THAT(refused.err, HasSubstr("Q.S.T. number \"1234567890TQ1\""));
    EXPECT_THAT(refused.err, HasSubstr("the shop details were not changed"));
    // Five fields are one more than the fullest form above has.
    const Ran badTax =
        run({"shop", "set", "--register", register_, "--custom-tax", "Levy,1,2,3,4"});
    EXPECT_EQ(badTax.code, kExitTrouble);
    // One comparison covers both refusals, since neither may change anything.
    EXPECT_EQ(shown(), shop) << "nothing of a refused change is kept";
}

// The rates come from three places in turn: the 1991 scheme while the shop has no province, then
// the shop's province, then --province, which applies to its own run.
TEST_F(ShopCommandsTest, QuoteChargesTheShopsTaxesOrThoseOfProvince) {
    makeRegister();
    // Returns three lines, from the fifth to the third from the end, without their indentation.
    // The quote must therefore print at least five lines; of ten, these are the sixth to the
    // eighth.
    const auto totals = [&](std::vector<std::string> more) {
        std::vector<std::string> args{"quote", config_, "--register", register_};
        args.insert(args.end(), more.begin(), more.end());
        const Ran quote = run(args);
        EXPECT_EQ(quote.code, kExitOk) << quote.err;
        std::istringstream lines(quote.out);
        std::vector<std::string> all;
        // Empty lines are passed on as they are, because the search finds nothing in them and
        // substr would throw.
        for (std::string line; std::getline(lines, line);)
            all.push_back(line.empty() ? line : line.substr(line.find_first_not_of(' ')));
        return std::vector<std::string>(all.end() - 5, all.end() - 2);
    };
    // The configuration's date, 22/12/26, gives the rates.
    EXPECT_EQ(totals({}), (std::vector<std::string>{"G.S.T.: $   150.82", "P.S.T.: $   172.36",
                                                    "Total: $  2477.74"}));
    ASSERT_EQ(run({"shop", "set", "--register", register_, "--province", "QC"}).code, kExitOk);
    // Each tax is rounded to the cent on the subtotal of 2154.56: 5 % is 107.728, so 107.73, and
    // 9.975 % is 214.917, so 214.92. The sum is 2477.21.
    EXPECT_EQ(totals({}),
              (std::vector<std::string>{"G.S.T. 5 %: $   107.73", "Q.S.T. 9.975 %: $   214.92",
                                        "Total: $  2477.21"}));
    // With a single tax the three lines reach back to the subtotal. 13 % of 2154.56 is 280.0928,
    // so 280.09, and the total is 2434.65. The shop is still set to QC, so --province takes
    // precedence.
    EXPECT_EQ(totals({"--province", "ON"}),
              (std::vector<std::string>{"Sub Total: $  2154.56", "H.S.T. 13 %: $   280.09",
                                        "Total: $  2434.65"}));
    const Ran refused = run({"quote", config_, "--register", register_, "--province", "ZZ"});
    EXPECT_EQ(refused.code, kExitTrouble);
    // The province is refused before any of the quote is printed.
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, HasSubstr("--province ZZ: \"ZZ\" is no province"));
}

TEST_F(ShopCommandsTest, TheDocumentLanguageIsSetAndShown) {
    makeRegister();
    // Nothing has been set yet, so this reads the default of a new register.
    EXPECT_EQ(shown()["language"], "en") << "a shop that never chose sends English documents";
    ASSERT_EQ(run({"shop", "set", "--register", register_, "--language", "fr"}).code, kExitOk);
    EXPECT_EQ(shown()["language"], "fr");
    EXPECT_THAT(run({"shop", "show", "--register", register_}).out,
                HasSubstr("Documents in:   fr"));
    // Refused while "fr" is in force, so the last check can tell an untouched setting from one
    // that fell back to "en".
    const Ran refused = run({"shop", "set", "--register", register_, "--language", "de"});
    EXPECT_EQ(refused.code, kExitTrouble);
    EXPECT_THAT(refused.err, HasSubstr("document language \"de\""));
    EXPECT_EQ(shown()["language"], "fr") << "a refused change changes nothing";
}

} // namespace
} // namespace zarv::tools
