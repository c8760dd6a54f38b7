#ifdef ZARV_RENDER_PROGRAM

#include "tools/InvoiceCommands.h"

#include "model/Computer.h"
#include "model/Invoice.h"
#include "model/ShopInvoice.h"
#include "model/Taxes.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceRegister.h"
#include "support/Pdf.h"
#include "support/PricedRecord.h"
#include "support/TempFolder.h"
#include "tools/ConfigCommands.h"
#include "tools/ShopCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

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
        addShopCommands(tool);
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
    /// Gives the register the details a shop needs to issue invoices, and `more`.
    void setShop(std::vector<std::string> more = {}) const {
        std::vector<std::string> args{"shop",         "set",
                                      "--register",   register_.string(),
                                      "--name",       "Velmoria Computers",
                                      "--address",    "250 Front Street West\nToronto ON  M5V 3G5",
                                      "--gst-number", "123456789RT0001"};
        args.insert(args.end(), more.begin(), more.end());
        const Ran set = run(args);
        ASSERT_EQ(set.code, kExitOk) << set.err;
    }
    static std::string squeezed(const std::string& text) {
        return std::regex_replace(text, std::regex("[ \n]+"), " ");
    }

    std::unique_ptr<Computer> record_;
    fs::path config_;
    fs::path register_;
};

TEST_F(InvoiceCommandsTest, InvoiceHoldsEveryPartAndTheQuotationsTotals) {
    setShop();
    const Ran made = invoice("INV.PDF", {"--customer", "John Smith", "--date", "2026-12-22",
                                         "--terms", "Net 30", "--address", "1 Main St\nTown"});
    ASSERT_EQ(made.code, kExitOk) << made.err;
    EXPECT_EQ(made.out, "Invoice No. 000001: " + (dir_ / "INV.PDF").string() + "\n");
    const std::string shown = squeezed(text("INV.PDF"));
    for (const char* expected :
         {"INVOICE", "No. 000001", "Date: 2026-12-22", "Bill to: John Smith 1 Main St Town",
          "Payment terms: Net 30", "Velmoria Computers", "Page 1 of 1"})
        EXPECT_THAT(shown, HasSubstr(expected));
    for (const InvoiceRow& row : invoiceOf(*record_, {}).rows)
        EXPECT_THAT(shown, HasSubstr(row.description + " " + std::to_string(row.quantity) + " " +
                                     (row.unitText == formatMoney(row.unitCents, 0)
                                          ? groupedMoney(row.unitCents)
                                          : row.unitText) +
                                     " " + groupedMoney(row.amountCents)));

    // Each total as `zarv-cfg quote` prints it.
    const std::string quote = run({"quote", config_.string()}).out;
    const std::pair<const char*, const char*> totals[] = {{"Sub Total: $", "Sub Total "},
                                                          {"G.S.T.: $", "G.S.T. 7 % "},
                                                          {"P.S.T.: $", "P.S.T. 8 % "},
                                                          {" Total: $", "Total (CAD) "}};
    for (const auto& [quoted, invoiced] : totals) {
        std::smatch amount;
        const std::string pattern =
            std::string(quoted) == " Total: $"
                ? std::string("  Total: \\$ *(-?[0-9.]+)")
                : std::regex_replace(std::string(quoted), std::regex("[.$]"), "\\$&") +
                      " *(-?[0-9.]+)";
        ASSERT_TRUE(std::regex_search(quote, amount, std::regex(pattern))) << quoted;
        EXPECT_THAT(shown, HasSubstr(invoiced + groupedMoney(toCents(std::stod(amount[1])))));
    }
}

TEST_F(InvoiceCommandsTest, RegisterListsEveryInvoiceAsATableAndAsJson) {
    setShop();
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
    EXPECT_EQ(all[1]["total_cents"], record_->totalCents());
    EXPECT_EQ(all[1]["file"], (dir_ / "B.PDF").string());
    EXPECT_THAT(all[1]["issued"].get<std::string>(),
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));
    for (const auto& entry : all)
        EXPECT_EQ(entry.size(), 6U) << entry.dump();

    const Ran table = run({"invoices", "--register", register_.string()});
    ASSERT_EQ(table.code, kExitOk);
    EXPECT_THAT(table.out, ::testing::StartsWith("Number  Date        Customer    Total  File"));
    EXPECT_THAT(table.out, HasSubstr("000002  2026-12-23  Jones     " +
                                     formatMoney(record_->totalCents(), 0)));
}

