#include "persist/InvoiceRegister.h"

#include "model/Invoice.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarv {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

RegisteredInvoice sale(std::string customer, Cents total = 12345) {
    RegisteredInvoice invoice;
    invoice.date = "2026-12-22";
    invoice.customer = std::move(customer);
    invoice.address = "1 Main St\nSpringfield";
    invoice.terms = "Net 30";
    invoice.totalCents = total;
    invoice.configuration = {0x01, 0x00, 0xFF, 0x7F};
    return invoice;
}

std::string fileFor(std::int64_t number) {
    return "SMITH-INV" + invoiceNumberText(number) + ".PDF";
}

Done written(std::int64_t) {
    return {};
}

/// A connection of "another program" to the same file.
class OtherProgram final {
public:
    explicit OtherProgram(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram() { sqlite3_close(db_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

class InvoiceRegisterTest : public test::TempFolderTest {
protected:
    std::filesystem::path path() const { return dir_ / "data" / "invoices.sqlite"; }

    InvoiceRegister openRegister(std::chrono::milliseconds wait = InvoiceRegister::kLockWait) {
        auto opened = InvoiceRegister::open(path(), true, wait);
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.reason());
        return std::move(opened).value();
    }

    std::vector<std::int64_t> numbers() {
        InvoiceRegister reg = openRegister();
        auto all = reg.list();
        EXPECT_TRUE(all.ok());
        std::vector<std::int64_t> found;
        for (const auto& invoice : *all)
            found.push_back(invoice.number);
        return found;
    }
};

TEST_F(InvoiceRegisterTest, FreshRegisterNumbersFromOneAndKeepsEveryField) {
    InvoiceRegister reg = openRegister();
    EXPECT_EQ(*reg.nextNumber(), 1);
    for (const char* customer : {"Smith", "Jones", "Brown"})
        ASSERT_TRUE(reg.issue(sale(customer), fileFor, written).ok());
    EXPECT_EQ(*reg.nextNumber(), 4);

    const auto all = reg.list();
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 3U);
    EXPECT_EQ((*all)[1].number, 2);
    EXPECT_EQ((*all)[1].customer, "Jones");
    EXPECT_EQ((*all)[1].file, "SMITH-INV000002.PDF");
    EXPECT_EQ((*all)[1].totalCents, 12345);
    EXPECT_TRUE((*all)[1].configuration.empty()) << "the list leaves the bytes out";
    EXPECT_THAT((*all)[1].issued,
                ::testing::MatchesRegex("2[0-9]{3}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));

    // A register opened again, as by a later run, holds the same rows and bytes.
    InvoiceRegister later = openRegister();
    const auto found = later.find(2);
    ASSERT_TRUE(found.ok() && found->has_value());
    const RegisteredInvoice& second = **found;
    EXPECT_EQ(second.address, "1 Main St\nSpringfield");
    EXPECT_EQ(second.terms, "Net 30");
    EXPECT_EQ(second.date, "2026-12-22");
    EXPECT_EQ(second.configuration, (std::vector<std::uint8_t>{0x01, 0x00, 0xFF, 0x7F}));
    const auto missing = later.find(9);
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing->has_value());
}

TEST_F(InvoiceRegisterTest, DocumentThatCannotBeWrittenUsesNoNumber) {
    InvoiceRegister reg = openRegister();
    ASSERT_TRUE(reg.issue(sale("Smith"), fileFor, written).ok());
    std::int64_t tried = 0;
    const auto failed = reg.issue(sale("Jones"), fileFor, [&](std::int64_t number) -> Done {
        tried = number;
        return Failed{"The disk is full."};
    });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.reason(), "The disk is full.");
    EXPECT_EQ(tried, 2);
    EXPECT_EQ(*reg.nextNumber(), 2);
    const auto again = reg.issue(sale("Jones"), fileFor, written);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, 2);
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(InvoiceRegisterTest, DocumentOfARowTheRegisterCouldNotKeepIsWithdrawn) {
    InvoiceRegister reg = openRegister(200ms);
    OtherProgram reader(path());
    std::int64_t withdrawn = 0;
    const auto failed = reg.issue(
        sale("Smith"), fileFor,
        [&](std::int64_t) -> Done {
            // A reader that stays in the file keeps the row from being committed.
            reader.exec("BEGIN");
            reader.exec("SELECT count(*) FROM invoices");
            return {};
        },
        [&](std::int64_t number) { withdrawn = number; });
    ASSERT_FALSE(failed.ok());
    EXPECT_THAT(failed.reason(), HasSubstr("could not keep invoice 000001"));
    EXPECT_EQ(withdrawn, 1);
    reader.exec("COMMIT");
    EXPECT_EQ(*reg.nextNumber(), 1);
    EXPECT_TRUE(numbers().empty());
}

// Two programs issuing at the same moment: each waits for the other's transaction, and between
// them every number from 1 up is used exactly once.
TEST_F(InvoiceRegisterTest, ProgramsIssuingAtOnceNeverRepeatOrSkipANumber) {
    constexpr int kPrograms = 4;
    constexpr int kEach = 25;
    ASSERT_TRUE(InvoiceRegister::open(path()).ok()); // both find it made
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            {
                auto reg = InvoiceRegister::open(path(), true, 30s);
                for (int i = 0; reg.ok() && status == 0 && i < kEach; ++i)
                    if (!reg->issue(sale("Program " + std::to_string(p)), fileFor, written).ok())
                        status = 1;
                if (!reg.ok())
                    status = 2;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    std::vector<std::int64_t> expected(kPrograms * kEach);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers(), expected);
}

TEST_F(InvoiceRegisterTest, LockedRegisterIsWaitedForThenRefused) {
    {
        InvoiceRegister reg = openRegister(200ms);
        ASSERT_TRUE(reg.issue(sale("Smith"), fileFor, written).ok());

        OtherProgram other(path());
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        bool ran = false;
        const auto locked = reg.issue(sale("Jones"), fileFor, [&](std::int64_t) -> Done {
            ran = true;
            return {};
        });
        ASSERT_FALSE(locked.ok());
        EXPECT_THAT(locked.reason(), HasSubstr("is in use by another program"));
        EXPECT_FALSE(ran) << "no document is made without a number";
        ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    }

    // A lock that ends within the wait costs only the wait.
    InvoiceRegister reg = openRegister(10s);
    OtherProgram other(path());
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        other.exec("COMMIT");
    });
    const auto issued = reg.issue(sale("Jones"), fileFor, written);
    release.join();
    ASSERT_TRUE(issued.ok()) << issued.reason();
    EXPECT_EQ(*issued, 2);
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void putBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

struct Damage {
    const char* name;
    void (*make)(const std::filesystem::path& path);
    const char* says;
};

void garbage(const std::filesystem::path& path) {
    putBytes(path, std::vector<std::uint8_t>(4096, 0x5A));
}

void otherDatabase(const std::filesystem::path& path) {
    OtherProgram other(path);
    other.exec("CREATE TABLE addresses (name TEXT)");
}

void brokenPages(const std::filesystem::path& path) {
    {
        auto reg = InvoiceRegister::open(path);
        for (int i = 0; reg.ok() && i < 20; ++i) {
            RegisteredInvoice invoice = sale("Customer " + std::to_string(i));
            invoice.configuration.assign(3000, static_cast<std::uint8_t>(i));
            (void)reg->issue(invoice, fileFor, written);
        }
    }
    auto bytes = bytesOf(path);
    // Past the header page, where the table's pages are.
    for (std::size_t i = 4096; i < bytes.size() && i < 4096 * 3; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    putBytes(path, bytes);
}

TEST_F(InvoiceRegisterTest, DamagedOrForeignFileIsRefusedAndLeftAsItWas) {
    const Damage cases[] = {
        {"garbage", garbage, "is damaged or is not an invoice register"},
        {"another program's database", otherDatabase, "is not an invoice register"},
        {"broken pages", brokenPages, "is damaged"},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        std::filesystem::remove(path());
        std::filesystem::create_directories(path().parent_path());
        damage.make(path());
        const auto before = readBytes(path());
        const auto opened = InvoiceRegister::open(path());
        ASSERT_FALSE(opened.ok());
        EXPECT_THAT(opened.reason(), HasSubstr(damage.says));
        EXPECT_THAT(opened.reason(), HasSubstr(path().string()));
        EXPECT_EQ(readBytes(path()), before);
    }
}

TEST_F(InvoiceRegisterTest, RegisterOpenedForReadingIsNeverMade) {
    const auto opened = InvoiceRegister::open(path(), false);
    ASSERT_FALSE(opened.ok());
    EXPECT_THAT(opened.reason(), HasSubstr("There is no invoice register"));
    EXPECT_FALSE(std::filesystem::exists(path()));
}

} // namespace
} // namespace zarv

