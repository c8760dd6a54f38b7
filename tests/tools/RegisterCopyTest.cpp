/*
 * Runs zarv-cfg commands against register files and databases on a real PostgreSQL server, then
 * checks exit codes, messages and what the registers hold afterwards. One server is started for
 * the whole suite, and each test works in a database under its own name. A test sets up a register
 * with init, issues invoices from one saved configuration, and reads registers back as JSON to
 * compare them. The commands are handed the renderer named by ZARV_RENDER_PROGRAM, so without that
 * macro none of this is compiled.
 */
#ifdef ZARV_RENDER_PROGRAM

// zarv-cfg on a register on a PostgreSQL server: moving a register there and back, and the
// server's failures, each a clear message, exit 2, and no number used.
#include "tools/CatalogueCommands.h"
#include "tools/InvoiceCommands.h"
#include "tools/ShopCommands.h"

#include "fixtures/Priced.h"
#include "persist/ConfigFile.h"
#include "support/PgTestServer.h"
#include "support/TempFolder.h"
#include "support/ZarvCfg.h"
#include "tools/ConfigCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using test::Ran;

// The fixture keeps the configuration, the register file, the PDFs and the XDG_CONFIG_HOME folder
// below dir_; what the tests share is the server.
class RegisterCopyTest : public test::TempFolderTest {
protected:
    static void SetUpTestSuite() { server_ = test::PgTestServer::start(); }
    static void TearDownTestSuite() { server_.reset(); }
    // The base class goes first because the paths below are built on dir_. A server that did not
    // start fails each test here, before anything dereferences the null pointer.
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_NE(server_, nullptr) << "the PostgreSQL test server could not be started";
        record_ = test::pricedRecord(3);
        config_ = dir_ / "SMITH.CFG";
        ASSERT_TRUE(saveToFile(*record_, config_).ok());
        file_ = (dir_ / "invoices.sqlite").string();
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    // The variable belongs to the whole process, so it is cleared before the next test runs. This
    // also holds after a SetUp that stopped early, as unsetting an absent variable does nothing.
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        TempFolderTest::TearDown();
    }

    /// A fresh, empty database on the test server, as its address.
    static std::string database(const std::string& name) {
        // The name stands unquoted in the SQL and inside the shell's single quotes, so it must be
        // a plain lower-case identifier: PostgreSQL folds unquoted capitals, and the address would
        // then name another database. It must also be new, since the server outlives each test.
        const std::string sql = "CREATE DATABASE " + name;
        // -X ignores a developer's own psqlrc, and -d postgres connects to a database that exists
        // before the new one does.
        const std::string command = "psql -X -q -h " + server_->folder().string() +
                                    " -U postgres -d postgres -c '" + sql + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return server_->address("postgres", name);
    }

    Ran run(std::vector<std::string> args) const {
        return test::runZarvCfg(std::move(args), ZARV_RENDER_PROGRAM);
    }
    /// Makes a register at `where`, with the details a shop needs to issue invoices.
    void init(const std::string& where, std::vector<std::string> more = {}) const {
        // Extra arguments go to `register init` alone, such as --first 41 to start the numbers at
        // 41. The assertions end only this helper on failure, not the test that called it.
        std::vector<std::string> args{"register", "init", "--register", where};
        args.insert(args.end(), more.begin(), more.end());
        ASSERT_EQ(run(args).code, kExitOk);
        const Ran shop = run({"shop", "set", "--register", where, "--name", "Velmoria Computers",
                              "--address", "1 Main St", "--gst-number", "123456789RT0001"});
        ASSERT_EQ(shop.code, kExitOk) << shop.err;
    }
    // Every call sends the same configuration file, so --again goes with each one. The result is
    // returned unchecked because some tests expect a refusal.
    Ran invoice(const std::string& where, const std::string& pdf) const {
        return run(
            {"invoice", config_.string(), (dir_ / pdf).string(), "--register", where, "--again"});
    }
    nlohmann::json listed(const std::string& where) const {
        const Ran ran = run({"invoices", "--json", "--register", where});
        EXPECT_EQ(ran.code, kExitOk) << ran.err;
        // Output is parsed only after success; a failed command gives a JSON null, which is
        // unequal to any real listing.
        return ran.code == kExitOk ? nlohmann::json::parse(ran.out) : nlohmann::json();
    }

    // Static, since SetUpTestSuite runs before any fixture object exists; reset() in
    // TearDownTestSuite lets go of it after the last test.
    static inline std::unique_ptr<test::PgTestServer> server_;
    std::unique_ptr<Computer> record_;
    fs::path config_;
    // Held as a string because --register takes a file path or a server address alike. There is no
    // file here until a command makes one.
    std::string file_;
};

