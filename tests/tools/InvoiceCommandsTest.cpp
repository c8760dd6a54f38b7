/*
 * Tests issuing, copying, crediting, backing up and checking invoices from the command line down
 * to the PDF and the SQLite register. The fixture saves a priced configuration, makes a register
 * and sets the shop's details; after that a test runs commands and reads back streams, PDF text
 * and the register's next number. That number is the thread through the file: a refused or failed
 * document must leave it where it was. Most tests run zarv-cfg in the test's process, while those
 * at the end start the real program to kill it or make its system calls fail.
 */
#ifdef ZARV_RENDER_PROGRAM

#include "tools/InvoiceCommands.h"

#include "fixtures/Priced.h"
#include "model/Computer.h"
#include "model/Invoice.h"
#include "model/ShopInvoice.h"
#include "model/Taxes.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "persist/Sha256.h"
#include "support/CheapIssue.h"
#include "support/Fonts.h"
#include "support/Pdf.h"
#include "support/TempFolder.h"
#include "support/ZarvCfg.h"
#include "tools/ConfigCommands.h"
#include "tools/PdfCommand.h"
#include "tools/ShopCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <regex>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

const fs::path kRenderer = ZARV_RENDER_PROGRAM;

using test::Ran;

// Gives each test a shop that is ready to invoice. The steps depend on one another: the
// configuration is saved before it is invoiced, and the register is made before the shop's details
// are put into it.
class InvoiceCommandsTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        record_ = test::pricedRecord(3);
        config_ = dir_ / "SMITH.CFG";
        ASSERT_TRUE(saveToFile(*record_, config_).ok());
        register_ = dir_ / "invoices.sqlite";
        // What the programs remember of the registers they issued from stays in this test.
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ASSERT_EQ(run({"register", "init", "--register", register_.string()}).code, kExitOk);
        // A shop that may send invoices; the tests of one that may not start again without.
        setShop();
    }
    // The variable is set for the whole process, so it is taken away again before another test can
    // read or write this folder.
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        TempFolderTest::TearDown();
    }

    /// Runs zarv-cfg with its invoice commands and the quotation's.
    Ran run(std::vector<std::string> args) const {
        return test::runZarvCfg(std::move(args), kRenderer);
    }
    // Invoices the fixture's configuration into a file of the test's folder, with the extra
    // options last. A test that invoices the same configuration twice has to pass --again.
    Ran invoice(const std::string& pdf, std::vector<std::string> more = {}) const {
        std::vector<std::string> args{"invoice", config_.string(), (dir_ / pdf).string(),
                                      "--register", register_.string()};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    std::string text(const std::string& pdf) const { return test::pdfText(dir_ / pdf); }
    /// Gives the register the details a shop needs to issue invoices, and `more`.
    void setShop(std::vector<std::string> more = {}) const {
        // The shop command keeps details that are not named in a call, so a test may call this
        // again with a few more options and lose nothing set before.
        std::vector<std::string> args{"shop",         "set",
                                      "--register",   register_.string(),
                                      "--name",       "Velmoria Computers",
                                      "--address",    "250 Front Street West\nToronto ON  M5V 3G5",
                                      "--gst-number", "123456789RT0001"};
        args.insert(args.end(), more.begin(), more.end());
        const Ran set = run(args);
        ASSERT_EQ(set.code, kExitOk) << set.err;
    }
    // PDF text breaks wherever the layout does. Turning each run of blanks and line breaks into
    // one space lets an expected string span cells and lines of the page.
    static std::string squeezed(const std::string& text) {
        return std::regex_replace(text, std::regex("[ \n]+"), " ");
    }

    // Holds the same configuration as the file at config_, so expected amounts can be worked out
    // from it. A test that changes the record must save it again before the commands see the
    // change.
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
    // The expected rows are worked out from the record in memory, not read from the file, so the
    // PDF is compared with a separate calculation of the same invoice.
    const Invoice invoice = invoiceOf(*record_, {}).value();
    // A unit price that is plain money is expected with its thousands grouped; where unitText says
    // something else, that text is expected as it stands.
    for (const InvoiceRow& row : invoice.rows)
        EXPECT_THAT(shown, HasSubstr(row.description + " " + std::to_string(row.quantity) + " " +
                                     (row.unitText == formatMoney(row.unitCents, 0)
                                          ? groupedMoney(row.unitCents)
                                          : row.unitText) +
                                     " " + groupedMoney(row.amountCents)));

    // Each total as `zarv-cfg quote` prints it.
    const std::string quote = run({"quote", config_.string()}).out;
    // Pairs the label in the quotation with the label on the invoice, since the two documents word
    // and space their totals differently.
    const std::pair<const char*, const char*> totals[] = {{"Sub Total: $", "Sub Total "},
                                                          {"G.S.T.: $", "G.S.T. 7 % "},
                                                          {"P.S.T.: $", "P.S.T. 8 % "},
                                                          {" Total: $", "Total (CAD) "}};
    for (const auto& [quoted, invoiced] : totals) {
        std::smatch amount;
        // The grand total needs a pattern of its own with two leading blanks, because " Total: $"
        // also occurs inside "Sub Total: $". For the others the dots and the dollar sign are
        // escaped, so "G.S.T.: $" is matched as "G\.S\.T\.: \$" and not as a pattern.
        const std::string pattern =
            std::string(quoted) == " Total: $"
                ? std::string("  Total: \\$ *(-?[0-9.]+)")
                : std::regex_replace(std::string(quoted), std::regex("[.$]"), "\\$&") +
                      " *(-?[0-9.]+)";
        // The quotation prints its amounts without separators, so the number found is turned into
        // cents and grouped again before it is looked for on the invoice.
        ASSERT_TRUE(std::regex_search(quote, amount, std::regex(pattern))) << quoted;
        EXPECT_THAT(shown,
                    HasSubstr(invoiced + groupedMoney(centsOf(std::stod(amount[1])).value())));
    }
}

TEST_F(InvoiceCommandsTest, RegisterListsEveryInvoiceAsATableAndAsJson) {
    setShop();
    ASSERT_EQ(invoice("A.PDF", {"--date", "2026-12-22"}).code, kExitOk);
    // The configuration has been invoiced once already, so --again answers the question that would
    // stop the second invoice.
    ASSERT_EQ(invoice("B.PDF", {"--customer", "Jones", "--date", "2026-12-23", "--again"}).code,
              kExitOk);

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
    // The time of issue differs from run to run, so just its form is checked: date, T, eight
    // characters of time and the Z of UTC.
    EXPECT_THAT(all[1]["issued"].get<std::string>(),
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));
    EXPECT_EQ(all[1]["kind"], "invoice");
    EXPECT_EQ(all[1]["status"], "issued");
    EXPECT_TRUE(all[1]["credited_by"].is_null());
    // The stored hash must be that of the file as it lies on disk, since the later check of
    // documents compares the two.
    EXPECT_EQ(all[1]["sha256"], sha256Hex(readText(dir_ / "B.PDF")));

    const Ran table = run({"invoices", "--register", register_.string()});
    ASSERT_EQ(table.code, kExitOk);
    EXPECT_THAT(table.out,
                ::testing::StartsWith("Number  Date        Customer    Total  Status  File"));
    // The Customer column is as wide as its heading, eight characters, and two blanks part it from
    // the next, hence five blanks after the five letters of Jones.
    EXPECT_THAT(table.out, HasSubstr("000002  2026-12-23  Jones     " +
                                     formatMoney(record_->totalCents().value(), 0)));
}