namespace zarv {
namespace {

TEST_F(InvoiceRegisterTest, ShopValuesAreReplacedWholeAndKeptWithTheInvoices) {
    auto reg = InvoiceRegister::open(path());
    ASSERT_TRUE(reg.ok()) << reg.reason();
    EXPECT_TRUE(reg->shopValues()->empty());
    ASSERT_TRUE(reg->setShopValues({{"name", "Velmoria"}, {"address", "1 Main St\nTown"}}).ok());
    ASSERT_TRUE(reg->setShopValues({{"name", "Velmoria Computers"}, {"province", "QC"}}).ok());
    auto again = InvoiceRegister::open(path(), false);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again->shopValues(), (std::map<std::string, std::string>{
                                        {"name", "Velmoria Computers"}, {"province", "QC"}}));

    RegisteredInvoice invoice = sale("SMITH");
    invoice.issuedAs = R"({"version":1})";
    ASSERT_TRUE(reg->issue(invoice, fileFor, written).ok());
    EXPECT_EQ((*again->find(1))->issuedAs, R"({"version":1})");
}

// A program killed while it replaces the shop's details leaves the old ones or the new ones,
// whole, never a mixture.
TEST_F(InvoiceRegisterTest, ShopDetailsKilledHalfWrittenAreTheOldOrTheNewWhole) {
    const auto details = [](int round) {
        std::map<std::string, std::string> values;
        for (const char* key : {"name", "address", "phone", "email", "gst_number", "province"})
            values[key] = std::string(key) + " " + std::to_string(round);
        return values;
    };
    {
        auto reg = InvoiceRegister::open(path());
        ASSERT_TRUE(reg.ok());
        ASSERT_TRUE(reg->setShopValues(details(0)).ok());
    }
    for (const auto delay : {1ms, 3ms, 7ms, 15ms}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto reg = InvoiceRegister::open(path(), false, 30s);
            for (int round = 1; reg.ok(); ++round)
                (void)reg->setShopValues(details(round));
            ::_exit(1);
        }
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        auto reg = InvoiceRegister::open(path(), false);
        ASSERT_TRUE(reg.ok()) << reg.reason();
        const auto values = reg->shopValues();
        ASSERT_TRUE(values.ok()) << values.reason();
        ASSERT_EQ(values->size(), 6u);
        const std::string round = values->at("name").substr(5);
        EXPECT_EQ(*values, details(std::stoi(round))) << "after " << delay.count() << " ms";
    }
}

