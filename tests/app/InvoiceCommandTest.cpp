// "To Invoice": the completeness alert, the invoice dialog, the numbered PDF in the working
// folder, the register that keeps it, and every way an invoice is not made using no number.

#include "ViewTest.h"
#include "support/OwnUserFolders.h"

#include "app/Program.h"
#include "app/RegisterPlace.h"
#include "model/Invoice.h"
#include "model/ShopInvoice.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "platform/PrintJobs.h"
#include "platform/Text.h"
#include "platform/TextArea.h"
#include "support/Pdf.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

/// Where the register is, for the program and zarv-cfg alike.
fs::path registerPath() {
    // Worked out afresh at each call, so it has to be asked after SetUp has redirected the user
    // folders, or it would name the real register.
    return *defaultRegisterPath();
}

// Starts each test with an empty register that will give out 000001 and that has no shop details.
// Tests about a machine without a register delete it again themselves.
class InvoiceCommandTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The register and the remembered terms go where this test alone looks.
        userFolders_.emplace(folder);
        // Skipping leaves SetUp at once, so no register is created; TearDown still runs and ends
        // the redirection.
        if (!defaultPrinterName().isEmpty())
            GTEST_SKIP() << "a default printer is set up; its print dialog is not played here";
        ASSERT_TRUE(InvoiceService::create(registerPath(), 1, *defaultMemoryPath()).ok());
    }
    // Undone in the reverse order of SetUp: the view goes first, while its register and settings
    // still resolve to the test's own folders.
    void TearDown() override {
        ViewTest::TearDown();
        userFolders_.reset();
    }

    // Optional so that its lifetime can start after the base's SetUp and end in TearDown, not with
    // the fixture object.
    std::optional<OwnUserFolders> userFolders_;

    /// A complete configuration for customer SMITH, with prices whose taxes round, and unless
    /// told otherwise a shop whose details let it issue invoices.
    void completeConfiguration(bool shop = true) {
        writeConfiguration("SAVED.CFG", "SMITH");
        loadThroughMenu("SAVED.CFG");
        // The record stays loaded in memory, so the file is no longer needed; the prices that
        // follow are set on the record itself.
        fs::remove("SAVED.CFG");
        record.motherBoard()->setExactPrice(1234.55);
        record.monitor()->setExactPrice(399.99);
        record.drives().front()->setExactPrice(250.07);
        if (shop)
            giveShopDetails();
    }

    /// Details that let the shop issue invoices.
    void giveShopDetails() {
        // Goes through the register because the details are stored there, so one must exist. A
        // failed assertion ends this helper alone, not the test that called it.
        auto reg = InvoiceRegister::open(registerPath());
        ASSERT_TRUE(reg.ok()) << reg.reason();
        ASSERT_TRUE(reg->setShopValues(shopValues({"Velmoria Computers",
                                                   "250 Front Street West\nToronto ON",
                                                   "",
                                                   "",
                                                   "123456789RT0001",
                                                   "",
                                                   "",
                                                   "",
                                                   {}}))
                        .ok());
    }

    // A register that is absent or cannot be read also gives an empty list, so a test that must
    // tell these cases apart looks at the file or the next number as well.
    std::vector<RegisteredInvoice> registered() {
        auto reg = InvoiceRegister::open(registerPath());
        if (!reg.ok())
            return {};
        auto all = reg->list();
        return all.ok() ? *all : std::vector<RegisteredInvoice>{};
    }

    // Turns each run of blanks and line breaks into one blank, so that a check such as "Bill to:
    // Smith & Sons" does not depend on where the PDF's text breaks.
    static std::string squeezed(const std::string& text) {
        return std::regex_replace(text, std::regex("[ \n]+"), " ");
    }
};

TEST_F(InvoiceCommandTest, RegisterLivesInTheApplicationsDataFolderWhereZarvCfgFindsIt) {
    // The names belong to the whole process, and nameApplication changes them. They are kept here
    // and put back at the end, and the checks between are expectations, because an assertion would
    // return before that.
    const QString application = QCoreApplication::applicationName();
    const QString organization = QCoreApplication::organizationName();
    nameApplication();
    // Qt's folder for the program's data, where a desktop user looks for it.
    const fs::path qt = toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_EQ(qt / "invoices.sqlite", *defaultRegisterPath());
    EXPECT_EQ(*defaultRegisterPath(),
              folder / "data" / "Velmoria" / "Quorvane" / "invoices.sqlite");
    QCoreApplication::setApplicationName(application);
    QCoreApplication::setOrganizationName(organization);
}