TEST_F(InvoiceCommandsTest, ReprintGivesTheSameDocumentEvenAfterTheConfigurationChanged) {
    setShop({"--province", "NS"});
    // Nova Scotia's H.S.T. was 15 % up to this day and 14 % from the next, so a copy that took its
    // rates from the day of reprinting would be found out below.
    ASSERT_EQ(invoice("INV.PDF", {"--terms", "Net 30", "--date", "2025-03-31"}).code, kExitOk);
    // The file the invoice was made from now holds another company and no priced parts, which
    // shows that the copy comes from the register and not from the file.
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
    // The whole text is compared first; the named details after it make a failure easier to read
    // and show that the old shop's name, address and number are there.
    EXPECT_EQ(text("COPY.PDF"), text("INV.PDF"));
    for (const char* original :
         {"Velmoria Computers", "250 Front Street West", "H.S.T. 15 %", "123456789RT0001"})
        EXPECT_THAT(text("COPY.PDF"), HasSubstr(original));
    EXPECT_THAT(text("COPY.PDF"), Not(HasSubstr("Another Name")));

    const Ran missing =
        run({"reprint", "9", (dir_ / "NONE.PDF").string(), "--register", register_.string()});
    EXPECT_EQ(missing.code, kExitTrouble);
    EXPECT_THAT(missing.err, HasSubstr("there is no invoice 000009"));
    // A refused reprint must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(dir_ / "NONE.PDF"));
}

// Invoices issued before amounts were rounded as typed may hold a total today's rounding would
// not give; a copy must show what was billed or nothing.
TEST_F(InvoiceCommandsTest, ReprintThatWouldShowAnotherTotalIsRefused) {
    ASSERT_EQ(invoice("INV.PDF").code, kExitOk);
    sqlite3* db = nullptr;
    // Changes the stored total directly in SQLite, which the commands do not offer. The trigger
    // has to be dropped first, as it guards issued rows against changes.
    ASSERT_EQ(sqlite3_open(register_.c_str(), &db), SQLITE_OK);
    // As a register kept it before issued rows were protected.
    EXPECT_EQ(sqlite3_exec(db,
                           "DROP TRIGGER invoices_never_changed;"
                           "UPDATE invoices SET total_cents = total_cents - 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const Ran again =
        run({"reprint", "1", (dir_ / "COPY.PDF").string(), "--register", register_.string()});
    EXPECT_EQ(again.code, kExitTrouble);
    // The message gives both totals, which differ by one cent: a configuration that comes to
    // 100.00 is reported as issued for 99.99. Even that difference is enough to refuse a copy.
    EXPECT_EQ(again.err, "zarv-cfg: Invoice No. 000001 was issued for " +
                             formatMoney(record_->totalCents().value() - 1, 0) +
                             ", but its configuration now comes to " +
                             formatMoney(record_->totalCents().value(), 0) +
                             "; no copy was made that would differ from it.\n");
    EXPECT_FALSE(fs::exists(dir_ / "COPY.PDF"));
}

TEST_F(InvoiceCommandsTest, APriceThatIsNoAmountMakesNoInvoiceAndTakesNoNumber) {
    // Infinity is a value that a double can hold and a file can store, but no number of cents can
    // stand for it.
    record_->keyBoard()->setUnitPrice(-std::numeric_limits<double>::infinity());
    ASSERT_TRUE(saveToFile(*record_, config_).ok());
    const std::string said = "zarv-cfg: " + config_.string() +
                             ": The unit price of the keyboard \"101 Key Enhanced Keyboard\" is "
                             "minus infinity, which is not an amount. No invoice was made.\n";
    // The price is checked on both paths, with the register and for a copy outside it, and must
    // give the same message on each.
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"--number", "5", "--no-register"}}) {
        const Ran made = invoice("INV.PDF", more);
        EXPECT_EQ(made.code, kExitTrouble);
        EXPECT_EQ(made.err, said);
        EXPECT_EQ(made.out, "");
        EXPECT_FALSE(fs::exists(dir_ / "INV.PDF"));
        auto reg = InvoiceRegister::open(register_);
        ASSERT_TRUE(reg.ok());
        EXPECT_EQ(*reg->nextNumber(), 1) << "no number is taken";
    }
}

// An invoice issued before documents were kept is made again as it was then: 1991's taxes, the
// quotation's company, no due date and no currency, whatever the shop's details say now.
TEST_F(InvoiceCommandsTest, InvoiceIssuedBeforeDocumentsWereKeptIsReprintedAsItWasMade) {
    // The shop now charges Quebec's taxes, so a reprint that wrongly used its present details
    // would show Q.S.T., which is looked for at the end.
    setShop({"--province", "QC", "--qst-number", "1234567890TQ0001"});
    {
        // The entry is put in through the service itself, as the command would keep today's form
        // of document with it. The block closes the service before the reprint opens the register.
        const auto memory = defaultMemoryPath();
        ASSERT_TRUE(memory.ok());
        auto service = InvoiceService::open(register_, test::serviceOptions(*memory));
        ASSERT_TRUE(service.ok()) << service.reason().reason;
        const InvoiceDetails details{0, "2026-12-22", "SMITH", "", "Net 30"};
        auto entry = registerEntry(*record_, details);
        ASSERT_TRUE(entry.ok());
        ASSERT_EQ(entry->issuedAs, "");
        DocumentRequest request;
        request.entry = std::move(*entry);
        // The callbacks stand where the command's own would: the file to write, whether an
        // existing one may be replaced, and the document's bytes.
        request.fileFor = [this](std::int64_t) { return dir_ / "OLD.PDF"; };
        request.mayReplace = [](const fs::path&) { return false; };
        // These few bytes begin and end as a PDF does. The service refuses an empty or cut short
        // document, so a plainer text would not do.
        request.render = [](std::int64_t) -> Result<std::string> {
            return std::string("%PDF-1.4\n%%EOF\n");
        };
        ASSERT_TRUE(service->issue(request).ok());
        // With the file gone, the reprint can write to the same name without running into an
        // existing document.
        fs::remove(dir_ / "OLD.PDF");
    }
    const Ran again =
        run({"reprint", "1", (dir_ / "OLD.PDF").string(), "--register", register_.string()});
    ASSERT_EQ(again.code, kExitOk) << again.err;
    const std::string shown = squeezed(text("OLD.PDF"));
    const std::vector<TaxLine> taxes = record_->taxLines().value();
    // The expected taxes come from the record's own 7 % and 8 %, not from the shop's province.
    for (const std::string& expected :
         {"G.S.T. 7 % " + formatMoney(taxes[0].cents, 0),
          "P.S.T. 8 % " + formatMoney(taxes[1].cents, 0),
          "Total " + formatMoney(record_->totalCents().value(), 0),
          std::string("Velmoria Computers"), std::string("Tel: 555-0100 Fax: 555-0101")})
        EXPECT_THAT(shown, HasSubstr(expected));
    for (const char* absent : {"Q.S.T.", "(CAD)", "Due date", "registration No."})
        EXPECT_THAT(shown, Not(HasSubstr(absent)));
}

