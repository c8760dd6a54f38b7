// The same register tests against each backend: the SQLite file and the PostgreSQL database.
#include "persist/InvoiceRegister.h"
#include "persist/PgConnection.h"
#include "persist/PgInvoiceRegister.h"

#include "model/Invoice.h"

#include "support/PgTestServer.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarv {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

/// What the tests ask of a register, whichever database holds it.
class Book {
public:
    virtual ~Book() = default;
    virtual Result<std::int64_t> nextNumber() = 0;
    virtual Result<std::int64_t> issue(RegisteredInvoice invoice,
                                       const std::function<std::string(std::int64_t)>& fileFor,
                                       const std::function<Done(std::int64_t)>& write,
                                       const std::function<void(std::int64_t)>& withdraw) = 0;
    virtual Result<std::vector<RegisteredInvoice>> list() = 0;
    virtual Result<std::optional<RegisteredInvoice>> find(std::int64_t number) = 0;
};

template <class Register> class BookOf final : public Book {
public:
    explicit BookOf(Register reg) : reg_(std::move(reg)) {}
    Result<std::int64_t> nextNumber() override { return reg_.nextNumber(); }
    Result<std::int64_t> issue(RegisteredInvoice invoice,
                               const std::function<std::string(std::int64_t)>& fileFor,
                               const std::function<Done(std::int64_t)>& write,
                               const std::function<void(std::int64_t)>& withdraw) override {
        return reg_.issue(std::move(invoice), fileFor, write, withdraw);
    }
    Result<std::vector<RegisteredInvoice>> list() override { return reg_.list(); }
    Result<std::optional<RegisteredInvoice>> find(std::int64_t number) override {
        return reg_.find(number);
    }

private:
    Register reg_;
};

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

/// Something another program holds on the register until it is destroyed.
class Held {
public:
    virtual ~Held() = default;
};

/// One kind of database for the register, and what the tests do to it from outside.
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    /// Opens the test's register.
    virtual Result<std::unique_ptr<Book>> open(bool create, std::chrono::milliseconds wait) = 0;
    /// Another program holds the register's write lock.
    virtual std::unique_ptr<Held> holdLock() = 0;
    /// A newer program has raised the register's version.
    virtual void raiseVersion() = 0;
    /// The place holds another program's data and no register.
    virtual void fillWithForeignData() = 0;
};