TEST_F(InvoiceCommandTest, SettingsAndRegisterMemoryLiveInTheApplicationsConfigFolder) {
    const QString application = QCoreApplication::applicationName();
    const QString organization = QCoreApplication::organizationName();
    nameApplication();
    // Qt's folder for the program's configuration; its settings file is named after it, as a
    // QSettings made from the program's names would be.
    const QString qt = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The memory of known registers lies inside the program's configuration folder, while the
    // settings file lies beside that folder: its path is the folder's path with .conf added.
    EXPECT_EQ(toPath(qt) / "registers", *defaultMemoryPath());
    EXPECT_EQ(programSettings().fileName(), qt + QStringLiteral(".conf"));
    EXPECT_EQ(toPath(programSettings().fileName()),
              folder / "config" / "Velmoria" / "Quorvane.conf");
    QCoreApplication::setApplicationName(application);
    QCoreApplication::setOrganizationName(organization);
}

TEST_F(InvoiceCommandTest, FirstInvoiceOnAMachineThatKnowsNoRegisterAsksBeforeMakingOne) {
    // Both folders have to go. The data folder holds the register that SetUp made and the config
    // folder the memory of it; with the memory left, the program would report a missing register,
    // as the end of this test shows.
    fs::remove_all(folder / "data");
    fs::remove_all(folder / "config");
    completeConfiguration(false);
    script()
        .expectBox(" ", "There is no invoice register yet. Start numbering at 000001?")
        .pressNo();
    view->report().toInvoice();
    EXPECT_FALSE(fs::exists(registerPath()));

    // A new register has no shop details yet; the dealer is sent to them first.
    auto& first = script();
    // One command plays all three steps: it creates the register, finds no shop details and opens
    // their dialog. Cancelling that dialog ends the command without an invoice, but the new
    // register stays.
    first.expectBox(" ", "There is no invoice register yet. Start numbering at 000001?").pressYes();
    first
        .expectBox("ALERT!",
                   "No invoice was made.\nAn invoice needs the shop's name, its address and its "
                   "G.S.T./H.S.T. registration number; set them in Setup > Shop Details.")
        .pressOk();
    first.expectDialog("Shop Details").pressCancel();
    view->report().toInvoice();
    first.finish();
    ASSERT_TRUE(fs::exists(registerPath()));
    EXPECT_TRUE(registered().empty());

    giveShopDetails();
    auto& user = script();
    user.expectDialog("Invoice").pressOk();
    view->report().toInvoice();
    user.finish();
    EXPECT_EQ(registered().size(), 1U);

    // Lost afterwards, it is never made again without a word.
    fs::remove(registerPath());
    script()
        .expectBox("ALERT!", "No invoice was made.\nThe invoice register " +
                                 registerPath().string() +
                                 " is missing. Invoice No. 000001 was the last issued from it. "
                                 "Its backups are in " +
                                 backupFolder(registerPath()).string() +
                                 "; restore the latest one (zarv-cfg register restore BACKUP) "
                                 "before issuing again, so that no number is given twice.")
        .pressOk();
    view->report().toInvoice();
    EXPECT_FALSE(fs::exists(registerPath()));
    EXPECT_FALSE(fs::exists("SMITH-INV000001.PDF") && registered().size() > 1);
}

TEST_F(InvoiceCommandTest, FileNameAndTitleKeepTheCustomersNameAsTyped) {
    completeConfiguration();
    auto& user = script();
    user.expectDialog("Invoice")
        .inspect([](QWidget* window) {
            // Typed as the keyboard gives it, beyond what Windows-1252 holds.
            auto* customer = window->findChild<QLineEdit*>("customerField");
            ASSERT_NE(customer, nullptr);
            customer->setText(QString::fromUtf8("Łukasz/Kowalski"));
        })
        .pressOk();
    view->report().toInvoice();
    user.finish();
    // The name is upper-cased, its slash becomes a dash, and it is cut to eight characters: six
    // for the first word, the dash and the K. Characters count here, not bytes, since the first
    // letter takes two bytes in UTF-8.
    EXPECT_TRUE(fs::exists("ŁUKASZ-K-INV000001.PDF"));
    EXPECT_EQ(pdfInfo("ŁUKASZ-K-INV000001.PDF", "Title"), "Invoice 000001 for Łukasz/Kowalski");
    EXPECT_EQ(registered().at(0).customer, "Łukasz/Kowalski");
}