TEST_F(InvoiceCommandsTest, CopyOutsideTheRegisterShowsItsNumberAndTakesNone) {
    const Ran copy = invoice("COPY.PDF", {"--number", "77", "--no-register"});
    ASSERT_EQ(copy.code, kExitOk) << copy.err;
    EXPECT_EQ(copy.out, "");
    EXPECT_THAT(text("COPY.PDF"), HasSubstr("No. 000077"));
    // Showing number 77 on a copy does not move the register on; the first real invoice will still
    // be number 1.
    EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), 1);

    // A proof needs no shop details and says what it is on every page.
    ASSERT_TRUE(saveToFile(*test::pricedRecord(80), config_).ok());
    ASSERT_EQ(invoice("LONG.PDF", {"--number", "78", "--no-register"}).code, kExitOk);
    const std::string pages = text("LONG.PDF");
    // Eighty priced lines are meant to fill more than one page. If they did not, the check of each
    // page below would prove little.
    ASSERT_GT(test::pdfPages(dir_ / "LONG.PDF"), 1);
    std::istringstream split(pages);
    // The text is split into pages at the form feeds between them; an empty piece is no page and
    // is passed over.
    for (std::string page; std::getline(split, page, '\f');) {
        if (page.empty())
            continue;
        EXPECT_THAT(page, HasSubstr("PROOF \u2014 not an invoice"));
    }
    EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), 1);
}

TEST_F(InvoiceCommandsTest, InvoiceIsRefusedUntilTheShopCanSendOne) {
    // A register with no shop details yet.
    fs::remove(register_);
    // The remembered list has to go along with the register. Otherwise the program would know a
    // register of this name, and the next init would not be a first one.
    fs::remove_all(dir_ / "config");
    ASSERT_EQ(run({"register", "init", "--register", register_.string()}).code, kExitOk);
    struct Case {
        std::vector<std::string> shop;
        const char* says;
    };
    // The cases build on one another: each shop set adds one detail to those already stored, so
    // the message shrinks from three missing details to two and then to one.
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
            // Neither the refusal nor the attempt before it may have used up a number.
            EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), 1);
        }
    }
    // Terms no due date can be worked out from are refused too.
    setShop();
    // The due date is counted from the terms, so wording that gives no number of days cannot be
    // accepted.
    const Ran vague = invoice("INV.PDF", {"--terms", "when you can"});
    EXPECT_EQ(vague.code, kExitTrouble);
    EXPECT_THAT(vague.err, HasSubstr("\"Net N\""));
    EXPECT_FALSE(fs::exists(pdf));
    // Without the vague terms the same invoice goes through, which shows that nothing else was in
    // its way.
    EXPECT_EQ(invoice("INV.PDF").code, kExitOk);
}

// zarv-render is started before the register is opened; a document refused after that stops
// it at once rather than waiting for it, and takes no number.
TEST_F(InvoiceCommandsTest, ARefusedDocumentLeavesNoHelperRunningAndTakesNoNumber) {
    // A register with no shop details and no invoice yet.
    fs::remove(register_);
    fs::remove_all(dir_ / "config");
    ASSERT_EQ(run({"register", "init", "--register", register_.string()}).code, kExitOk);
    const fs::path slow = dir_ / "slow-render";
    // exec puts sleep in the place of the shell, so the process that gets stopped is the sleeping
    // one itself and no grandchild is left behind.
    std::ofstream(slow) << "#!/bin/sh\nexec sleep 30\n";
    fs::permissions(slow, fs::perms::owner_all);
    const std::string pdf = (dir_ / "DOC.PDF").string();
    const std::string in = register_.string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each case passes the parser and is turned down for what the register holds or lacks, by
    // which time the helper is already running.
    const Case cases[] = {
        {{"invoice", config_.string(), pdf, "--register", in}, "needs the shop's name"},
        {{"credit", "1", pdf, "--reason", "Returned", "--register", in}, "no invoice 000001"},
        {{"reprint", "1", pdf, "--register", in}, "there is no invoice 000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto began = std::chrono::steady_clock::now();
        const Ran refused = test::runZarvCfg(c.args, slow);
        // The helper would sleep for 30 seconds, so finishing in under 20 shows that it was
        // stopped and not waited out. The wide margin keeps a slow machine from failing the test.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
        EXPECT_NE(refused.code, kExitOk);
        EXPECT_THAT(refused.err, HasSubstr(c.says));
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), 1);
        // Stopped and waited for: no child left running, nor one left for this process to reap.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        // ECHILD means that this process has no children at all; a helper that was still running
        // would have given 0 instead, and an unreaped one its process id.
        EXPECT_EQ(errno, ECHILD);
    }
}

TEST_F(InvoiceCommandsTest, QuebecInvoiceHoldsWhatABusinessMustSend) {
    setShop({"--province", "QC", "--qst-number", "1234567890TQ0001", "--phone", "(514) 555-0199",
             "--email", "ventes@velmoria.example", "--payment",
             "Interac e-Transfer to ventes@velmoria.example"});
    const Ran made = invoice("QC.PDF", {"--date", "2026-12-22", "--terms", "Net 30"});
    ASSERT_EQ(made.code, kExitOk) << made.err;
    const std::string shown = squeezed(text("QC.PDF"));

    Computer& record = *record_;
    // The record itself carries the 7 % and 8 % that other tests expect, so it is switched to
    // Quebec's scheme here to work out the amounts the shop's province should give.
    record.setTaxes(*findTaxScheme("QC"), Day{});
    const std::vector<TaxLine> taxes = record.taxLines().value();
    ASSERT_EQ(taxes.size(), 2u);
    // The due date follows from the terms: 22 December and 30 days is 21 January. The taxes are
    // expected twice, among the totals and again beside their registration numbers.
    for (const std::string& expected : std::vector<std::string>{
             "Velmoria Computers 250 Front Street West Toronto ON M5V 3G5", "Tel: (514) 555-0199",
             "E-mail: ventes@velmoria.example", "G.S.T. registration No. 123456789RT0001",
             "Q.S.T. registration No. 1234567890TQ0001", "Date: 2026-12-22", "Due date: 2027-01-21",
             "Configuration: SMITH.CFG, quotation of 22/12/26",
             "Sub Total " + groupedMoney(record.subtotalCents().value()),
             "G.S.T. 5 % " + groupedMoney(taxes[0].cents),
             "Q.S.T. 9.975 % " + groupedMoney(taxes[1].cents),
             "Total (CAD) " + groupedMoney(record.totalCents().value()),
             "G.S.T. 5 % registration No. 123456789RT0001 " + groupedMoney(taxes[0].cents),
             "Q.S.T. 9.975 % registration No. 1234567890TQ0001 " + groupedMoney(taxes[1].cents),
             "Payment Interac e-Transfer to ventes@velmoria.example"})
        EXPECT_THAT(shown, HasSubstr(expected));
    EXPECT_THAT(shown, Not(HasSubstr("PROOF")));
    // 100000 cents are 1000.00, the smallest amount that shows a separator; below it grouped and
    // plain money would look the same.
    EXPECT_GT(record.subtotalCents().value(), 100000) << "so that the thousands separator shows";

    // Archive grade: every font embedded, and metadata that says PDF/A-1b.
    const std::string fonts = test::commandOutput("pdffonts " + test::quoted(dir_ / "QC.PDF"));
    std::istringstream rows(fonts);
    std::string row;
    int listed = 0;
    // pdffonts prints headings as well, so lines that name a font type are picked out. The "yes"
    // followed by two more yes-or-no columns is the one that says the font is embedded.
    while (std::getline(rows, row))
        if (row.find("TrueType") != std::string::npos || row.find("Type 1") != std::string::npos) {
            ++listed;
            EXPECT_THAT(row, ::testing::MatchesRegex(".* yes +(yes|no) +(yes|no) .*")) << row;
        }
    // Without this, a listing in an unexpected form would match no line and the check of the fonts
    // would pass without testing one.
    EXPECT_GT(listed, 0) << fonts;
    EXPECT_EQ(test::pdfInfo(dir_ / "QC.PDF", "Metadata Stream"), "yes");
    const std::string xmp = test::commandOutput("pdfinfo -meta " + test::quoted(dir_ / "QC.PDF"));
    EXPECT_THAT(xmp, HasSubstr("<pdfaid:part>1</pdfaid:part>"));
    EXPECT_THAT(xmp, HasSubstr("<pdfaid:conformance>B</pdfaid:conformance>"));
    EXPECT_THAT(xmp, HasSubstr("Invoice 000001 for SMITH"));
    EXPECT_EQ(test::pdfInfo(dir_ / "QC.PDF", "Author"), "Velmoria Computers");
}