TEST_F(RegisterCopyTest, CopyToPostgresqlAndBackGivesTheSameRegister) {
    // Starting at 41 rather than 1 shows whether a copy carries the numbers over: the three
    // invoices take 41, 42 and 43.
    init(file_, {"--first", "41"});
    for (const char* pdf : {"A.PDF", "B.PDF", "C.PDF"})
        ASSERT_EQ(invoice(file_, pdf).code, kExitOk);
    const Ran credited = run({"credit", "42", (dir_ / "CN.PDF").string(), "--reason", "Returned",
                              "--date", "2099-01-01", "--register", file_});
    ASSERT_EQ(credited.code, kExitOk) << credited.err;
    const nlohmann::json original = listed(file_);
    // Three invoices and one credit note make four listed documents.
    ASSERT_EQ(original.size(), 4U);
    // The catalogue and the customers the dealer keeps go along with the documents.
    const fs::path csv = dir_ / "parts.csv";
    // The quoted note spans two lines, so four lines below the header's end would miscount: there
    // are two records, the second with several empty fields. The temporary stream closes at the
    // end of this statement, so the file is complete before the import reads it.
    std::ofstream(csv) << "kind,name,manufacturer,cost,price,note\n"
                          "mouse,MS Mouse,Microsoft,30.00,49.00,\"two\nlines\"\n"
                          "case,Tower,,,120.00,\n";
    ASSERT_EQ(run({"catalogue", "import", csv.string(), "--register", file_}).code, kExitOk);
    // Reads the catalogue or the customers of a register in a form that can be compared across
    // databases.
    const auto kept = [this](const std::string& what, const std::string& where) {
        const Ran ran = what == "catalogue"
                            ? run({"catalogue", "list", "--json", "--register", where})
                            : run({"customers", "--json", "--register", where});
        EXPECT_EQ(ran.code, kExitOk) << ran.err;
        nlohmann::json all =
            ran.code == kExitOk ? nlohmann::json::parse(ran.out) : nlohmann::json();
        // Ids are each database's own.
        for (auto& one : all)
            one.erase("id");
        return all;
    };
    const nlohmann::json catalogue = kept("catalogue", file_);
    ASSERT_EQ(catalogue.size(), 2U);
    const nlohmann::json customers = kept("customers", file_);
    // All three invoices came from one configuration, so they share one customer.
    ASSERT_EQ(customers.size(), 1U);

    const std::string shop = database("shop");
    const Ran there = run({"register", "copy", "--from", file_, "--to", shop});
    ASSERT_EQ(there.code, kExitOk) << there.err;
    EXPECT_THAT(there.out, HasSubstr("Copied 3 invoices"));
    EXPECT_THAT(there.out, HasSubstr("and 1 credit notes"));
    EXPECT_EQ(listed(shop), original);
    EXPECT_EQ(kept("catalogue", shop), catalogue);
    EXPECT_EQ(kept("customers", shop).at(0).at("name"), customers.at(0).at("name"));
    EXPECT_EQ(kept("customers", shop).at(0).at("invoices"), customers.at(0).at("invoices"));

    // The way back reads only from the server, and the result is compared with the first register,
    // so a loss in either direction shows.
    const std::string back = (dir_ / "back.sqlite").string();
    const Ran returned = run({"register", "copy", "--from", shop, "--to", back});
    ASSERT_EQ(returned.code, kExitOk) << returned.err;
    EXPECT_EQ(listed(back), original);
    EXPECT_EQ(kept("catalogue", back), catalogue);

    // The copy goes on numbering where the original stopped, and reprints what it holds.
    const Ran next = invoice(shop, "D.PDF");
    // This comes after the comparisons because it adds a document to the server's register. The
    // credit note took no invoice number, so 43 is followed by 44.
    ASSERT_EQ(next.code, kExitOk) << next.err;
    EXPECT_THAT(next.out, HasSubstr("000044"));
    EXPECT_EQ(run({"reprint", "41", (dir_ / "A2.PDF").string(), "--register", shop}).code, kExitOk);
    EXPECT_EQ(run({"register", "check", "--register", shop}).code, kExitOk);
}

