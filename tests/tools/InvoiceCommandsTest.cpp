#ifdef ZARV_RENDER_PROGRAM

#include "tools/InvoiceCommands.h"

#include "model/Computer.h"
#include "model/Invoice.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceRegister.h"
#include "support/Fonts.h"
#include "support/Pdf.h"
#include "support/PricedRecord.h"
#include "support/TempFolder.h"
#include "tools/ConfigCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <regex>
#include <sqlite3.h>
#include <sstream>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kRenderer = ZARV_RENDER_PROGRAM;

struct Ran {
    int code;
    std::string out;
    std::string err;
};

class InvoiceCommandsTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        record_ = test::pricedRecord(3);
        config_ = dir_ / "SMITH.CFG";
        ASSERT_TRUE(saveToFile(*record_, config_).ok());
        register_ = dir_ / "invoices.sqlite";
    }

    /// Runs zarv-cfg with its invoice commands and the quotation's.
    Ran run(std::vector<std::string> args) const {
        args.insert(args.begin(), "zarv-cfg");
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());
        Tool tool;
        addConfigCommands(tool);
        addInvoiceCommands(tool, kRenderer);
        std::ostringstream out, err;
        const int code = tool.run(static_cast<int>(argv.size()), argv.data(), Streams{out, err});
        return {code, out.str(), err.str()};
    }
    Ran invoice(const std::string& pdf, std::vector<std::string> more = {}) const {
        std::vector<std::string> args{"invoice", config_.string(), (dir_ / pdf).string(),
                                      "--register", register_.string()};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    std::string text(const std::string& pdf) const { return test::pdfText(dir_ / pdf); }
    static std::string squeezed(const std::string& text) {
        return std::regex_replace(text, std::regex("[ \n]+"), " ");
    }

    std::unique_ptr<Computer> record_;
    fs::path config_;
    fs::path register_;
};

TEST_F(InvoiceCommandsTest, InvoiceHoldsEveryPartAndTheQuotationsTotals) {
    const Ran made = invoice("INV.PDF", {"--customer", "John Smith", "--date", "2026-12-22",
                                         "--terms", "Net 30", "--address", "1 Main St\nTown"});
    ASSERT_EQ(made.code, kExitOk) << made.err;
    EXPECT_EQ(made.out, "Invoice No. 000001: " + (dir_ / "INV.PDF").string() + "\n");
    const std::string shown = squeezed(text("INV.PDF"));
    for (const char* expected :
         {"INVOICE", "No. 000001", "Date: 2026-12-22", "Bill to: John Smith 1 Main St Town",
          "Payment terms: Net 30", "Velmoria Computers", "Page 1 of 1"})
        EXPECT_THAT(shown, HasSubstr(expected));
    const Invoice invoice = invoiceOf(*record_, {}).value();
    for (const InvoiceRow& row : invoice.rows)
        EXPECT_THAT(shown, HasSubstr(row.description + " " + std::to_string(row.quantity) + " " +
                                     row.unitText + " " + formatMoney(row.amountCents, 0)));

    // Each total as `zarv-cfg quote` prints it.
    const std::string quote = run({"quote", config_.string()}).out;
    const std::pair<const char*, const char*> totals[] = {{"Sub Total: $", "Sub Total "},
                                                          {"G.S.T.: $", "G.S.T. 7 % "},
                                                          {"P.S.T.: $", "P.S.T. 8 % "},
                                                          {" Total: $", "Total "}};
    for (const auto& [quoted, invoiced] : totals) {
        std::smatch amount;
        const std::string pattern =
            std::string(quoted) == " Total: $"
                ? std::string("  Total: \\$ *(-?[0-9.]+)")
                : std::regex_replace(std::string(quoted), std::regex("[.$]"), "\\$&") +
                      " *(-?[0-9.]+)";
        ASSERT_TRUE(std::regex_search(quote, amount, std::regex(pattern))) << quoted;
        EXPECT_THAT(shown, HasSubstr(invoiced + amount[1].str()));
    }
}

TEST_F(InvoiceCommandsTest, RegisterListsEveryInvoiceAsATableAndAsJson) {
    ASSERT_EQ(invoice("A.PDF", {"--date", "2026-12-22"}).code, kExitOk);
    ASSERT_EQ(invoice("B.PDF", {"--customer", "Jones", "--date", "2026-12-23"}).code, kExitOk);

    const Ran json = run({"invoices", "--json", "--register", register_.string()});
    ASSERT_EQ(json.code, kExitOk) << json.err;
    const auto all = nlohmann::json::parse(json.out);
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0]["number"], 1);
    EXPECT_EQ(all[0]["customer"], "SMITH") << "the configuration's customer by default";
    EXPECT_EQ(all[1]["customer"], "Jones");
    EXPECT_EQ(all[1]["date"], "2026-12-23");
    EXPECT_EQ(all[1]["total_cents"], record_->totalCents().value());
    EXPECT_EQ(all[1]["file"], (dir_ / "B.PDF").string());
    EXPECT_THAT(all[1]["issued"].get<std::string>(),
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));
    for (const auto& entry : all)
        EXPECT_EQ(entry.size(), 6U) << entry.dump();

    const Ran table = run({"invoices", "--register", register_.string()});
    ASSERT_EQ(table.code, kExitOk);
    EXPECT_THAT(table.out, ::testing::StartsWith("Number  Date        Customer    Total  File"));
    EXPECT_THAT(table.out, HasSubstr("000002  2026-12-23  Jones     " +
                                     formatMoney(record_->totalCents().value(), 0)));
}