TEST_F(InvoiceCommandsTest, WrongArgumentsMakeNothing) {
    // A configuration with no customer's name, for the case where the command has no name to fall
    // back on.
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
    // Every case breaks one rule and is otherwise complete, so the message can be traced to it.
    // 2026-02-30 has the right form but is no day, and 9999999999 has one digit more than the
    // highest number allowed.
    const Case cases[] = {
        {{"invoice", config_.string(), pdf, "--register", reg, "--no-register"},
         "--no-register needs --number N"},
        {{"invoice", config_.string(), pdf, "--register", reg, "--number", "5"},
         "--number is for a copy outside the register"},
        {{"invoice", config_.string(), pdf, "--register", reg, "--number", "0", "--no-register"},
         "--number must be from 1 to"},
        {{"invoice", config_.string(), pdf, "--register", reg, "--date", "2026-02-30"},
         "--date 2026-02-30 is no date of the form YYYY-MM-DD"},
        {{"invoice", config_.string(), "-", "--register", reg},
         "a registered invoice is kept as a file"},
        {{"invoice", blank.string(), pdf, "--register", reg},
         "the configuration names no customer; give --customer NAME"},
        {{"invoice", config_.string(), pdf, "--register", reg, "--number", "9999999999",
          "--no-register"},
         "--number must be from 1 to 999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Ran ran = run(c.args);
        EXPECT_EQ(ran.code, kExitTrouble);
        EXPECT_THAT(ran.err, HasSubstr(c.says));
        EXPECT_FALSE(fs::exists(pdf));
        // Checked after each case, so a number lost to bad arguments is pinned to the case that
        // lost it.
        EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), 1);
    }
}

TEST_F(InvoiceCommandsTest, DocumentThatCannotBeWrittenUsesNoNumber) {
    setShop();
    ASSERT_EQ(invoice("INV.PDF").code, kExitOk);
    // The folder does not exist, so the trouble comes from the writing and not from the invoice's
    // contents.
    const Ran failed = invoice("missing-folder/INV.PDF", {"--again"});
    EXPECT_EQ(failed.code, kExitTrouble);
    EXPECT_THAT(failed.err, HasSubstr("No number was used"));
    auto reg = InvoiceRegister::open(register_);
    ASSERT_TRUE(reg.ok());
    // One invoice was issued before the failure, so the next number is still 2 and the register
    // shows no gap.
    EXPECT_EQ(*reg->nextNumber(), 2);

    // A helper that fails is one more reason, with the same outcome.
    const fs::path failing = dir_ / "failing-render";
    std::ofstream(failing) << "#!/bin/sh\necho 'zarv-render: no fonts' >&2\nexit 2\n";
    fs::permissions(failing, fs::perms::owner_all);
    std::ostringstream out, err;
    Streams streams{out, err};
    InvoiceOptions options;
    options.registerPath = register_;
    // Without this the command would stop at the question about a second invoice from one
    // configuration, and the failing helper would not be what the test measures.
    options.again = true;
    // Calls the command directly with its options filled in, which allows a helper other than the
    // fixture's to be passed.
    EXPECT_EQ(invoiceCommand(config_, dir_ / "B.PDF", options, streams, failing), kExitTrouble);
    EXPECT_THAT(err.str(), HasSubstr("no fonts"));
    EXPECT_THAT(err.str(), HasSubstr("No number was used"));
    EXPECT_FALSE(fs::exists(dir_ / "B.PDF"));
    // The register opened before the helper failed is asked again, and must still answer 2.
    EXPECT_EQ(*reg->nextNumber(), 2);
}