class SqliteBackend final : public Backend {
public:
    explicit SqliteBackend(std::filesystem::path path) : path_(std::move(path)) {}
    const char* name() const override { return "SQLite"; }
    Result<std::unique_ptr<Book>> open(bool create, std::chrono::milliseconds wait) override {
        auto reg = InvoiceRegister::open(path_, create, wait);
        if (!reg.ok())
            return Failed{reg.reason()};
        return std::unique_ptr<Book>(new BookOf<InvoiceRegister>(std::move(*reg)));
    }
    std::unique_ptr<Held> holdLock() override {
        auto held = std::make_unique<Connection>(path_);
        EXPECT_EQ(held->exec("BEGIN IMMEDIATE"), SQLITE_OK);
        return held;
    }
    void raiseVersion() override {
        EXPECT_EQ(Connection(path_).exec("PRAGMA user_version = 99"), SQLITE_OK);
    }
    void fillWithForeignData() override {
        std::filesystem::create_directories(path_.parent_path());
        EXPECT_EQ(Connection(path_).exec("CREATE TABLE addresses (name TEXT)"), SQLITE_OK);
    }

private:
    class Connection final : public Held {
    public:
        explicit Connection(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
        ~Connection() override {
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
        }
        int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    private:
        sqlite3* db_ = nullptr;
    };
    std::filesystem::path path_;
};

class PostgresBackend final : public Backend {
public:
    PostgresBackend(test::PgTestServer& server, const std::string& database)
        : address_(server.address("postgres", database)) {
        auto admin = PgConnection::open(server.address("postgres", "postgres"));
        EXPECT_TRUE(admin.ok()) << (admin.ok() ? "" : admin.reason().message);
        if (admin.ok()) {
            EXPECT_TRUE(admin->script("Making the database", "CREATE DATABASE " + database).ok());
        }
    }
    const char* name() const override { return "PostgreSQL"; }
    Result<std::unique_ptr<Book>> open(bool create, std::chrono::milliseconds wait) override {
        auto reg = PgInvoiceRegister::open(address_, create, wait);
        if (!reg.ok())
            return Failed{reg.reason()};
        return std::unique_ptr<Book>(new BookOf<PgInvoiceRegister>(std::move(*reg)));
    }
    std::unique_ptr<Held> holdLock() override {
        auto held = std::make_unique<Locker>(connect());
        EXPECT_TRUE(held->db.script("Locking", "BEGIN; SELECT * FROM counters FOR UPDATE").ok());
        return held;
    }
    void raiseVersion() override {
        EXPECT_TRUE(connect().script("Raising", "UPDATE zarv_schema SET version = 99").ok());
    }
    void fillWithForeignData() override {
        EXPECT_TRUE(connect().script("Filling", "CREATE TABLE addresses (name text)").ok());
    }

private:
    struct Locker final : Held {
        explicit Locker(PgConnection c) : db(std::move(c)) {}
        PgConnection db;
    };
    PgConnection connect() {
        auto db = PgConnection::open(address_);
        EXPECT_TRUE(db.ok()) << (db.ok() ? "" : db.reason().message);
        return std::move(db).value();
    }
    std::string address_;
};

enum class Kind { Sqlite, Postgres };

class RegisterBackendTest : public test::TempFolderTest,
                            public ::testing::WithParamInterface<Kind> {
protected:
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        TempFolderTest::SetUp();
        if (GetParam() == Kind::Sqlite) {
            backend_ = std::make_unique<SqliteBackend>(dir_ / "data" / "invoices.sqlite");
            return;
        }
        if (server_ == nullptr)
            server_ = test::PgTestServer::start();
        ASSERT_NE(server_, nullptr) << "the PostgreSQL test server could not be started";
        backend_ =
            std::make_unique<PostgresBackend>(*server_, "register_" + std::to_string(++databases_));
    }

    std::unique_ptr<Book> openBook(std::chrono::milliseconds wait = 5s, bool create = true) {
        auto opened = backend_->open(create, wait);
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.reason());
        return opened.ok() ? std::move(*opened) : nullptr;
    }

    std::vector<std::int64_t> numbers() {
        auto book = openBook();
        std::vector<std::int64_t> found;
        if (book == nullptr)
            return found;
        auto all = book->list();
        EXPECT_TRUE(all.ok());
        for (const auto& invoice : *all)
            found.push_back(invoice.number);
        return found;
    }

    std::unique_ptr<Backend> backend_;

private:
    static inline std::unique_ptr<test::PgTestServer> server_;
    static inline int databases_ = 0;
};

TEST_P(RegisterBackendTest, FreshRegisterNumbersFromOneAndKeepsEveryField) {
    auto book = openBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(*book->nextNumber(), 1);
    for (const char* customer : {"Smith", "\xC5\x81ukasz Kowalski", "Brown"})
        ASSERT_TRUE(book->issue(sale(customer), fileFor, written, {}).ok());
    EXPECT_EQ(*book->nextNumber(), 4);

    const auto all = book->list();
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 3U);
    EXPECT_EQ((*all)[1].number, 2);
    EXPECT_EQ((*all)[1].customer, "\xC5\x81ukasz Kowalski");
    EXPECT_EQ((*all)[1].file, "SMITH-INV000002.PDF");
    EXPECT_EQ((*all)[1].totalCents, 12345);
    EXPECT_TRUE((*all)[1].configuration.empty()) << "the list leaves the bytes out";
    EXPECT_THAT((*all)[1].issued,
                ::testing::MatchesRegex("2[0-9]{3}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));

    auto later = openBook();
    const auto found = later->find(2);
    ASSERT_TRUE(found.ok() && found->has_value());
    EXPECT_EQ((*found)->address, "1 Main St\nSpringfield");
    EXPECT_EQ((*found)->terms, "Net 30");
    EXPECT_EQ((*found)->date, "2026-12-22");
    EXPECT_EQ((*found)->configuration, (std::vector<std::uint8_t>{0x01, 0x00, 0xFF, 0x7F}));
    const auto missing = later->find(9);
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing->has_value());
}