TEST_F(InvoiceCommandTest, IncompleteConfigurationGetsTheSaveQuoteAlertAndNothingElse) {
    script()
        .expectBox("ALERT!", "Configuration not complete. Please select 'Configure'.")
        .pressOk();
    view->report().toInvoice();
    // Folders are allowed, as the redirected user folders lie in here too; a plain file would mean
    // that a document was written.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_TRUE(entry.is_directory()) << entry.path() << " was written";
    EXPECT_TRUE(registered().empty());
}

TEST_F(InvoiceCommandTest, OkWritesTheNumberedInvoiceAndRegistersIt) {
    completeConfiguration();
    auto& user = script();
    // The dialog shows the number before it is taken and proposes the record's customer, while the
    // terms start out empty because none have been used yet.
    user.expectDialog("Invoice")
        .inspect([](QWidget* window) { EXPECT_THAT(describe(window), HasSubstr("000001")); })
        .field("dateField")
        .typeOver("2026-12-22")
        .field("customerField")
        .hasText("SMITH")
        .typeOver("Smith & Sons")
        .field("termsField")
        .hasText("")
        .type("Net 30")
        .pressOk();
    view->report().toInvoice();
    user.finish();

    // The file name comes from the first word of the customer as entered, so Smith & Sons still
    // gives SMITH.
    EXPECT_EQ(view->messageText(), "\n Invoice No. 000001 was saved to file:\n   " +
                                       (folder / "SMITH-INV000001.PDF").string() +
                                       "\n No printer is set up to print it.");
    // The amounts are compared with the record's own figures, so the invoice has to agree with the
    // configuration whatever the loaded parts cost.
    const std::string text = squeezed(pdfText("SMITH-INV000001.PDF"));
    for (const std::string& expected :
         {std::string("INVOICE"), std::string("No. 000001"), std::string("Date: 2026-12-22"),
          std::string("Bill to: Smith & Sons"), std::string("Payment terms: Net 30"),
          "Total (CAD) " + groupedMoney(record.totalCents().value()),
          "Sub Total " + groupedMoney(record.subtotalCents().value()),
          std::string("Velmoria Computers 250 Front Street West Toronto ON"),
          std::string("G.S.T. registration No. 123456789RT0001")})
        EXPECT_THAT(text, HasSubstr(expected));

    const auto rows = registered();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].customer, "Smith & Sons");
    EXPECT_EQ(rows[0].file, (folder / "SMITH-INV000001.PDF").string());
    EXPECT_EQ(rows[0].totalCents, record.totalCents().value());
    auto reg = InvoiceRegister::open(registerPath());
    ASSERT_TRUE(reg.ok());
    // The find can fail, or succeed with no such invoice, so both layers are checked before the
    // stored entry is read.
    const auto stored = reg->find(1);
    ASSERT_TRUE(stored.ok() && stored->has_value());
    // The register keeps the configuration in its encoded form, byte for byte what encoding the
    // record gives now.
    EXPECT_EQ((*stored)->configuration, *encodeConfiguration(record));

    // The next invoice gets the next number and the terms used last.
    auto& again = script();
    // The record has not changed since the first invoice, so after OK the program asks before
    // invoicing it again. The date in the question is the one entered on the first invoice, not
    // the day it was made.
    again.expectDialog("Invoice")
        .inspect([](QWidget* window) { EXPECT_THAT(describe(window), HasSubstr("000002")); })
        .field("termsField")
        .hasText("Net 30")
        .pressOk();
    again
        .expectBox(" ", "Invoice No. 000001 was made from this configuration on 2026-12-22. "
                        "Make another?")
        .pressYes();
    view->report().toInvoice();
    again.finish();
    EXPECT_TRUE(fs::exists("SMITH-INV000002.PDF"));
    EXPECT_EQ(registered().size(), 2U);
}