// The invoice is laid out in a proportional face; without any face it would be empty boxes.
TEST_F(InvoiceCommandsTest, AnInvoiceNeedsAFaceThatDrawsItsText) {
    {
        // This font configuration names no font. The block ends its hold on FONTCONFIG_FILE before
        // the second setting is made, so the two do not overlap.
        const test::ScopedEnvironment fonts("FONTCONFIG_FILE",
                                            test::writeFontConfig(dir_ / "none", {}));
        const Ran refused = invoice("NONE.PDF");
        EXPECT_EQ(refused.code, kExitTrouble);
        EXPECT_THAT(refused.err, HasSubstr("No font is installed that can draw"));
        EXPECT_THAT(refused.err, HasSubstr("No number was used"));
        EXPECT_FALSE(fs::exists(dir_ / "NONE.PDF"));
    }
    const test::ScopedEnvironment fonts("FONTCONFIG_FILE",
                                        test::writeFontConfig(dir_ / "sans", {test::kDejaVuSans}));
    // One proportional face is enough for the invoice to go through, and number 1 shows that the
    // refusal before it took none.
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
    // A copy is kept because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string kept = before != nullptr ? before : "";
    for (const Case c : {Case{"en_US.UTF-8", "(letter)"}, Case{"de_DE.UTF-8", "(A4)"}}) {
        SCOPED_TRACE(c.locale);
        // The helper lays the page out; it reads the locale as it starts.
        ::setenv("LC_ALL", c.locale, 1);
        // Both rounds make the same copy under the same name, so the locale is the one thing that
        // can change the paper size.
        const Ran copy = invoice("COPY.PDF", {"--number", "1", "--no-register"});
        ASSERT_EQ(copy.code, kExitOk) << copy.err;
        EXPECT_THAT(test::pdfInfo(dir_ / "COPY.PDF", "Page size"), HasSubstr(c.paper));
    }
    // A variable that was unset before is unset again rather than left empty, as the two can mean
    // different things to the programs that read it.
    if (before != nullptr)
        ::setenv("LC_ALL", kept.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

TEST_F(InvoiceCommandsTest, DamagedRegisterIsRefusedAndLeftAsItWas) {
    fs::remove(register_);
    fs::remove_all(dir_ / "config");
    // 2048 bytes of "x" lack the header with which an SQLite file begins, so this can be no
    // register.
    writeFile("invoices.sqlite", std::vector<std::uint8_t>(2048, 'x'));
    const Ran made = invoice("INV.PDF");
    EXPECT_EQ(made.code, kExitTrouble);
    EXPECT_THAT(made.err, HasSubstr("is damaged or is not an invoice register"));
    EXPECT_THAT(made.err, HasSubstr("No invoice was made."));
    EXPECT_FALSE(fs::exists(dir_ / "INV.PDF"));
    // Comparing the bytes shows that the file was neither repaired nor replaced by a fresh
    // register, either of which would destroy what could still be rescued.
    EXPECT_EQ(readBytes(register_), std::vector<std::uint8_t>(2048, 'x'));
}

/// A stand-in for zarv-render: a shell script.
fs::path fakeRenderer(const fs::path& dir, const std::string& name, const std::string& script) {
    const fs::path path = dir / name;
    // The script first reads its input to the end, so that the program sending the document is not
    // cut off by a closed pipe and the script's own behaviour is what gets tested.
    std::ofstream(path) << "#!/bin/sh\ncat >/dev/null\n" << script << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

TEST_F(InvoiceCommandsTest, HelperThatFailsOrGivesNoWholePdfUsesNoNumber) {
    struct Case {
        const char* name;
        const char* script;
        const char* says;
    };
    // These are four ways for a helper to fail: an error code, a signal, success with no output,
    // and success with a PDF that has a beginning but no end. The last two exit with 0, so the
    // exit code alone cannot be relied on.
    const Case cases[] = {
        {"fails", "echo 'zarv-render: no fonts' >&2; exit 2", "no fonts"},
        {"killed", "kill -9 $$", "was ended by signal 9"},
        {"says nothing", "exit 0", "came back empty"},
        {"cut short", "printf '%%PDF-1.4\\n1 0 obj << /Type /Page >>'", "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out, err;
        Streams streams{out, err};
        InvoiceOptions options;
        options.registerPath = register_;
        // Each round writes its script under the same name, and the quotation's command below then
        // uses that same helper.
        EXPECT_EQ(invoiceCommand(config_, dir_ / "A.PDF", options, streams,
                                 fakeRenderer(dir_, "render", c.script)),
                  kExitTrouble);
        EXPECT_THAT(err.str(), HasSubstr(c.says));
        EXPECT_THAT(err.str(), HasSubstr("No number was used"));
        EXPECT_FALSE(fs::exists(dir_ / "A.PDF"));
        EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), 1);
        // The quotation's PDF is held to the same: an old file stays as it was.
        std::ofstream(dir_ / "Q.PDF") << "old";
        const fs::path helper = dir_ / "render";
        Tool tool;
        addConfigCommands(tool);
        addPdfCommand(tool, helper);
        const std::string cfg = config_.string(), q = (dir_ / "Q.PDF").string();
        // The array holds pointers into cfg and q, which therefore have to outlive the run.
        const char* argv[] = {"zarv-cfg", "pdf", cfg.c_str(), q.c_str()};
        std::ostringstream o2, e2;
        EXPECT_EQ(tool.run(4, argv, o2, e2), kExitTrouble);
        // The old file must survive, so the new document may take its place only once it is known
        // to be whole.
        EXPECT_EQ(readText(dir_ / "Q.PDF"), "old");
    }
}

TEST_F(InvoiceCommandsTest, MissingRegisterIsNeverMadeAndTheMessageSaysHowToMakeOne) {
    fs::remove(register_);
    // With the remembered list gone as well, the program has no record of this register, which is
    // the first of the two situations tested here.
    fs::remove_all(dir_ / "config");
    const Ran made = invoice("INV.PDF");
    EXPECT_EQ(made.code, kExitTrouble);
    EXPECT_THAT(made.err, HasSubstr("There is no invoice register " + register_.string()));
    EXPECT_THAT(made.err, HasSubstr("zarv-cfg register init"));
    EXPECT_FALSE(fs::exists(register_));
    EXPECT_FALSE(fs::exists(dir_ / "INV.PDF"));

    // A register this machine issued from and then lost is refused by name.
    ASSERT_EQ(run({"register", "init", "--register", register_.string(), "--first", "41"}).code,
              kExitOk);
    setShop();
    ASSERT_EQ(invoice("INV.PDF").code, kExitOk);
    fs::remove(register_);
    const Ran lost = invoice("AGAIN.PDF");
    EXPECT_EQ(lost.code, kExitTrouble);
    EXPECT_THAT(lost.err, HasSubstr("is missing. Invoice No. 000041 was the last issued"));
    // The message also names the backup folder, where a copy of the lost register may be found.
    EXPECT_THAT(lost.err, HasSubstr(backupFolder(register_).string()));
    EXPECT_FALSE(fs::exists(register_));
    // Made again, it goes on after the lost one's numbers or not at all.
    const Ran again = run({"register", "init", "--register", register_.string()});
    // A new register starting at 1 would give out numbers that customers already hold, so init
    // asks for 42, the one after the last issued.
    EXPECT_EQ(again.code, kExitTrouble);
    EXPECT_THAT(again.err, HasSubstr("first number 000042"));
    EXPECT_FALSE(fs::exists(register_));
    ASSERT_EQ(run({"register", "init", "--register", register_.string(), "--first", "42"}).code,
              kExitOk);
    // The shop's details went with the old register and have to be set again before the new one
    // can issue.
    setShop();
    const Ran next = invoice("NEXT.PDF", {"--again"});
    EXPECT_EQ(next.code, kExitOk) << next.err;
    EXPECT_THAT(next.out, HasSubstr("Invoice No. 000042"));
}

TEST_F(InvoiceCommandsTest, AnExistingFileIsReplacedOnlyWithForce) {
    ASSERT_EQ(invoice("SAME.PDF").code, kExitOk);
    const std::string first = readText(dir_ / "SAME.PDF");
    // --again settles the question about the configuration, so what remains to stop the command is
    // the existing file.
    const Ran second = invoice("SAME.PDF", {"--again"});
    EXPECT_EQ(second.code, kExitTrouble);
    EXPECT_THAT(second.err, HasSubstr("already exists"));
    EXPECT_EQ(readText(dir_ / "SAME.PDF"), first);
    const Ran forced = invoice("SAME.PDF", {"--again", "--force"});
    ASSERT_EQ(forced.code, kExitOk) << forced.err;
    // The number is 2 and not 3, so the refused attempt in between used none.
    EXPECT_THAT(forced.out, HasSubstr("Invoice No. 000002"));
    EXPECT_THAT(text("SAME.PDF"), HasSubstr("No. 000002"));

    // The register knows each document by its hash, and tells what changed since.
    std::ofstream(dir_ / "SAME.PDF", std::ios::app) << "tampered";
    ASSERT_EQ(invoice("OTHER.PDF", {"--again"}).code, kExitOk);
    fs::remove(dir_ / "OTHER.PDF");
    const Ran checked = run({"invoices", "--check", "--register", register_.string()});
    // Invoices 1 and 2 were both written to SAME.PDF and 3 has been deleted, so the check finds
    // something wrong with all three and ends with the exit code for damage.
    EXPECT_EQ(checked.code, kExitDamaged);
    EXPECT_THAT(checked.out,
                HasSubstr("000002  changed since issue  " + (dir_ / "SAME.PDF").string()));
    EXPECT_THAT(checked.out, HasSubstr("000003  missing"));
    // Invoice 1's document was replaced on purpose, and is told as changed too.
    EXPECT_THAT(checked.out, HasSubstr("000001  changed since issue"));
}

TEST_F(InvoiceCommandsTest, InvoicesThatMakeNoSenseAreRefusedOrAskedAbout) {
    ASSERT_EQ(invoice("A.PDF", {"--date", "2026-12-20"}).code, kExitOk);
    Computer unpriced;
    unpriced.initialize();
    // The customer is named so that the lack of anything priced is what stops this invoice.
    unpriced.setCustomerName("JONES");
    const fs::path free = dir_ / "FREE.CFG";
    ASSERT_TRUE(saveToFile(unpriced, free).ok());
    struct Case {
        std::vector<std::string> more;
        fs::path config;
        const char* says;
    };
    // The first two cases pass --again, so the date alone can stop them: one is a day before the
    // last invoice, the other far in the future. The third leaves --again out to bring up the
    // question about a second invoice.
    const Case cases[] = {
        {{"--date", "2026-12-19", "--again"},
         config_,
         "cannot follow Invoice No. 000001 of 2026-12-20"},
        {{"--date", "2099-01-01", "--again"}, config_, "more than 30 days ahead"},
        {{},
         config_,
         "Invoice No. 000001 was made from this configuration on 2026-12-20. Make another?"},
        {{}, free, "There is nothing to invoice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args{"invoice", c.config.string(), (dir_ / "B.PDF").string(),
                                      "--register", register_.string()};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const Ran refused = run(args);
        EXPECT_EQ(refused.code, kExitTrouble);
        EXPECT_THAT(refused.err, HasSubstr(c.says));
        EXPECT_FALSE(fs::exists(dir_ / "B.PDF"));
    }
    // The far date that was refused above is accepted with --ahead, so it is a question of intent
    // and not a fixed limit.
    EXPECT_EQ(invoice("B.PDF", {"--again", "--date", "2099-01-01", "--ahead"}).code, kExitOk);
}

TEST_F(InvoiceCommandsTest, CreditNoteCancelsAnInvoiceOnceInItsOwnSeries) {
    ASSERT_EQ(invoice("INV.PDF", {"--date", "2026-12-20"}).code, kExitOk);
    const Ran credited =
        run({"credit", "1", (dir_ / "CN.PDF").string(), "--reason", "Returned unopened", "--date",
             "2026-12-21", "--register", register_.string()});
    ASSERT_EQ(credited.code, kExitOk) << credited.err;
    EXPECT_EQ(credited.out, "Credit note CN000001: " + (dir_ / "CN.PDF").string() + "\n");
    const std::string shown = squeezed(text("CN.PDF"));
    // A credit note shows the invoice's amounts with their signs turned round, and its number
    // starts at 1 in a series apart from the invoices.
    for (const std::string& expected :
         {std::string("CREDIT NOTE"), std::string("No. CN000001"),
          std::string("Credits invoice No. 000001 of 2026-12-20"),
          std::string("Reason: Returned unopened"),
          "Total (CAD) " + groupedMoney(-record_->totalCents().value()),
          "G.S.T. 7 % " + groupedMoney(-record_->taxLines().value().at(0).cents)})
        EXPECT_THAT(shown, HasSubstr(expected));
    const Result<Invoice> invoice = invoiceOf(*record_, {});
    ASSERT_TRUE(invoice.ok());
    for (const InvoiceRow& row : invoice->rows)
        EXPECT_THAT(shown, HasSubstr(row.description));

    const Ran twice = run({"credit", "1", (dir_ / "CN2.PDF").string(), "--reason", "again",
                           "--register", register_.string()});
    EXPECT_EQ(twice.code, kExitTrouble);
    // An invoice can be credited once. A second note would give the customer the amount twice.
    EXPECT_THAT(twice.err, HasSubstr("was credited already, by credit note CN000001"));
    EXPECT_FALSE(fs::exists(dir_ / "CN2.PDF"));

    const auto all =
        nlohmann::json::parse(run({"invoices", "--json", "--register", register_.string()}).out);
    // The refused second note left no row, so the list holds the invoice and its one credit note.
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0]["credited_by"], "CN000001");
    EXPECT_EQ(all[0]["status"], "credited");
    EXPECT_EQ(all[1]["kind"], "credit note");
    // The link is kept from both sides: the note holds the invoice's number as a number, while the
    // invoice names the note by its full text, CN000001.
    EXPECT_EQ(all[1]["credits"], 1);
    EXPECT_EQ(all[1]["total_cents"], -record_->totalCents().value());
    const Ran csv = run({"invoices", "--csv", "--register", register_.string()});
    EXPECT_THAT(csv.out, HasSubstr("CN000001,credit note,2026-12-21,SMITH," +
                                   formatMoney(-record_->totalCents().value(), 0) +
                                   ",credit note,000001,,Returned unopened,"));

    // The CN in front tells the command which series to look in, as invoice 000001 exists too.
    const Ran reprinted = run(
        {"reprint", "CN000001", (dir_ / "CN-COPY.PDF").string(), "--register", register_.string()});
    ASSERT_EQ(reprinted.code, kExitOk) << reprinted.err;
    EXPECT_EQ(text("CN-COPY.PDF"), text("CN.PDF"));
}