TEST_F(InvoiceCommandsTest, ReprintGivesTheSameDocumentEvenAfterTheConfigurationChanged) {
    ASSERT_EQ(invoice("INV.PDF", {"--terms", "Net 30"}).code, kExitOk);
    auto changed = test::pricedRecord(0);
    changed->setCompanyName("Someone Else");
    ASSERT_TRUE(saveToFile(*changed, config_).ok());

    const Ran again =
        run({"reprint", "1", (dir_ / "COPY.PDF").string(), "--register", register_.string()});
    ASSERT_EQ(again.code, kExitOk) << again.err;
    EXPECT_EQ(text("COPY.PDF"), text("INV.PDF"));
    EXPECT_THAT(text("COPY.PDF"), HasSubstr("Velmoria Computers"));

    const Ran missing =
        run({"reprint", "9", (dir_ / "NONE.PDF").string(), "--register", register_.string()});
    EXPECT_EQ(missing.code, kExitTrouble);
    EXPECT_THAT(missing.err, HasSubstr("there is no invoice 000009"));
    EXPECT_FALSE(fs::exists(dir_ / "NONE.PDF"));
}

// Invoices issued before amounts were rounded as typed may hold a total today's rounding would
// not give; a copy must show what was billed or nothing.
TEST_F(InvoiceCommandsTest, ReprintThatWouldShowAnotherTotalIsRefused) {
    ASSERT_EQ(invoice("INV.PDF").code, kExitOk);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(register_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE invoices SET total_cents = total_cents - 1", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const Ran again =
        run({"reprint", "1", (dir_ / "COPY.PDF").string(), "--register", register_.string()});
    EXPECT_EQ(again.code, kExitTrouble);
    EXPECT_EQ(again.err, "zarv-cfg: invoice 000001 was issued for " +
                             formatMoney(record_->totalCents().value() - 1, 0) +
                             ", but its configuration now comes to " +
                             formatMoney(record_->totalCents().value(), 0) +
                             "; no copy was made that would differ from it\n");
    EXPECT_FALSE(fs::exists(dir_ / "COPY.PDF"));
}

TEST_F(InvoiceCommandsTest, APriceThatIsNoAmountMakesNoInvoiceAndTakesNoNumber) {
    record_->keyBoard()->setUnitPrice(-std::numeric_limits<double>::infinity());
    ASSERT_TRUE(saveToFile(*record_, config_).ok());
    const std::string said = "zarv-cfg: " + config_.string() +
                             ": The unit price of the keyboard \"101 Key Enhanced Keyboard\" is "
                             "minus infinity, which is not an amount. No invoice was made.\n";
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"--number", "5", "--no-register"}}) {
        const Ran made = invoice("INV.PDF", more);
        EXPECT_EQ(made.code, kExitTrouble);
        EXPECT_EQ(made.err, said);
        EXPECT_EQ(made.out, "");
        EXPECT_FALSE(fs::exists(dir_ / "INV.PDF"));
        EXPECT_FALSE(fs::exists(register_)) << "no register is even opened";
    }
}

TEST_F(InvoiceCommandsTest, CopyOutsideTheRegisterShowsItsNumberAndTakesNone) {
    const Ran copy = invoice("COPY.PDF", {"--number", "77", "--no-register"});
    ASSERT_EQ(copy.code, kExitOk) << copy.err;
    EXPECT_EQ(copy.out, "");
    EXPECT_THAT(text("COPY.PDF"), HasSubstr("No. 000077"));
    EXPECT_FALSE(fs::exists(register_));
}

