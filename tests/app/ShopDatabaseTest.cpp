// "Setup > Shop Database...": the register's place kept in the settings, and every command that
// reaches the register going there, an SQLite file or a PostgreSQL server alike.

#include "ViewTest.h"
#include "support/OwnUserFolders.h"

#include "app/RegisterPlace.h"
#include "model/ShopDetails.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "platform/PrintJobs.h"
#include "support/PgTestServer.h"

#include <QTableWidget>

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kPrompt =
    "Enter the invoice register's place: the full path of its file, or a PostgreSQL address "
    "(postgresql://...). Leave it empty for this machine's own.";

class ShopDatabaseTest : public ViewTest {
protected:
    static void SetUpTestSuite() { server_ = PgTestServer::start(); }
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override {
        ViewTest::SetUp();
        userFolders_.emplace(folder);
        ASSERT_NE(server_, nullptr) << "the PostgreSQL test server could not be started";
    }
    void TearDown() override {
        ViewTest::TearDown();
        userFolders_.reset();
    }

    std::optional<OwnUserFolders> userFolders_;

    /// A fresh, empty database on the test server, as its address.
    static std::string database(const std::string& name) {
        const std::string command = "psql -X -q -h " + server_->folder().string() +
                                    " -U postgres -d postgres -c 'CREATE DATABASE " + name +
                                    "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return server_->address("postgres", name);
    }

    /// A register at `place` with the details a shop needs to issue invoices.
    static void makeRegister(const std::string& place) {
        ASSERT_TRUE(InvoiceService::create(place, 1, *defaultMemoryPath()).ok());
        auto store = openRegisterStore(place);
        ASSERT_TRUE(store.ok()) << store.reason().reason;
        ShopDetails shop;
        shop.name = "Velmoria Computers";
        shop.address = "250 Front Street West\nToronto ON";
        shop.gstNumber = "123456789RT0001";
        ASSERT_TRUE((*store)->setShopValues(shopValues(shop)).ok());
    }

    static std::vector<RegisteredInvoice> registered(const std::string& place) {
        auto store = openRegisterStore(place);
        if (!store.ok())
            return {};
        auto all = (*store)->list(Series::Invoice);
        return all.ok() ? *all : std::vector<RegisteredInvoice>{};
    }

    void chooseThroughMenu(const std::string& place) {
        // Typed over what the box offers; nothing typed over it empties it.
        auto& step = script().expectInput(kPrompt).typeOver(place.empty() ? "x" : place);
        if (place.empty())
            step.pressKey(Qt::Key_Backspace);
        step.pressOk();
        menuItem(*view->menuBar(), "Setup", "Shop Database...")->trigger();
    }

    void issueThroughMenu() {
        writeConfiguration("SAVED.CFG", "SMITH");
        loadThroughMenu("SAVED.CFG");
        record.motherBoard()->setExactPrice(1234.55);
        auto& user = script();
        user.expectDialog("Invoice").pressOk();
        menuItem(*view->menuBar(), "Report", "To Invoice")->trigger();
        user.finish();
        record.setModified(0);
    }

    static std::string settingsText() {
        std::ifstream in(programSettings().fileName().toStdString());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static inline std::unique_ptr<PgTestServer> server_;
};

TEST_F(ShopDatabaseTest, InvoicesGoToTheRegisterSetAndTheSettingOutlivesTheView) {
    if (!defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is set up; its print dialog is not played here";
    struct Case {
        const char* name;
        std::string place;
    };
    const Case cases[] = {
        {"file", (folder / "shared" / "shop.sqlite").string()},
        {"server", database("counters")},
    };
    fs::create_directories(folder / "shared");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeRegister(c.place);
        chooseThroughMenu(c.place);
        EXPECT_EQ(view->messageText(), "\nThe invoice register is now " + c.place + ".");
        EXPECT_EQ(view->shopDetails().name, "Velmoria Computers");

        issueThroughMenu();
        const auto issued = registered(c.place);
        ASSERT_EQ(issued.size(), 1U);
        EXPECT_EQ(issued.front().number, 1);
        EXPECT_TRUE(fs::exists("SMITH-INV000001.PDF"));
        fs::remove("SMITH-INV000001.PDF");
        EXPECT_FALSE(fs::exists(*defaultRegisterPath()));

        // A new view finds the register where the dealer put it: the prompt shows the place,
        // and the Invoices window lists what was issued there.
        view.reset();
        view = ZARVView::open(kProgramTitle, record);
        ASSERT_TRUE(view);
        view->show();
        EXPECT_EQ(*registerPlace(), fs::path(c.place));
        script().expectInput(kPrompt).hasText(c.place).pressCancel();
        menuItem(*view->menuBar(), "Setup", "Shop Database...")->trigger();
        auto& user = script();
        user.expectDialog("Invoices")
            .inspect([](QWidget* window) {
                auto* table = window->findChild<QTableWidget*>("invoiceTable");
                ASSERT_NE(table, nullptr);
                ASSERT_EQ(table->rowCount(), 1);
                EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("000001"));
            })
            .close();
        menuItem(*view->menuBar(), "Report", "Invoices...")->trigger();
        user.finish();
    }

    // Left empty, the machine's own register is used again.
    chooseThroughMenu("");
    EXPECT_EQ(registerSetting(), "");
    EXPECT_EQ(*registerPlace(), *defaultRegisterPath());
}

// What cannot be used is refused with the reason, the box asks again with the text as typed,
// and the setting stays as it was; a password is neither kept nor shown.
TEST_F(ShopDatabaseTest, APlaceThatCannotBeUsedIsRefusedAndNotKept) {
    const std::string before = (folder / "shop.sqlite").string();
    chooseThroughMenu(before);
    ASSERT_EQ(registerSetting(), before);

    const std::string keepOut =
        " holds a password, which the program does not keep. Put the password in ~/.pgpass (or "
        "the file PGPASSFILE names, or a service file) and leave it out of the address.";
    struct Case {
        const char* name;
        std::string typed;
        std::string why;
    };
    const Case cases[] = {
        {"password in the user part", "postgresql://shop:s3cret@dbserver/quorvane",
         "The PostgreSQL address postgresql://shop:***@dbserver/quorvane" + keepOut},
        {"password as a parameter", "postgres:///quorvane?host=/run/db&password=s3cret",
         "The PostgreSQL address postgres:///quorvane?host=/run/db&password=***" + keepOut},
        {"relative path", "shop.sqlite",
         "The register's place shop.sqlite is neither a full path (/...) nor a PostgreSQL "
         "address (postgresql://...)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& user = script();
        user.expectInput(kPrompt).hasText(before).typeOver(c.typed).pressOk();
        user.expectBox("ALERT!", "The shop database was not changed.\n" + c.why).pressOk();
        user.expectInput(kPrompt).hasText(c.typed).pressCancel();
        menuItem(*view->menuBar(), "Setup", "Shop Database...")->trigger();
        user.finish();
        EXPECT_EQ(registerSetting(), before);
        EXPECT_THAT(settingsText(), Not(HasSubstr("s3cret")));
    }

    // One written into the settings by hand is refused too, never swapped for another register.
    programSettings().setValue("invoice/register",
                               QStringLiteral("postgresql://shop:s3cret@dbserver/quorvane"));
    const auto place = registerPlace();
    ASSERT_FALSE(place.ok());
    EXPECT_THAT(place.reason().text, HasSubstr("holds a password"));
    EXPECT_THAT(place.reason().text, Not(HasSubstr("s3cret")));
}

} // namespace
} // namespace zarv::test