// The shop's details are kept with the register, which is made on purpose only: on a machine
// that knows none, Shop Details asks first, as the first invoice does.
TEST_F(InvoiceCommandTest, TheQuotationsDateIsNamedOnTheInvoiceAsTyped) {
    completeConfiguration();
    // The literal is split because the c after \xE9 would otherwise be taken as a further hex
    // digit.
    record.setDate("25 d\xE9"
                   "c. 26"); // Windows-1252, as the record holds it
    auto& user = script();
    user.expectDialog("Invoice").field("dateField").typeOver("2026-12-22").pressOk();
    view->report().toInvoice();
    user.finish();
    // The PDF's text comes back as UTF-8, so the one byte E9 of the record is expected as the two
    // bytes C3 A9. The split before the c is needed here for the same reason.
    EXPECT_THAT(squeezed(pdfText("SMITH-INV000001.PDF")), HasSubstr("quotation of 25 d\xC3\xA9"
                                                                    "c. 26"));
}

TEST_F(InvoiceCommandTest, ShopDetailsOnAMachineWithNoRegisterAskBeforeMakingOne) {
    fs::remove_all(folder / "data");
    fs::remove_all(folder / "config");
    // Fills in the three details an invoice needs and returns the player, so that a caller can
    // queue the question about the register, which follows the dialog's OK.
    const auto fill = [](UserPlayer& user) -> UserPlayer& {
        user.expectDialog("Shop Details")
            .field("nameField")
            .type("Velmoria Computers")
            .inspect([](QWidget* window) {
                auto* address = window->findChild<TextArea*>("addressField");
                ASSERT_NE(address, nullptr);
                address->setPlainText("250 Front Street West\nToronto ON");
            })
            .field("gstField")
            .type("123456789RT0001")
            .pressOk();
        return user;
    };
    // Answering No leaves no place to keep the details, so what was typed is dropped and the
    // view's shop details stay empty.
    fill(script())
        .expectBox(" ", "There is no invoice register yet. Start numbering at 000001?")
        .pressNo();
    view->setup().askShopDetails();
    script();
    EXPECT_FALSE(fs::exists(registerPath()));
    EXPECT_TRUE(view->shopDetails().name.empty()) << "nothing was kept";

    auto& user = fill(script());
    // Yes creates the register and stores the details in it within the same command, without
    // asking for them a second time.
    user.expectBox(" ", "There is no invoice register yet. Start numbering at 000001?").pressYes();
    view->setup().askShopDetails();
    user.finish();
    // No province was entered, and the message then names G.S.T. and P.S.T. as separate taxes. The
    // next test enters one and gets H.S.T. instead.
    EXPECT_EQ(view->messageText(),
              "\nShop details have been saved ...\n Taxes: G.S.T. 7 %, P.S.T. 8 %");
    auto reg = InvoiceRegister::open(registerPath());
    ASSERT_TRUE(reg.ok()) << reg.reason();
    EXPECT_EQ(reg->shopValues()->at("name"), "Velmoria Computers");
    // Saving shop details creates the register but takes no number from it.
    EXPECT_EQ(*reg->nextNumber(), 1);
}