TEST_F(InvoiceCommandsTest, ReprintGivesTheSameDocumentEvenAfterTheConfigurationChanged) {
    setShop({"--province", "NS"});
    ASSERT_EQ(invoice("INV.PDF", {"--terms", "Net 30", "--date", "2025-03-31"}).code, kExitOk);
    auto changed = test::pricedRecord(0);
    changed->setCompanyName("Someone Else");
    ASSERT_TRUE(saveToFile(*changed, config_).ok());
    // The shop moved and charges another province's taxes since.
    const Ran moved =
        run({"shop", "set", "--register", register_.string(), "--name", "Another Name Inc.",
             "--address", "1 New Road", "--province", "ON", "--gst-number", "987654321RT0002"});
    ASSERT_EQ(moved.code, kExitOk) << moved.err;

    const Ran again =
        run({"reprint", "1", (dir_ / "COPY.PDF").string(), "--register", register_.string()});
    ASSERT_EQ(again.code, kExitOk) << again.err;
    EXPECT_EQ(text("COPY.PDF"), text("INV.PDF"));
    for (const char* original :
         {"Velmoria Computers", "250 Front Street West", "H.S.T. 15 %", "123456789RT0001"})
        EXPECT_THAT(text("COPY.PDF"), HasSubstr(original));
    EXPECT_THAT(text("COPY.PDF"), Not(HasSubstr("Another Name")));

    const Ran missing =
        run({"reprint", "9", (dir_ / "NONE.PDF").string(), "--register", register_.string()});
    EXPECT_EQ(missing.code, kExitTrouble);
    EXPECT_THAT(missing.err, HasSubstr("there is no invoice 000009"));
    EXPECT_FALSE(fs::exists(dir_ / "NONE.PDF"));
}

// An invoice issued before documents were kept is made again as it was then: 1991's taxes, the
// quotation's company, no due date and no currency, whatever the shop's details say now.
TEST_F(InvoiceCommandsTest, InvoiceIssuedBeforeDocumentsWereKeptIsReprintedAsItWasMade) {
    setShop({"--province", "QC", "--qst-number", "1234567890TQ0001"});
    {
        auto reg = InvoiceRegister::open(register_, false);
        ASSERT_TRUE(reg.ok());
        const InvoiceDetails details{0, "2026-12-22", "SMITH", "", "Net 30"};
        auto entry = registerEntry(*record_, details);
        ASSERT_TRUE(entry.ok());
        ASSERT_EQ(entry->issuedAs, "");
        ASSERT_TRUE(reg->issue(
                           *entry, [](std::int64_t) { return std::string("OLD.PDF"); },
                           [](std::int64_t) { return Done(); })
                        .ok());
    }
    const Ran again =
        run({"reprint", "1", (dir_ / "OLD.PDF").string(), "--register", register_.string()});
    ASSERT_EQ(again.code, kExitOk) << again.err;
    const std::string shown = squeezed(text("OLD.PDF"));
    const std::vector<TaxLine> taxes = record_->taxLines();
    for (const std::string& expected :
         {"G.S.T. 7 % " + formatMoney(taxes[0].cents, 0),
          "P.S.T. 8 % " + formatMoney(taxes[1].cents, 0),
          "Total " + formatMoney(record_->totalCents(), 0), std::string("Velmoria Computers"),
          std::string("Tel: 555-0100 Fax: 555-0101")})
        EXPECT_THAT(shown, HasSubstr(expected));
    for (const char* absent : {"Q.S.T.", "(CAD)", "Due date", "registration No."})
        EXPECT_THAT(shown, Not(HasSubstr(absent)));
}

TEST_F(InvoiceCommandsTest, CopyOutsideTheRegisterShowsItsNumberAndTakesNone) {
    const Ran copy = invoice("COPY.PDF", {"--number", "77", "--no-register"});
    ASSERT_EQ(copy.code, kExitOk) << copy.err;
    EXPECT_EQ(copy.out, "");
    EXPECT_THAT(text("COPY.PDF"), HasSubstr("No. 000077"));
    EXPECT_FALSE(fs::exists(register_));

    // A proof needs no shop details and says what it is on every page.
    ASSERT_TRUE(saveToFile(*test::pricedRecord(80), config_).ok());
    ASSERT_EQ(invoice("LONG.PDF", {"--number", "78", "--no-register"}).code, kExitOk);
    const std::string pages = text("LONG.PDF");
    ASSERT_GT(test::pdfPages(dir_ / "LONG.PDF"), 1);
    std::istringstream split(pages);
    for (std::string page; std::getline(split, page, '\f');) {
        if (page.empty())
            continue;
        EXPECT_THAT(page, HasSubstr("PROOF \u2014 not an invoice"));
    }
    EXPECT_FALSE(fs::exists(register_));
}