TEST_F(RegisterCopyTest, CopyIntoARegisterThatHoldsDocumentsOrAForeignFileIsRefused) {
    init(file_);
    ASSERT_EQ(invoice(file_, "A.PDF").code, kExitOk);
    const std::string shop = database("busy");
    ASSERT_EQ(run({"register", "copy", "--from", file_, "--to", shop}).code, kExitOk);
    // Taken after the first copy, so the comparison below shows that the refused second copy added
    // nothing.
    const nlohmann::json before = listed(shop);

    const Ran again = run({"register", "copy", "--from", file_, "--to", shop});
    EXPECT_EQ(again.code, kExitTrouble);
    EXPECT_THAT(again.err, HasSubstr("holds documents already"));
    EXPECT_EQ(listed(shop), before);

    const fs::path foreign = writeFile("notes.txt", {'h', 'i'});
    const Ran onto = run({"register", "copy", "--from", shop, "--to", foreign.string()});
    EXPECT_EQ(onto.code, kExitTrouble);
    EXPECT_EQ(readText(foreign), "hi");
}

TEST_F(RegisterCopyTest, ServerFailuresSayWhatFailedUseNoNumberAndWriteNoDocument) {
    const std::string shop = database("failing");
    // A complete register is set up first, so the cases on this database fail over the connection
    // and not over missing shop details.
    init(shop);
    // A host that is a folder path makes libpq look for the server's socket there, and this folder
    // is never created.
    const std::string gone = "postgresql:///shop?host=" + (dir_ / "nowhere").string();
    struct Case {
        std::string where;
        const char* says;
    };
    // Each case pairs an address with words its error must contain. PGPASSFILE then names a file
    // that does not exist, so a password file of the developer's cannot let the second case in.
    const Case cases[] = {
        {gone, "cannot be reached"},
        {server_->address("zarv_password", "failing"), "refused the connection"},
        {"postgresql://postgres:Tr0ub4dor@/failing?host=" + server_->folder().string(),
         "holds a password"},
    };
    ::setenv("PGPASSFILE", (dir_ / "no-passwords").c_str(), 1);
    // Only EXPECT is used in the loop, so each address is tried and the unsetenv after it is
    // reached.
    for (const Case& c : cases) {
        const Ran ran = invoice(c.where, "X.PDF");
        EXPECT_EQ(ran.code, kExitTrouble) << c.where;
        EXPECT_THAT(ran.err, HasSubstr(c.says)) << c.where;
        // The third address carries a password, and the message must not repeat it.
        EXPECT_THAT(ran.err, Not(HasSubstr("Tr0ub4dor")));
        EXPECT_FALSE(fs::exists(dir_ / "X.PDF")) << c.where;
    }
    ::unsetenv("PGPASSFILE");
    // The server crashed: no number used, no document; after its restart the series goes on.
    ASSERT_TRUE(server_->stop("immediate"));
    // An immediate stop skips the orderly shutdown, so the restart below has to recover from the
    // server's log.
    const Ran down = invoice(shop, "X.PDF");
    EXPECT_EQ(down.code, kExitTrouble);
    EXPECT_FALSE(fs::exists(dir_ / "X.PDF"));
    // The restart also matters to the other tests, which use the same server.
    ASSERT_TRUE(server_->restart());
    const Ran up = invoice(shop, "Y.PDF");
    ASSERT_EQ(up.code, kExitOk) << up.err;
    // The register was made without --first. Getting number 1 here proves that the failed attempts
    // on this database used none.
    EXPECT_THAT(up.out, HasSubstr("000001"));
}

} // namespace
} // namespace zarv::tools

#endif