TEST_F(InvoiceCommandTest, ShopWithoutItsDetailsIsToldToSetThemAndThenIssues) {
    completeConfiguration(false);
    auto& user = script();
    // The alert leads straight into Shop Details. Once they are saved the command ends, so the
    // invoice itself has to be asked for again, as the second half does.
    user.expectBox("ALERT!",
                   "No invoice was made.\nAn invoice needs the shop's name, its address and its "
                   "G.S.T./H.S.T. registration number; set them in Setup > Shop Details.")
        .pressOk();
    user.expectDialog("Shop Details")
        .field("nameField")
        .type("Velmoria Computers")
        .inspect([](QWidget* window) {
            auto* address = window->findChild<TextArea*>("addressField");
            ASSERT_NE(address, nullptr);
            address->setPlainText("250 Front Street West\nToronto ON");
        })
        .field("gstField")
        .type("123456789RT0001")
        .field("provinceField")
        .type("on")
        .pressOk();
    view->report().toInvoice();
    user.finish();
    EXPECT_EQ(view->messageText(), "\nShop details have been saved ...\n Taxes: H.S.T. 13 %");
    EXPECT_TRUE(registered().empty());
    // Typed as "on" and kept in capitals. The province also changes the taxes, which is why the
    // message above names H.S.T. at 13 %.
    EXPECT_EQ(view->shopDetails().province, "ON");

    auto& again = script();
    again.expectDialog("Invoice").field("dateField").typeOver("2026-12-22").pressOk();
    view->report().toInvoice();
    again.finish();
    const std::string text = squeezed(pdfText("SMITH-INV000001.PDF"));
    EXPECT_THAT(text, HasSubstr("H.S.T. 13 % registration No. 123456789RT0001"));
    // Compared with the record's total as it stands after the change of province, so the invoice
    // and the record must use the same taxes.
    EXPECT_THAT(text, HasSubstr("Total (CAD) " + groupedMoney(record.totalCents().value())));
    ASSERT_EQ(registered().size(), 1U);
    EXPECT_EQ(registered()[0].totalCents, record.totalCents().value());
}

TEST_F(InvoiceCommandTest, CancelWritesNothingAndUsesNoNumber) {
    completeConfiguration();
    script().expectDialog("Invoice").pressCancel();
    view->report().toInvoice();
    EXPECT_EQ(view->messageText(), ZARVView::kHint);
    EXPECT_TRUE(registered().empty());

    // The number shown in the cancelled dialog was not reserved, so the next dialog has to offer
    // 000001 again.
    auto& user = script();
    user.expectDialog("Invoice")
        .inspect([](QWidget* window) { EXPECT_THAT(describe(window), HasSubstr("000001")); })
        .pressOk();
    view->report().toInvoice();
    user.finish();
    EXPECT_TRUE(fs::exists("SMITH-INV000001.PDF"));
}

TEST_F(InvoiceCommandTest, ExistingFileIsAskedAboutAndKeptOnNo) {
    completeConfiguration();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command looks for it.
    std::ofstream("SMITH-INV000001.PDF") << "old";
    auto& user = script();
    user.expectDialog("Invoice").pressOk();
    // Asked after the dialog's OK, since the file name depends on the customer entered there. With
    // No, neither the file nor the register may change.
    user.expectBox(" ", "SMITH-INV000001.PDF already exists. Do you want to replace it?").pressNo();
    view->report().toInvoice();
    user.finish();
    EXPECT_EQ(bytesOf("SMITH-INV000001.PDF"), "old");
    EXPECT_EQ(view->messageText(),
              "\nSMITH-INV000001.PDF was left as it was; no invoice was made.");
    EXPECT_TRUE(registered().empty());
}

TEST_F(InvoiceCommandTest, DocumentThatCannotBeWrittenUsesNoNumberAndSaysWhy) {
    completeConfiguration();
    // A folder where the file would go cannot be replaced.
    fs::create_directory("SMITH-INV000001.PDF");
    auto& user = script();
    user.expectDialog("Invoice").pressOk();
    // Put together once, because both attempts below must fail with the same text: the number in
    // it is still 000001 the second time.
    const std::string failed = "The invoice file SMITH-INV000001.PDF was not written.\n" +
                               (folder / "SMITH-INV000001.PDF").string() +
                               " is not a file but a folder; it was left as it was." +
                               std::string(kAnotherFolder);
    user.expectBox(" ", failed).pressNo();
    view->report().toInvoice();
    user.finish();
    EXPECT_EQ(view->messageText(), "\nNo invoice was made.");
    // This register stays open through the second attempt, and reading the next number from it at
    // the end must show what the view's command wrote meanwhile.
    auto reg = InvoiceRegister::open(registerPath());
    ASSERT_TRUE(reg.ok());
    EXPECT_EQ(*reg->nextNumber(), 1);

    // Made in another folder, with the number the failed attempt did not use.
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directory(elsewhere);
    auto& again = script();
    again.expectDialog("Invoice").pressOk();
    // With Yes a folder is asked for and the same invoice is written there under the same number,
    // without a second invoice dialog.
    again.expectBox(" ", failed).pressYes();
    again.expectFileSelection("Choose a folder to save SMITH-INV000001.PDF in")
        .choose(QString::fromStdString(elsewhere.string()));
    view->report().toInvoice();
    again.finish();
    EXPECT_TRUE(fs::exists(elsewhere / "SMITH-INV000001.PDF"));
    // The folder chosen to get round the failure becomes the working folder, so later documents go
    // there as well.
    EXPECT_EQ(view->places().workingFolder(), elsewhere);
    EXPECT_EQ(*reg->nextNumber(), 2);
}

