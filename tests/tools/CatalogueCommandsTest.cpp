/*
 * Runs the catalogue commands of zarv-cfg inside the test's process against SQLite registers made
 * in a temporary folder. CSV text goes in as standard input under the file name "-", and the exit
 * code and both streams come back for comparison. The tests hold that an export imports elsewhere
 * unchanged, that a single bad row stops a whole import, and that the table and the refusals keep
 * their wording. A register has to be created before a command can use it.
 */
#include "tools/CatalogueCommands.h"

#include "persist/InvoiceRegister.h"
#include "support/TempFolder.h"
#include "support/ZarvCfg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::Ran;

// The rows hold the awkward parts of CSV: a quoted name with a comma, a quoted note with a line
// break, empty cells, and the price 89.5, whose single decimal has to come back as 8950 cents.
const std::string kCatalogue =
    "kind,name,manufacturer,cost,price,clock_speed,math_sockets,soft_touch,note\r\n"
    "motherboard,486DX2-66,Micronics,850.00,1299.00,66 MHz,1,,\r\n"
    "keyboard,\"Model M, 101 keys\",IBM,,89.5,,,TRUE,\"buckling\r\nsprings\"\r\n"
    "other,Cable,,0.10,2.00,,,,\r\n";

class CatalogueCommandsTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The catalogue lives in a register made on purpose.
        ASSERT_TRUE(InvoiceRegister::create(registerPath(), 1).ok());
    }
    Ran run(std::vector<std::string> args, const std::string& input = "") const {
        return test::runZarvCfg(std::move(args), {}, input);
    }
    // Takes the register as a parameter because the round trip needs two of them; a test passes
    // just the subcommand and its own arguments.
    Ran catalogue(std::vector<std::string> args, const fs::path& reg,
                  const std::string& input = "") const {
        args.insert(args.begin(), "catalogue");
        args.insert(args.end(), {"--register", reg.string()});
        return run(args, input);
    }
    fs::path registerPath() const { return dir_ / "invoices.sqlite"; }
};

TEST_F(CatalogueCommandsTest, ExportThenImportGivesTheSameCatalogue) {
    const fs::path reg = dir_ / "shop.sqlite";
    ASSERT_TRUE(InvoiceRegister::create(reg, 1).ok());
    const Ran imported = catalogue({"import", "-"}, reg, kCatalogue);
    ASSERT_EQ(imported.code, kExitOk) << imported.err;
    EXPECT_EQ(imported.out, "Catalogue: 3 added, 0 updated, 0 left as they were.\n");
    const Ran exported = catalogue({"export"}, reg);
    ASSERT_EQ(exported.code, kExitOk) << exported.err;

    const fs::path copy = dir_ / "copy.sqlite";
    ASSERT_TRUE(InvoiceRegister::create(copy, 1).ok());
    // The second register starts empty, so equal exports show that nothing was lost, changed or
    // reordered on the way through CSV.
    const Ran again = catalogue({"import", "-"}, copy, exported.out);
    ASSERT_EQ(again.code, kExitOk) << again.err;
    EXPECT_EQ(catalogue({"export"}, copy).out, exported.out);
    const Ran listed = catalogue({"list", "--json"}, reg);
    const Ran listedCopy = catalogue({"list", "--json"}, copy);
    EXPECT_EQ(listed.out, listedCopy.out);
    const auto json = nlohmann::json::parse(listed.out);
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json[1]["name"], "Model M, 101 keys");
    // An empty cost cell is null rather than 0, which keeps an unknown cost apart from a cost of
    // nothing.
    EXPECT_EQ(json[1]["cost_cents"], nullptr);
    EXPECT_EQ(json[1]["price_cents"], 8950);
    EXPECT_EQ(json[1]["note"], "buckling\r\nsprings");
    EXPECT_EQ(json[0]["fields"]["math_sockets"], "1");

    // The same file again changes nothing.
    EXPECT_EQ(catalogue({"import", "-"}, copy, exported.out).out,
              "Catalogue: 0 added, 0 updated, 3 left as they were.\n");
}

TEST_F(CatalogueCommandsTest, ABadRowImportsNothingAndSaysWhere) {
    ASSERT_EQ(catalogue({"import", "-"}, registerPath(), kCatalogue).code, kExitOk);
    // Rows are counted with the heading as row 1, so the price "abc" is in row 4. The two good
    // rows before it would change one entry and add another if rows were stored as they were read.
    const std::string changed = "kind,name,manufacturer,price\r\n"
                                "motherboard,486DX2-66,Micronics,1199.00\r\n"
                                "monitor,New one,NEC,349.95\r\n"
                                "monitor,Old one,NEC,abc\r\n";
    const Ran refused = catalogue({"import", "-"}, registerPath(), changed);
    EXPECT_EQ(refused.code, kExitDamaged);
    EXPECT_EQ(refused.err, "zarv-cfg: standard input: row 4, column price: \"abc\" is not a price "
                           "(a decimal with a point and at most two decimals, as 1299.50); "
                           "nothing was imported\n");
    const Ran listed = catalogue({"list"}, registerPath());
    EXPECT_THAT(listed.out, HasSubstr("1299.00"));
    EXPECT_THAT(listed.out, ::testing::Not(HasSubstr("New one")));

    // Cutting the text at the bad row leaves two good ones: the motherboard's price changes and
    // the new monitor is added. Entries the file does not mention, such as the cable, are not
    // counted as left.
    const Ran updated =
        catalogue({"import", "-"}, registerPath(), changed.substr(0, changed.rfind("monitor,Old")));
    EXPECT_EQ(updated.out, "Catalogue: 1 added, 1 updated, 0 left as they were.\n");
}

TEST_F(CatalogueCommandsTest, ListShowsAKindAsATable) {
    ASSERT_EQ(catalogue({"import", "-"}, registerPath(), kCatalogue).code, kExitOk);
    const Ran listed = catalogue({"list", "--kind", "KEYBOARD"}, registerPath());
    ASSERT_EQ(listed.code, kExitOk) << listed.err;
    std::istringstream lines(listed.out);
    std::string heading, row, count;
    std::getline(lines, heading);
    std::getline(lines, row);
    std::getline(lines, count);
    EXPECT_EQ(heading, "Kind      Name               Manufacturer  Cost  Price  Changed");
    // The row is compared up to the first two digits of the year, since the rest of the Changed
    // column depends on when the test runs.
    EXPECT_TRUE(row.starts_with("keyboard  Model M, 101 keys  IBM              -  89.50  20"))
        << row;
    EXPECT_EQ(count, "1 entry");

    struct Case {
        std::vector<std::string> args;
        fs::path reg;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"list", "--kind", "socket"}, registerPath(), "--kind socket is no kind"},
        {{"list"}, dir_ / "none.sqlite", "none.sqlite"},
        {{"export"}, dir_ / "none.sqlite", "none.sqlite"},
        {{"import", (dir_ / "none.csv").string()}, registerPath(), "none.csv"},
    };
    for (const Case& c : cases) {
        const Ran ran = catalogue(c.args, c.reg);
        EXPECT_EQ(ran.code, kExitTrouble) << c.args[0];
        EXPECT_THAT(ran.err, HasSubstr(c.err));
    }
    // Reading from a register that is not there must not create an empty one.
    EXPECT_FALSE(fs::exists(dir_ / "none.sqlite"));
}

} // namespace
} // namespace zarv::tools