TEST_F(InvoiceCommandsTest, InvoiceIsRefusedUntilTheShopCanSendOne) {
    struct Case {
        std::vector<std::string> shop;
        const char* says;
    };
    const Case cases[] = {
        {{},
         "An invoice needs the shop's name, its address and its G.S.T./H.S.T. registration "
         "number; set them in Setup > Shop Details."},
        {{"--name", "Velmoria Computers"}, "needs its address and its G.S.T./H.S.T."},
        {{"--address", "1 Main St"}, "needs its G.S.T./H.S.T. registration number"},
    };
    const fs::path pdf = dir_ / "INV.PDF";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        if (!c.shop.empty()) {
            std::vector<std::string> args{"shop", "set", "--register", register_.string()};
            args.insert(args.end(), c.shop.begin(), c.shop.end());
            ASSERT_EQ(run(args).code, kExitOk);
        }
        const Ran refused = invoice("INV.PDF");
        EXPECT_EQ(refused.code, kExitTrouble);
        EXPECT_THAT(refused.err, HasSubstr(c.says));
        EXPECT_FALSE(fs::exists(pdf));
        if (fs::exists(register_)) {
            EXPECT_EQ(*InvoiceRegister::open(register_, false)->nextNumber(), 1);
        }
    }
    // Terms no due date can be worked out from are refused too.
    setShop();
    const Ran vague = invoice("INV.PDF", {"--terms", "when you can"});
    EXPECT_EQ(vague.code, kExitTrouble);
    EXPECT_THAT(vague.err, HasSubstr("\"Net N\""));
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(invoice("INV.PDF").code, kExitOk);
}

TEST_F(InvoiceCommandsTest, QuebecInvoiceHoldsWhatABusinessMustSend) {
    setShop({"--province", "QC", "--qst-number", "1234567890TQ0001", "--phone", "(514) 555-0199",
             "--email", "ventes@velmoria.example", "--payment",
             "Interac e-Transfer to ventes@velmoria.example"});
    const Ran made = invoice("QC.PDF", {"--date", "2026-12-22", "--terms", "Net 30"});
    ASSERT_EQ(made.code, kExitOk) << made.err;
    const std::string shown = squeezed(text("QC.PDF"));

    Computer& record = *record_;
    record.setTaxes(*findTaxScheme("QC"), Day{});
    const std::vector<TaxLine> taxes = record.taxLines();
    ASSERT_EQ(taxes.size(), 2u);
    for (const std::string& expected : std::vector<std::string>{
             "Velmoria Computers 250 Front Street West Toronto ON M5V 3G5", "Tel: (514) 555-0199",
             "E-mail: ventes@velmoria.example", "G.S.T. registration No. 123456789RT0001",
             "Q.S.T. registration No. 1234567890TQ0001", "Date: 2026-12-22", "Due date: 2027-01-21",
             "Configuration: SMITH.CFG, quotation of 22/12/26",
             "Sub Total " + groupedMoney(record.subtotalCents()),
             "G.S.T. 5 % " + groupedMoney(taxes[0].cents),
             "Q.S.T. 9.975 % " + groupedMoney(taxes[1].cents),
             "Total (CAD) " + groupedMoney(record.totalCents()),
             "G.S.T. 5 % registration No. 123456789RT0001 " + groupedMoney(taxes[0].cents),
             "Q.S.T. 9.975 % registration No. 1234567890TQ0001 " + groupedMoney(taxes[1].cents),
             "Payment Interac e-Transfer to ventes@velmoria.example"})
        EXPECT_THAT(shown, HasSubstr(expected));
    EXPECT_THAT(shown, Not(HasSubstr("PROOF")));
    EXPECT_GT(record.subtotalCents(), 100000) << "so that the thousands separator shows";

    // Archive grade: every font embedded, and metadata that says PDF/A-1b.
    const std::string fonts = test::commandOutput("pdffonts " + test::quoted(dir_ / "QC.PDF"));
    std::istringstream rows(fonts);
    std::string row;
    int listed = 0;
    while (std::getline(rows, row))
        if (row.find("TrueType") != std::string::npos || row.find("Type 1") != std::string::npos) {
            ++listed;
            EXPECT_THAT(row, ::testing::MatchesRegex(".* yes +(yes|no) +(yes|no) .*")) << row;
        }
    EXPECT_GT(listed, 0) << fonts;
    EXPECT_EQ(test::pdfInfo(dir_ / "QC.PDF", "Metadata Stream"), "yes");
    const std::string xmp = test::commandOutput("pdfinfo -meta " + test::quoted(dir_ / "QC.PDF"));
    EXPECT_THAT(xmp, HasSubstr("<pdfaid:part>1</pdfaid:part>"));
    EXPECT_THAT(xmp, HasSubstr("<pdfaid:conformance>B</pdfaid:conformance>"));
    EXPECT_THAT(xmp, HasSubstr("Invoice 000001 for SMITH"));
    EXPECT_EQ(test::pdfInfo(dir_ / "QC.PDF", "Author"), "Velmoria Computers");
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
    setShop();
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