TEST_F(InvoiceCommandTest, NumberTakenByAnotherWindowMeanwhileGivesTheNextOne) {
    completeConfiguration();
    // Another window issues the shown number while this dialog is open.
    const auto otherWindowIssues = [](QWidget*) {
        InvoiceService::Options options;
        options.memory = *defaultMemoryPath();
        auto service = InvoiceService::open(registerPath(), options);
        ASSERT_TRUE(service.ok());
        DocumentRequest other;
        other.entry.customer = "Other";
        other.entry.totalCents = 100;
        other.fileFor = [](std::int64_t n) { return "OTHER-" + std::to_string(n); };
        other.render = [](std::int64_t) -> Result<std::string> { return std::string("%PDF"); };
        ASSERT_TRUE(service->issue(other).ok());
    };
    auto& user = script();
    // The dialog has shown 000001, the other window then takes it, and on OK this invoice must be
    // issued as 000002, in its file name and in its printed text.
    user.expectDialog("Invoice")
        .inspect([](QWidget* window) { EXPECT_THAT(describe(window), HasSubstr("000001")); })
        .inspect(otherWindowIssues)
        .pressOk();
    view->report().toInvoice();
    user.finish();
    EXPECT_EQ(view->messageText(), "\n Invoice No. 000002 was saved to file:\n   " +
                                       (folder / "SMITH-INV000002.PDF").string() +
                                       "\n No printer is set up to print it.");
    EXPECT_THAT(pdfText("SMITH-INV000002.PDF"), HasSubstr("No. 000002"));
    EXPECT_FALSE(fs::exists("SMITH-INV000001.PDF"));

    // A file already under the number it got instead is asked about, and only that one.
    std::ofstream("SMITH-INV000004.PDF") << "old";
    auto& again = script();
    // The same race again: the next number is 3, the other window takes it while the dialog is
    // open, and this invoice moves on to 4, whose file name is already in use.
    again.expectDialog("Invoice").inspect(otherWindowIssues).pressOk();
    // The date field was left alone on the earlier invoice, so the question names the current
    // date.
    again
        .expectBox(" ", "Invoice No. 000002 was made from this configuration on " +
                            QDate::currentDate().toString(Qt::ISODate).toStdString() +
                            ". Make another?")
        .pressYes();
    again.expectBox(" ", "SMITH-INV000004.PDF already exists. Do you want to replace it?")
        .pressNo();
    view->report().toInvoice();
    again.finish();
    EXPECT_EQ(bytesOf("SMITH-INV000004.PDF"), "old");
    EXPECT_EQ(view->messageText(),
              "\nSMITH-INV000004.PDF was left as it was; no invoice was made.");
    // Numbers 1 and 3 went to the other window and 2 to this one; the refused 4 left no entry.
    EXPECT_EQ(registered().size(), 3U);
}

TEST_F(InvoiceCommandTest, DamagedRegisterIsRefusedBeforeAnyNumberIsShown) {
    completeConfiguration();
    fs::create_directories(registerPath().parent_path());
    // Overwrites the sound register from SetUp with bytes that are no database.
    std::ofstream(registerPath()) << std::string(4096, 'x');
    // The alert is the one box expected: the invoice dialog must not open, as it would have to
    // show a number.
    script()
        .expectBox("ALERT!", "No invoice was made.\nThe invoice register " +
                                 registerPath().string() +
                                 " is damaged or is not an invoice register (file is not a "
                                 "database).")
        .pressOk();
    view->report().toInvoice();
    EXPECT_EQ(view->messageText(), "\nNo invoice was made.");
    // The damaged file has to be left exactly as it was, neither repaired nor replaced by a new
    // register.
    EXPECT_EQ(bytesOf(registerPath()), std::string(4096, 'x'));
}

} // namespace
} // namespace zarv::test
