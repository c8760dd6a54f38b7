#include "ViewTest.h"

#include "app/FileName.h"
#include "platform/Text.h"

#include <functional>

namespace zarv::test {
namespace {

constexpr std::string_view kCustomerPrompt = "Enter customer name (max 8 characters).";
constexpr std::string_view kCompanyPrompt = "Enter company name (max 25 characters).";
constexpr std::string_view kPhonePrompt = "Enter Telephone and Fax numbers (max 50 characters).";
constexpr std::string_view kWelcome =
    "\nWelcome to ZARV.\n\n Hit F1 to get help or examine the menus.";

using SetupCommandsTest = ViewTest;

TEST_F(SetupCommandsTest, CustomerNameIsItsFirstWordUpperCasedAndTheDefaultFileName) {
    script().expectInput(kCustomerPrompt).hasText("").type("  john smith").pressOk();
    view->setup().askCustomerName();
    EXPECT_EQ(record.customerName(), "JOHN");
    EXPECT_EQ(status().at(2), "  Customer:    JOHN");
    EXPECT_EQ(view->messageText(), "Customer name has been changed ...");
    EXPECT_TRUE(record.isModified());

    auto& user = script();
    user.expectBox(" ", kAdequacy).pressYes();
    user.expectInput(kFileNamePrompt).hasText("JOHN").pressOk();
    view->report().toFile();
    EXPECT_TRUE(std::filesystem::exists("JOHN.REP"));

    // Twelve letters are all kept; only the file name is cut to eight.
    script().expectInput(kCustomerPrompt).type("abcdefghijkl").pressOk();
    view->setup().askCustomerName();
    EXPECT_EQ(record.customerName(), "ABCDEFGHIJKL");
    auto& again = script();
    again.expectBox(" ", kAdequacy).pressYes();
    // The prompt offers the name that will be written.
    again.expectInput(kFileNamePrompt).hasText("ABCDEFGH").pressOk();
    view->report().toFile();
    EXPECT_TRUE(std::filesystem::exists("ABCDEFGH.REP"));
}

// A character no configuration file holds is refused, and the prompt asks again with the text
// as typed; the euro and accented letters go through.
TEST_F(SetupCommandsTest, PromptsRefuseCharactersAFileCannotHold) {
    struct Case {
        const char* name;
        Command command;
        std::string_view prompt;
        const char* field;
        QString typed;
        const char* character;
        const char* code;
        std::string_view retyped;
        std::function<std::string()> stored;
    };
    const Case cases[] = {
        {"CustomerName", command<&ZARVView::setup, &SetupCommands::askCustomerName>,
         kCustomerPrompt, "Customer name", QString::fromUtf8("Жук"), "Ж", "U+0416", "m\xFCller",
         [this] { return record.customerName(); }},
        {"Date", command<&ZARVView::setup, &SetupCommands::askDate>,
         "Enter current date (Format: DD/MM/YY).", "Date", QString::fromUtf8("1 → 2"), "→",
         "U+2192", "1 \x80 2", [this] { return record.date(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString alert = QString::fromUtf8(c.field) + ": the character \"" +
                              QString::fromUtf8(c.character) + "\" (" + c.code +
                              ") cannot be stored. Configuration files hold only the letters and "
                              "signs of Western European languages.";
        auto& user = script();
        user.expectInput(c.prompt)
            .type(c.typed)
            .click("OK")
            .hasText(c.typed)
            .inspect([&c](QWidget* input) {
                EXPECT_TRUE(input->isVisible());
                EXPECT_NE(c.stored(), fromQt(c.typed));
            })
            .typeOver(c.retyped)
            .pressOk();
        user.expectBox("ALERT!", alert).pressOk();
        c.command(*view);
        script();
        std::string expected(c.retyped);
        if (c.command == command<&ZARVView::setup, &SetupCommands::askCustomerName>)
            expected = firstWordUpper(expected);
        EXPECT_EQ(c.stored(), expected);
    }
}

// "müller co" once became "MüLLER".
TEST_F(SetupCommandsTest, CustomerNameIsUpperCasedWithItsAccentedLetters) {
    script().expectInput(kCustomerPrompt).type(QString::fromUtf8("müller co")).pressOk();
    view->setup().askCustomerName();
    EXPECT_EQ(record.customerName(), "M\xDCLLER");
    EXPECT_EQ(status().at(2), "  Customer:    M\xDCLLER");
}

TEST_F(SetupCommandsTest, CancelledCompanyNameStillAsksForTelephoneAndFax) {
    const std::string company = record.companyName();
    auto& user = script();
    user.expectInput(kCompanyPrompt).type("Ignored Ltd").pressCancel();
    user.expectInput(kPhonePrompt).type("Tel: 555-1234  Fax: 555-4321").pressOk();
    view->setup().askCompanyName();
    EXPECT_EQ(record.companyName(), company);
    EXPECT_EQ(record.telephoneFax(), "Tel: 555-1234  Fax: 555-4321");
    EXPECT_EQ(view->messageText(), kWelcome);
    EXPECT_EQ(status().at(0), company);
}

TEST_F(SetupCommandsTest, EmptyCompanyNameBlanksTheStatusLineAndTheHeader) {
    const std::string telephoneFax = record.telephoneFax();
    auto& user = script();
    user.expectInput(kCompanyPrompt).pressOk();
    user.expectInput(kPhonePrompt).type("not kept").pressCancel();
    view->setup().askCompanyName();
    EXPECT_EQ(record.companyName(), "");
    EXPECT_EQ(record.telephoneFax(), telephoneFax);
    EXPECT_EQ(status().at(0), "");
    EXPECT_EQ(view->messageText(), "Company name has been changed ...");
    EXPECT_EQ(record.reportHeader().at(1), "*     Company Name: " + std::string(59, ' ') + "*");
}

TEST_F(SetupCommandsTest, DateIsStoredAsTyped) {
    script().expectInput("Enter current date (Format: DD/MM/YY).").type("2 Jan 91").pressOk();
    view->setup().askDate();
    EXPECT_EQ(record.date(), "2 Jan 91");
    EXPECT_EQ(status().at(1), "  Date:            2 Jan 91");
    EXPECT_EQ(view->messageText(), "Current date has been changed ...");

    script().expectInput("Enter current date (Format: DD/MM/YY).").type("31/12/99").pressCancel();
    view->setup().askDate();
    EXPECT_EQ(record.date(), "2 Jan 91");
}

TEST_F(SetupCommandsTest, ResetBringsTheDefaultsBackAndTheConfigurationIsIncompleteAgain) {
    writeConfiguration("FULL.CFG", "OLDNAME");
    loadThroughMenu("FULL.CFG");
    view->displayWindow()->setTitle("Something else");

    view->setup().resetSystem();
    EXPECT_EQ(view->configurationComplete(), 0);
    EXPECT_EQ(view->messageText(), "\nReset computer configuration ...\nYou may start a new one.");
    EXPECT_EQ(status(),
              (std::vector<std::string>{"Velmoria", "  Date:            DD/MM/YY",
                                        "  Customer:    ********", "  Total Price:  $   0.00"}));
    EXPECT_EQ(record.motherBoard(), nullptr);
    EXPECT_TRUE(record.drives().empty());
    EXPECT_TRUE(record.otherUpgrades().empty());
    EXPECT_EQ(view->displayWindow()->title(), "Display Window");

    script().expectBox(" ", kAdequacy).pressNo();
    view->report().toFile();
    script()
        .expectBox("ALERT!", "Configuration not complete. Please select 'Configure'.")
        .pressOk();
    EXPECT_EQ(view->files().saveQuote(), Outcome::Cancelled);
}

TEST_F(SetupCommandsTest, ResetRecordIsHeadedByTheShopAndChargesItsTaxes) {
    view->setShopDetails({"Boutique Inforoute",
                          "12 rue Sainte-Catherine",
                          "(514) 555-0199",
                          "",
                          "123456789RT0001",
                          "",
                          "QC",
                          "",
                          {}});
    view->setup().resetSystem();
    EXPECT_EQ(record.companyName(), "Boutique Inforoute");
    EXPECT_EQ(record.telephoneFax(), "Tel: (514) 555-0199");
    EXPECT_FALSE(record.isModified()) << "a fresh record, nothing to save";
    EXPECT_EQ(status(),
              (std::vector<std::string>{"Boutique Inforoute", "  Date:            DD/MM/YY",
                                        "  Customer:    ********", "  Total Price:  $   0.00",
                                        "  Taxes:          G.S.T. 5 % + Q.S.T. 9.975 %"}));
    EXPECT_EQ(record.quotation().value()[1],
              "*     Company Name: " + std::string("Boutique Inforoute") + std::string(40, ' ') +
                  " *");

    // A shop without a name leaves the supplier's heading.
    view->setShopDetails({});
    view->setup().resetSystem();
    EXPECT_EQ(record.companyName(), "Velmoria");
    EXPECT_EQ(status().size(), 4u) << "1991's taxes are not shown";
}

constexpr std::string_view kSaveWork = "Do you want to save your work?";

TEST_F(SetupCommandsTest, ResetOffersToSaveUnsavedWorkAndResetsOnlyOnceItMayGo) {
    writeConfiguration("FULL.CFG", "SMITH");
    loadThroughMenu("FULL.CFG");
    record.setDate("01/02/91");
    const auto expectKept = [this] {
        EXPECT_EQ(record.customerName(), "SMITH");
        EXPECT_EQ(record.date(), "01/02/91");
        EXPECT_TRUE(record.isModified());
        EXPECT_EQ(view->configurationComplete(), 1);
        EXPECT_NE(view->messageText(), "Saving current configuration ...");
    };

    script().expectBox(" ", kSaveWork).pressCancel();
    view->setup().resetSystem();
    expectKept();

    // A save that does not happen resets nothing.
    auto& cancelled = script();
    cancelled.expectBox(" ", kSaveWork).pressYes();
    cancelled.expectInput(kFileNamePrompt).pressCancel();
    view->setup().resetSystem();
    expectKept();

    auto& saved = script();
    saved.expectBox(" ", kSaveWork).pressYes();
    // Saving on the way to a reset asks nothing about quitting.
    saved.expectInput(kFileNamePrompt).hasText("SMITH").typeOver("jones").pressOk();
    view->setup().resetSystem();
    script();
    EXPECT_EQ(record.customerName(), "********");
    EXPECT_EQ(view->configurationComplete(), 0);
    EXPECT_NE(bytesOf("JONES.CFG").find("01/02/91"), std::string::npos);
    // The empty record holds no work, so Quit only asks whether to go.
    EXPECT_FALSE(record.isModified());
    script().expectBox(" ", "Are you REALLY sure you want to terminate the session?").pressNo();
    view->queryClose();
}

TEST_F(SetupCommandsTest, ResetWithoutSavingOrWithARefusedSave) {
    script().expectInput(kCustomerPrompt).type("smith").pressOk();
    view->setup().askCustomerName();

    // An incomplete configuration cannot be saved, so it is not reset either.
    auto& refused = script();
    refused.expectBox(" ", kSaveWork).pressYes();
    refused.expectBox("ALERT!", "Configuration not complete. Please select 'Configure'.").pressOk();
    view->setup().resetSystem();
    script();
    EXPECT_EQ(record.customerName(), "SMITH");
    EXPECT_EQ(view->messageText(), ZARVView::kHint);

    script().expectBox(" ", kSaveWork).pressNo();
    view->setup().resetSystem();
    script();
    EXPECT_EQ(record.customerName(), "********");
    EXPECT_FALSE(record.isModified());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

} // namespace
} // namespace zarv::test