TEST_F(InvoiceCommandsTest, WrongArgumentsMakeNothing) {
    Computer nameless;
    nameless.initialize();
    const fs::path blank = dir_ / "BLANK.CFG";
    ASSERT_TRUE(saveToFile(nameless, blank).ok());
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::string pdf = (dir_ / "X.PDF").string();
    const std::string reg = register_.string();
    const Case cases[] = {
        {{"invoice", config_.string(), pdf, "--register", reg, "--no-register"},
         "--no-register needs --number N"},
        {{"invoice", config_.string(), pdf, "--register", reg, "--number", "5"},
         "--number is for a copy outside the register"},
        {{"invoice", config_.string(), pdf, "--register", reg, "--number", "0", "--no-register"},
         "--number must be 1 or more"},
        {{"invoice", config_.string(), pdf, "--register", reg, "--date", "2026-02-30"},
         "--date 2026-02-30 is no date of the form YYYY-MM-DD"},
        {{"invoice", config_.string(), "-", "--register", reg},
         "a registered invoice is kept as a file"},
        {{"invoice", blank.string(), pdf, "--register", reg},
         "the configuration names no customer; give --customer NAME"},
        {{"invoices", "--register", reg}, "There is no invoice register"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Ran ran = run(c.args);
        EXPECT_EQ(ran.code, kExitTrouble);
        EXPECT_THAT(ran.err, HasSubstr(c.says));
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_FALSE(fs::exists(register_));
    }
}

TEST_F(InvoiceCommandsTest, DocumentThatCannotBeWrittenUsesNoNumber) {
    ASSERT_EQ(invoice("INV.PDF").code, kExitOk);
    const Ran failed = invoice("missing-folder/INV.PDF");
    EXPECT_EQ(failed.code, kExitTrouble);
    EXPECT_THAT(failed.err, HasSubstr("no invoice number was used"));
    auto reg = InvoiceRegister::open(register_, false);
    ASSERT_TRUE(reg.ok());
    EXPECT_EQ(*reg->nextNumber(), 2);

    // A helper that fails is one more reason, with the same outcome.
    const fs::path failing = dir_ / "failing-render";
    std::ofstream(failing) << "#!/bin/sh\necho 'zarv-render: no fonts' >&2\nexit 2\n";
    fs::permissions(failing, fs::perms::owner_all);
    std::ostringstream out, err;
    Streams streams{out, err};
    InvoiceOptions options;
    options.registerPath = register_;
    EXPECT_EQ(invoiceCommand(config_, dir_ / "B.PDF", options, streams, failing), kExitTrouble);
    EXPECT_THAT(err.str(), HasSubstr("no fonts"));
    EXPECT_THAT(err.str(), HasSubstr("no invoice number was used"));
    EXPECT_FALSE(fs::exists(dir_ / "B.PDF"));
    EXPECT_EQ(*reg->nextNumber(), 2);
}

// The invoice is laid out in a proportional face; without any face it would be empty boxes.
TEST_F(InvoiceCommandsTest, AnInvoiceNeedsAFaceThatDrawsItsText) {
    {
        const test::ScopedEnvironment fonts("FONTCONFIG_FILE",
                                            test::writeFontConfig(dir_ / "none", {}));
        const Ran refused = invoice("NONE.PDF");
        EXPECT_EQ(refused.code, kExitTrouble);
        EXPECT_THAT(refused.err, HasSubstr("No font is installed that can draw"));
        EXPECT_THAT(refused.err, HasSubstr("no invoice number was used"));
        EXPECT_FALSE(fs::exists(dir_ / "NONE.PDF"));
    }
    const test::ScopedEnvironment fonts("FONTCONFIG_FILE",
                                        test::writeFontConfig(dir_ / "sans", {test::kDejaVuSans}));
    const Ran made = invoice("SANS.PDF");
    ASSERT_EQ(made.code, kExitOk) << made.err;
    EXPECT_THAT(text("SANS.PDF"), HasSubstr("No. 000001"));
}

TEST_F(InvoiceCommandsTest, PaperFollowsTheLocale) {
    struct Case {
        const char* locale;
        const char* paper;
    };
    const char* before = std::getenv("LC_ALL");
    const std::string kept = before != nullptr ? before : "";
    for (const Case c : {Case{"en_US.UTF-8", "(letter)"}, Case{"de_DE.UTF-8", "(A4)"}}) {
        SCOPED_TRACE(c.locale);
        // The helper lays the page out; it reads the locale as it starts.
        ::setenv("LC_ALL", c.locale, 1);
        const Ran copy = invoice("COPY.PDF", {"--number", "1", "--no-register"});
        ASSERT_EQ(copy.code, kExitOk) << copy.err;
        EXPECT_THAT(test::pdfInfo(dir_ / "COPY.PDF", "Page size"), HasSubstr(c.paper));
    }
    if (before != nullptr)
        ::setenv("LC_ALL", kept.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

TEST_F(InvoiceCommandsTest, DamagedRegisterIsRefusedAndLeftAsItWas) {
    writeFile("invoices.sqlite", std::vector<std::uint8_t>(2048, 'x'));
    const Ran made = invoice("INV.PDF");
    EXPECT_EQ(made.code, kExitTrouble);
    EXPECT_THAT(made.err, HasSubstr("is damaged or is not an invoice register"));
    EXPECT_THAT(made.err, HasSubstr("No invoice was made."));
    EXPECT_FALSE(fs::exists(dir_ / "INV.PDF"));
    EXPECT_EQ(readBytes(register_), std::vector<std::uint8_t>(2048, 'x'));
}

} // namespace
} // namespace zarv::tools

#endif
