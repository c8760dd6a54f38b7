/*
 * Checks how the customers command gathers people from the invoices issued to them. The fixture
 * makes a register, gives it the shop details an invoice needs, and then issues real invoices
 * through the helper program, so the tests are built only where ZARV_RENDER_PROGRAM is defined.
 * They read the customers back as JSON and as a table, and show that forgetting a customer leaves
 * the invoices in the register.
 */
#ifdef ZARV_RENDER_PROGRAM

#include "fixtures/Priced.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "support/TempFolder.h"
#include "support/ZarvCfg.h"
#include "tools/CatalogueCommands.h"
#include "tools/InvoiceCommands.h"
#include "tools/ShopCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;

using test::Ran;

class CustomersCommandTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // What zarv-cfg remembers of the register stays in this test; the shop may invoice.
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        // The register comes first because the shop's details are stored in it, and an invoice is
        // refused until those details are there.
        ASSERT_EQ(run({"register", "init"}).code, kExitOk);
        const Ran shop = run({"shop", "set", "--name", "Velmoria Computers", "--address",
                              "1 Main St", "--gst-number", "123456789RT0001"});
        ASSERT_EQ(shop.code, kExitOk) << shop.err;
    }
    // The environment belongs to the whole test process; left set, the variable would send later
    // tests to this test's folder.
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        TempFolderTest::TearDown();
    }
    Ran run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--register", (dir_ / "invoices.sqlite").string()});
        return test::runZarvCfg(std::move(args), ZARV_RENDER_PROGRAM);
    }
};

TEST_F(CustomersCommandTest, AnIssuedInvoiceKeepsItsCustomerForTheNext) {
    auto record = test::pricedRecord(2);
    const fs::path config = dir_ / "SMITH.CFG";
    ASSERT_TRUE(saveToFile(*record, config).ok());
    // Both invoices come from one configuration, so --again is needed for the second, which would
    // otherwise be refused with a question.
    for (const char* pdf : {"A.PDF", "B.PDF"}) {
        const Ran made =
            run({"invoice", config.string(), (dir_ / pdf).string(), "--customer", "John Smith",
                 "--address", "1 Main St\nTown", "--date", "2027-01-02", "--again"});
        ASSERT_EQ(made.code, kExitOk) << made.err;
        EXPECT_EQ(made.err, "");
    }
    const Ran listed = run({"customers", "--json"});
    ASSERT_EQ(listed.code, kExitOk) << listed.err;
    const auto json = nlohmann::json::parse(listed.out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["name"], "John Smith");
    EXPECT_EQ(json[0]["address"], "1 Main St\nTown");
    // An id other than 0 belongs to a customer who is kept; after a removal the same listing shows
    // 0.
    EXPECT_NE(json[0]["id"], 0);
    ASSERT_EQ(json[0]["invoices"].size(), 2u);
    EXPECT_EQ(json[0]["invoices"][1]["number"], 2);

    const Ran table = run({"customers"});
    EXPECT_THAT(table.out, ::testing::HasSubstr("John Smith  "));
    // The table puts the address on one line, with a comma for its line break, and lists the
    // invoices by their six-digit numbers.
    EXPECT_THAT(table.out, ::testing::HasSubstr("1 Main St,Town  000001 000002"));
    EXPECT_THAT(table.out, ::testing::EndsWith("1 customer\n"));
}

TEST_F(CustomersCommandTest, ANameInAnyCaseIsOneCustomerWhoCanBeForgottenButNotTheirInvoices) {
    auto record = test::pricedRecord(2);
    const fs::path config = dir_ / "SMITH.CFG";
    ASSERT_TRUE(saveToFile(*record, config).ok());
    for (const char* name : {"Anderson", "ANDERSON"}) {
        const Ran made =
            run({"invoice", config.string(), (dir_ / (std::string(name) + ".PDF")).string(),
                 "--customer", name, "--address", "2 Elm St", "--again"});
        ASSERT_EQ(made.code, kExitOk) << made.err;
    }
    auto json = nlohmann::json::parse(run({"customers", "--json"}).out);
    ASSERT_EQ(json.size(), 1u);
    // The spelling of the first invoice stays the customer's name, although the second was made
    // out to ANDERSON.
    EXPECT_EQ(json[0]["name"], "Anderson");
    EXPECT_EQ(json[0]["invoices"].size(), 2u);

    const Ran removed = run({"customers", "remove", "anderson"});
    ASSERT_EQ(removed.code, kExitOk) << removed.err;
    EXPECT_EQ(removed.out, "Removed the customer Anderson. Their 2 invoices stay in the register "
                           "as issued, with the name and address each showed.\n");
    json = nlohmann::json::parse(run({"customers", "--json"}).out);
    ASSERT_EQ(json.size(), 1u);
    // The entry is now drawn from the invoices alone: it has id 0 but still shows the address and
    // both invoices.
    EXPECT_EQ(json[0]["id"], 0);
    EXPECT_EQ(json[0]["address"], "2 Elm St");
    EXPECT_EQ(json[0]["invoices"].size(), 2u);
    EXPECT_EQ(run({"reprint", "1", (dir_ / "AGAIN.PDF").string()}).code, kExitOk);

    const Ran again = run({"customers", "remove", "Anderson"});
    // Being listed through old invoices does not count as being kept, so a second removal finds
    // nobody.
    EXPECT_EQ(again.code, kExitTrouble);
    EXPECT_EQ(again.err, "zarv-cfg: no customer named Anderson is kept; nothing was removed\n");
}

} // namespace
} // namespace zarv::tools

#endif