TEST_F(InvoiceCommandsTest, BackupRestoreAndCheckOfTheRegister) {
    ASSERT_EQ(invoice("A.PDF").code, kExitOk);
    const fs::path saved = dir_ / "saved.sqlite";
    // The copy is taken between the two invoices, so it knows of number 1 but not of number 2.
    ASSERT_EQ(run({"register", "backup", saved.string(), "--register", register_.string()}).code,
              kExitOk);
    EXPECT_FALSE(fs::is_empty(backupFolder(register_))) << "each issue leaves a backup";
    ASSERT_EQ(invoice("B.PDF", {"--again"}).code, kExitOk);

    const Ran older =
        run({"register", "restore", saved.string(), "--register", register_.string()});
    EXPECT_EQ(older.code, kExitTrouble);
    // Going back would make the register give out number 2 a second time, so it is refused unless
    // --force is given.
    EXPECT_THAT(older.err, HasSubstr("goes back from Invoice No. 000002 to 000001"));
    EXPECT_THAT(older.err, HasSubstr("--force"));
    // The next number is still 3: the refused restore changed nothing.
    EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), 3);

    const fs::path broken = writeFile("broken.sqlite", std::vector<std::uint8_t>(4096, 'x'));
    EXPECT_EQ(run({"register", "restore", broken.string(), "--register", register_.string()}).code,
              kExitTrouble);

    const Ran forced =
        run({"register", "restore", saved.string(), "--register", register_.string(), "--force"});
    ASSERT_EQ(forced.code, kExitOk) << forced.err;
    // After the forced restore the register is as it was when the copy was made, and its next
    // number is 2 again.
    EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), 2);
    const Ran checked = run({"register", "check", "--register", register_.string()});
    EXPECT_EQ(checked.code, kExitOk) << checked.out;
    EXPECT_THAT(checked.out, HasSubstr("is whole"));
    // The restored register is the one issued from now.
    EXPECT_EQ(invoice("C.PDF", {"--again"}).code, kExitOk);
}