// A register made before the shop's details and the documents were kept still opens, with its
// invoices as they were, and keeps both from then on.
TEST_F(InvoiceRegisterTest, OlderRegisterGetsTheShopTablesAndKeepsItsInvoices) {
    std::filesystem::create_directories(path().parent_path());
    {
        OtherProgram old(path());
        ASSERT_EQ(old.exec("CREATE TABLE invoices (number INTEGER PRIMARY KEY CHECK (number > 0),"
                           " date TEXT NOT NULL, customer TEXT NOT NULL, address TEXT NOT NULL,"
                           " terms TEXT NOT NULL, total_cents INTEGER NOT NULL, file TEXT NOT "
                           "NULL, configuration BLOB NOT NULL, issued TEXT NOT NULL);"
                           "INSERT INTO invoices VALUES (1, '1999-01-02', 'OLD', '', '', 115,"
                           " 'OLD-INV000001.PDF', x'00', '1999-01-02T10:00:00Z');"
                           "PRAGMA application_id = 1514230358; PRAGMA user_version = 1;"),
                  SQLITE_OK);
    }
    auto reg = InvoiceRegister::open(path(), false);
    ASSERT_TRUE(reg.ok()) << reg.reason();
    const auto old = reg->find(1);
    ASSERT_TRUE(old.ok() && old->has_value());
    EXPECT_EQ((*old)->customer, "OLD");
    EXPECT_EQ((*old)->issuedAs, "") << "made before documents were kept";
    EXPECT_TRUE(reg->setShopValues({{"name", "Velmoria"}}).ok());
    const auto next = reg->issue(sale("NEW"), fileFor, written);
    ASSERT_TRUE(next.ok()) << next.reason();
    EXPECT_EQ(*next, 2);
}

} // namespace
} // namespace zarv