TEST_P(RegisterBackendTest, DocumentThatCannotBeWrittenUsesNoNumber) {
    auto book = openBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->issue(sale("Smith"), fileFor, written, {}).ok());
    std::int64_t tried = 0;
    const auto failed = book->issue(sale("Jones"), fileFor,
                                    [&](std::int64_t number) -> Done {
                                        tried = number;
                                        return Failed{"The disk is full."};
                                    },
                                    {});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.reason(), "The disk is full.");
    EXPECT_EQ(tried, 2);
    EXPECT_EQ(*book->nextNumber(), 2);
    const auto again = book->issue(sale("Jones"), fileFor, written, {});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, 2);
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{1, 2}));
}

// Eight programs issuing at the same moment: each waits for the others' transactions, and between
// them every number from 1 up is used exactly once.
TEST_P(RegisterBackendTest, ProgramsIssuingAtOnceNeverRepeatOrSkipANumber) {
    constexpr int kPrograms = 8;
    constexpr int kEach = 25;
    ASSERT_NE(openBook(), nullptr); // all find it made
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            {
                auto book = backend_->open(true, 60s);
                for (int i = 0; book.ok() && status == 0 && i < kEach; ++i)
                    if (!(*book)
                             ->issue(sale("Program " + std::to_string(p)), fileFor, written, {})
                             .ok())
                        status = 1;
                if (!book.ok())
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

TEST_P(RegisterBackendTest, LockedRegisterIsWaitedForThenRefused) {
    {
        auto book = openBook(200ms);
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(book->issue(sale("Smith"), fileFor, written, {}).ok());
        auto held = backend_->holdLock();
        bool ran = false;
        const auto locked = book->issue(sale("Jones"), fileFor,
                                        [&](std::int64_t) -> Done {
                                            ran = true;
                                            return {};
                                        },
                                        {});
        ASSERT_FALSE(locked.ok());
        EXPECT_THAT(locked.reason(), HasSubstr("is in use by another program"));
        EXPECT_FALSE(ran) << "no document is made without a number";
    }
    // A lock that ends within the wait costs only the wait.
    auto book = openBook(10s);
    std::unique_ptr<Held> held = backend_->holdLock();
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        held.reset();
    });
    const auto issued = book->issue(sale("Jones"), fileFor, written, {});
    release.join();
    ASSERT_TRUE(issued.ok()) << issued.reason();
    EXPECT_EQ(*issued, 2);
}

TEST_P(RegisterBackendTest, RegisterOfANewerProgramIsRefused) {
    {
        auto book = openBook();
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(book->issue(sale("Smith"), fileFor, written, {}).ok());
    }
    backend_->raiseVersion();
    const auto opened = backend_->open(true, 5s);
    ASSERT_FALSE(opened.ok());
    EXPECT_THAT(opened.reason(), HasSubstr("was made by a newer version of this program"));
}

TEST_P(RegisterBackendTest, NoRegisterAndForeignDataAreRefusedAndLeftAlone) {
    const auto absent = backend_->open(false, 5s);
    ASSERT_FALSE(absent.ok());
    EXPECT_THAT(absent.reason(), HasSubstr("There is no invoice register"));

    backend_->fillWithForeignData();
    const auto foreign = backend_->open(true, 5s);
    ASSERT_FALSE(foreign.ok());
    EXPECT_THAT(foreign.reason(), HasSubstr("not an invoice register"));
    // Nothing was made in it: still no register there.
    const auto still = backend_->open(false, 5s);
    ASSERT_FALSE(still.ok());
    EXPECT_THAT(still.reason(), HasSubstr("not an invoice register"));
}

INSTANTIATE_TEST_SUITE_P(Backends, RegisterBackendTest,
                         ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::Sqlite ? "SQLite" : "PostgreSQL";
                         });

} // namespace
} // namespace zarv