TEST_F(InvoiceCommandsTest, BothProgramsFindTheRegisterInOnePlaceAndNeverInTheWorkingFolder) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The values are copied before the environment is changed, since the pointers from getenv may
    // not outlast that.
    const std::string keptData = data ? data : "", keptHome = home ? home : "";
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/dealer", 1);
    // With XDG_DATA_HOME unset the path is built under HOME. The folder need not exist, as nothing
    // but the path is worked out.
    EXPECT_EQ(*defaultRegisterPath(),
              "/home/dealer/.local/share/Velmoria/Quorvane/invoices.sqlite");
    ::unsetenv("HOME");
    const auto none = defaultRegisterPath();
    ASSERT_FALSE(none.ok());
    EXPECT_THAT(none.reason().text, HasSubstr("HOME is not set"));
    // No --register is given here. With no home to look in, the command must refuse and not fall
    // back on the folder it was started in.
    const Ran refused = run({"invoice", config_.string(), (dir_ / "X.PDF").string()});
    EXPECT_EQ(refused.code, kExitTrouble);
    EXPECT_THAT(refused.err, HasSubstr("HOME is not set"));
    // A variable that was not set at the start is left unset.
    if (home)
        ::setenv("HOME", keptHome.c_str(), 1);
    if (data)
        ::setenv("XDG_DATA_HOME", keptData.c_str(), 1);
}

#ifdef ZARV_CFG_PROGRAM
// Through the real program: what a shell script sees.
class InvoiceProgramTest : public InvoiceCommandsTest {
protected:
    // Builds a command line for the shell. The real program is a separate process, so it is told
    // in front of the command where its configuration lies; a redirection comes last.
    std::string shell(const std::string& args, const std::string& redirect = "") const {
        return "XDG_CONFIG_HOME=" + test::quoted(dir_ / "config") + " " +
               test::quoted(ZARV_CFG_PROGRAM) + " " + args + " --register " +
               test::quoted(register_) + " " + redirect;
    }
};

TEST_F(InvoiceProgramTest, UnwritableOutputStillSaysTheIssuedNumberAndSucceeds) {
    const std::string command =
        shell("invoice " + test::quoted(config_) + " " + test::quoted(dir_ / "A.PDF"),
              ">/dev/full 2>" + test::quoted(dir_ / "err.txt"));
    // Writing to /dev/full fails as on a full disk. The invoice is issued by then, so a failing
    // exit code would invite a script to issue it again; the number goes to the error stream
    // instead.
    EXPECT_EQ(std::system(command.c_str()), 0) << readText(dir_ / "err.txt");
    EXPECT_THAT(readText(dir_ / "err.txt"), HasSubstr("Invoice No. 000001: "));
    EXPECT_TRUE(fs::exists(dir_ / "A.PDF"));
}

/// How many times zarv-cfg makes the system call `name` in the command `args`.
int callsMade(const std::string& name, const std::string& env, const std::string& command) {
    // Counts the trace lines that start with the call's name. strace is not told to follow
    // children, so calls made by the helper are not counted. The command is really run and issues
    // an invoice as it is counted.
    const std::string counted =
        test::commandOutput(env + "strace -o /dev/stdout -e trace=" + name + " " + command +
                            " 2>/dev/null | grep -c '^" + name + "('");
    // No output at all is taken as no calls, because std::stoi would throw on an empty string.
    return counted.empty() ? 0 : std::stoi(counted);
}

// Each system call the issue makes fails in turn, as a full or failing disk makes it fail: the
// program never says a number was not used when the register kept it, never leaves a file
// whose number the register will give again, and what it left is finished by the next open.
TEST_F(InvoiceProgramTest, FaultAtAnySystemCallLeavesNoDocumentWithANumberGivenAgain) {
    if (test::commandOutput("command -v strace").empty())
        GTEST_SKIP() << "strace is not installed";
    const std::string invoice = test::quoted(ZARV_CFG_PROGRAM) + " invoice " +
                                test::quoted(config_) + " --again --register " +
                                test::quoted(register_) + " ";
    const std::string env = "XDG_CONFIG_HOME=" + test::quoted(dir_ / "config") + " ";
    ASSERT_EQ(run({"invoice", config_.string(), (dir_ / "first.PDF").string(), "--register",
                   register_.string()})
                  .code,
              kExitOk);
    int run = 0, issued = 0;
    std::map<std::string, int> outcomes;
    for (const char* call : {"fsync", "fdatasync", "fcntl", "linkat", "rename", "unlink",
                             "pwrite64", "write", "openat"}) {
        // The count tells how many places there are to fail at. This run is a complete issue with
        // its own file, so it takes a number too.
        const int calls =
            callsMade(call, env, invoice + test::quoted(dir_ / (std::string(call) + ".PDF")));
        EXPECT_GT(calls, 0) << call;
        for (int when = 1; when <= std::min(calls, 150); ++when) {
            // Read anew before each run, because it depends on where the last fault struck whether
            // a number was used.
            issued = static_cast<int>(*InvoiceRegister::open(register_)->nextNumber() - 1);
            SCOPED_TRACE(std::string(call) + " call " + std::to_string(when));
            const fs::path out = dir_ / ("run" + std::to_string(++run) + ".PDF");
            // strace makes just the call with this ordinal fail with EIO and lets the others
            // through, so one run tests one moment of the issue.
            const std::string command = env + "strace -o /dev/null -e inject=" + call +
                                        ":error=EIO:when=" + std::to_string(when) + " " + invoice +
                                        test::quoted(out) + " >" + test::quoted(dir_ / "out") +
                                        " 2>" + test::quoted(dir_ / "err");
            const int status = std::system(command.c_str());
            const std::string said = readText(dir_ / "out") + readText(dir_ / "err");
            auto reg = InvoiceRegister::open(register_);
            ASSERT_TRUE(reg.ok()) << reg.reason() << said;
            const std::int64_t rows = *reg->nextNumber() - 1;
            // Three different messages promise that nothing was issued, depending on how far the
            // program got before the fault.
            const bool noneUsed = said.find("No number was used") != std::string::npos ||
                                  said.find("No invoice was made") != std::string::npos ||
                                  said.find("Cannot read") != std::string::npos;
            // A run that fails without that promise is the third outcome: the register may hold a
            // number whose document is not finished, and the next open has to settle it.
            ++outcomes[status == 0 ? "issued" : noneUsed ? "no number used" : "left to settle"];
            if (status == 0) {
                EXPECT_EQ(rows, issued + 1) << said;
                EXPECT_THAT(said, HasSubstr("Invoice No. " + invoiceNumberText(rows)));
            } else if (noneUsed) {
                // The promise is held to strictly: the next number must not have moved and no file
                // may be there.
                EXPECT_EQ(rows, issued) << "told no number was used, yet one was: " << said;
                EXPECT_FALSE(fs::exists(out)) << said;
            }
            // The next program to issue finishes what this one left.
            auto settled =
                InvoiceService::open(register_, test::serviceOptions(dir_ / "config" / "Velmoria" /
                                                                         "Quorvane" / "registers",
                                                                     /*backups=*/true));
            ASSERT_TRUE(settled.ok()) << settled.reason().reason;
            const auto all = settled->store().list(Series::Invoice);
            ASSERT_TRUE(all.ok());
            // After settling, no row may be pending and each row's file must match its hash. The
            // check covers the rows of earlier runs as well, so later damage to them would show.
            for (const RegisteredInvoice& row : *all) {
                ASSERT_FALSE(row.pending) << row.number;
                EXPECT_EQ(sha256Hex(readText(row.file)), row.sha256) << row.number << said;
            }
            if (fs::exists(out)) {
                // A file that is there must belong to a row, and the number printed on it must be
                // that row's. Otherwise the register could give the same number to another
                // customer.
                const auto owner = std::find_if(all->begin(), all->end(), [&](const auto& row) {
                    return row.file == out.string();
                });
                ASSERT_NE(owner, all->end()) << out << " shows a number the register lacks";
                EXPECT_THAT(test::pdfText(out),
                            HasSubstr("No. " + invoiceNumberText(owner->number)));
            }
            // The runs share one register, so after a first failure the later ones would mostly
            // repeat it.
            if (HasFailure())
                return;
        }
    }
    for (const auto& [outcome, times] : outcomes)
        RecordProperty(outcome, times);
}

// The list of registers is read again just before it is written, as another program may have
// added to it meanwhile. When that reading fails, at its open or part way, the invoice is still
// issued, the list is left as it was (another register and all) and the dealer is told.
TEST_F(InvoiceProgramTest, ListOfRegistersThatCannotBeReadAgainIsLeftAsItWas) {
    if (test::commandOutput("command -v strace").empty())
        GTEST_SKIP() << "strace is not installed";
    const fs::path list = dir_ / "config" / "Velmoria" / "Quorvane" / "registers";
    // A line for another register is put in front, so that a program which wrote back only what it
    // knew itself would lose it and be noticed.
    const std::string before =
        "another-register\t41\t3\t/srv/shop/invoices.sqlite\n" + readText(list);
    ASSERT_THAT(before, HasSubstr(register_.string()));
    // LeakSanitizer cannot work under a tracer and would fail the run at its end.
    const std::string env = "XDG_CONFIG_HOME=" + test::quoted(dir_ / "config") +
                            " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ";
    int run = 0;
    for (const char* call : {"openat", "read"}) {
        SCOPED_TRACE(call);
        // Written before both the traced and the failing run, so that the two start from the same
        // list and make the same calls on it.
        std::ofstream(list, std::ios::binary) << before;
        const auto issue = [&] {
            return test::quoted(ZARV_CFG_PROGRAM) + " invoice " + test::quoted(config_) + " " +
                   test::quoted(dir_ / ("run" + std::to_string(++run) + ".PDF")) +
                   " --again --register " + test::quoted(register_);
        };
        // The reload is the last time the list is opened to be read; its first `call` is the
        // one to fail (and the open tried again after a failed one, too).
        const std::string traced =
            test::commandOutput(env + "strace -o /dev/stdout -P " + test::quoted(list) +
                                " -e trace=openat,read " + issue() + " 2>/dev/null");
        // Finds which call to fail. Each opening for reading starts the search again, and the
        // first matching call after it is remembered, so the last opening wins. For a trace of
        // openat, read, read, openat, read the answer is 2 for openat and 3 for read.
        std::istringstream lines(traced);
        int calls = 0, reload = 0;
        for (std::string line; std::getline(lines, line);) {
            const bool opened = line.starts_with("openat(") && line.find("O_RDONLY") != line.npos;
            if (line.starts_with(std::string(call) + "("))
                ++calls;
            if (opened)
                reload = 0;
            if (reload == 0 && (opened || line.starts_with("read(")))
                reload = line.starts_with(std::string(call) + "(") ? calls : 0;
        }
        // A trace without a reload would leave 0 and the run below would test nothing.
        ASSERT_GT(reload, 0) << traced;
        std::ofstream(list, std::ios::binary) << before;
        const std::int64_t next = *InvoiceRegister::open(register_)->nextNumber();
        // The plus sign makes the chosen call and those after it fail, so a second attempt at
        // reading does not succeed either. -P limits the faults to the list, and the register
        // itself stays readable.
        const std::string command =
            env + "strace -o /dev/null -P " + test::quoted(list) + " -e inject=" + call +
            ":error=EIO:when=" + std::to_string(reload) + "+ " + issue() + " >" +
            test::quoted(dir_ / "out") + " 2>" + test::quoted(dir_ / "err");
        const int status = std::system(command.c_str());
        const std::string err = readText(dir_ / "err");
        // The invoice has been issued, so trouble with the list is a warning and not a failure.
        EXPECT_EQ(status, 0) << err;
        EXPECT_THAT(readText(dir_ / "out"), HasSubstr("Invoice No. " + invoiceNumberText(next)));
        EXPECT_THAT(err, HasSubstr("zarv-cfg: The list of invoice registers " + pathText(list) +
                                   " cannot be read."));
        EXPECT_EQ(*InvoiceRegister::open(register_)->nextNumber(), next + 1);
        // Byte for byte as before: a list that could not be read must not be written over with a
        // shorter one.
        EXPECT_EQ(readText(list), before);
    }
}

// Eight programs issuing at once while one of them is killed: the numbers run without gap or
// repeat and every row's document is whole.
TEST_F(InvoiceProgramTest, ProgramsIssuingWhileOneIsKilledKeepTheRegisterSound) {
    // Eight programs with three invoices apiece make 24, enough for several to want the register
    // at the same time.
    constexpr int kPrograms = 8, kEach = 3;
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Each child issues its invoices in turn and leaves through _exit, so that the copy of the
        // test does not run the test's own clean-up.
        if (pid == 0) {
            for (int i = 0; i < kEach; ++i) {
                const std::string out =
                    (dir_ / ("p" + std::to_string(p) + "-" + std::to_string(i) + ".PDF")).string();
                const std::string cfg = config_.string(), reg = register_.string();
                // zarv-cfg runs in a further process, so killing it ends one invoice while the
                // loop around it goes on to the next.
                const pid_t run = ::fork();
                if (run == 0) {
                    // Error output goes to a file beside the document, as the test gathers these
                    // files at the end to explain a shortfall.
                    const std::string log = out + ".err";
                    if (std::freopen(log.c_str(), "w", stderr) == nullptr)
                        ::_exit(126);
                    ::execl(ZARV_CFG_PROGRAM, "zarv-cfg", "invoice", cfg.c_str(), out.c_str(),
                            "--again", "--register", reg.c_str(), static_cast<char*>(nullptr));
                    ::_exit(127);
                }
                int status = 0;
                ::waitpid(run, &status, 0);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    // The ninth: kills one issuing program at a moment of its run.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Picks the newest process whose command line matches, by the p3- in the name of its output
    // file. When none is found the kill is skipped, and the rest of the test still holds.
    const std::string victims = test::commandOutput("pgrep -n -f 'zarv-cfg invoice .*p3-'");
    if (!victims.empty())
        ::kill(std::stoi(victims), SIGKILL);
    // Waits for all the children, so that no program is still issuing when the register is
    // examined.
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    ASSERT_EQ(run({"register", "check", "--register", register_.string()}).code, kExitOk);
    const auto all =
        nlohmann::json::parse(run({"invoices", "--json", "--register", register_.string()}).out);
    std::int64_t expected = 1;
    for (const auto& row : all) {
        // The numbers must run 1, 2, 3 and on without a gap, whether or not the killed program had
        // got as far as taking one.
        EXPECT_EQ(row["number"], expected++);
        EXPECT_EQ(row["status"], "issued");
        EXPECT_EQ(sha256Hex(readText(row["file"].get<std::string>())), row["sha256"]);
        EXPECT_THAT(text(fs::path(row["file"].get<std::string>()).filename().string()),
                    HasSubstr("No. " + invoiceNumberText(row["number"])));
    }
    std::string failures;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().extension() == ".err")
            failures += readText(entry.path());
    // 23 of the 24 are required, since the killed program may or may not have finished its
    // invoice. The others must all have got through, waiting for one another where needed.
    EXPECT_GE(all.size(), static_cast<std::size_t>(kPrograms * kEach - 1)) << failures;
}
#endif

} // namespace
} // namespace zarv::tools

#endif
