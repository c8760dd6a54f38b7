/*
 * Exercises the SQLite file that numbers and keeps issued documents: numbering, locking between
 * programs, refusal of foreign or damaged files, older layouts, backups and the shop's details.
 * Issuing takes two steps, record() and then complete(), and a row between them is pending. The
 * helper issue() asks for the next number and does both steps, while tests that need a pending or
 * wrongly numbered row call record() themselves. OtherProgram reaches the same file through plain
 * SQLite, to hold locks, build old files or try what the register must prevent.
 */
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

// The number, file and document are left for the caller to fill in. The configuration holds a zero
// byte and 0xFF, so storing it as text instead of bytes would show.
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

// The name says SMITH whoever the customer is: number 2 gives SMITH-INV000002.PDF even for a sale
// to Jones.
std::string fileFor(std::int64_t number) {
    return "SMITH-INV" + invoiceNumberText(number) + ".PDF";
}

/// Records `invoice` under the next number and marks it complete, as an issue whose file came
/// into place does; the number, or why not.
Result<std::int64_t, RecordFailure> issue(InvoiceRegister& reg, RegisteredInvoice invoice,
                                          const std::function<Done()>& stage = {}) {
    // An empty `stage` stands for staging that succeeds, so most callers need not pass one.
    const auto staged = [&stage](RegisteredInvoice&) { return stage ? stage() : Done(); };
    // The number is only read here, not reserved. Another program may take it before record()
    // runs, which then answers NumberTaken, and that answer goes back to the caller unchanged.
    const auto next = reg.nextNumber(invoice.series);
    if (!next.ok())
        return Failed{RecordFailure{RecordFailure::Kind::NotRecorded, next.reason(), 0}};
    invoice.number = *next;
    invoice.file = fileFor(invoice.number);
    invoice.document = "%PDF";
    auto recorded = reg.record(invoice, staged);
    // By now the row is in the register, so a failure to complete it is reported as Unknown and
    // not as NotRecorded.
    if (recorded.ok() && !reg.complete(invoice.series, *recorded).ok())
        return Failed{RecordFailure{RecordFailure::Kind::Unknown, Failure("not completed"), 0}};
    return recorded;
}

/// A connection of "another program" to the same file.
class OtherProgram final {
public:
    // sqlite3_open makes a missing file but not a missing folder, so tests that build a file this
    // way create its folder first.
    explicit OtherProgram(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    // Two copies would close the same connection twice.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram() { sqlite3_close(db_); }
    // Returns SQLite's result code, so a test can expect a refusal as well as a success. One
    // string may hold several statements; they run in order up to the first that fails.
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

class InvoiceRegisterTest : public test::TempFolderTest {
protected:
    std::filesystem::path path() const { return dir_ / "data" / "invoices.sqlite"; }

    // `wait` is how long the register waits for another program's lock before it gives up; tests
    // that expect a refusal pass a short one. The file is created only when missing, so a second
    // call opens a second connection to the same register.
    InvoiceRegister openRegister(std::chrono::milliseconds wait = InvoiceRegister::kLockWait) {
        if (!std::filesystem::exists(path())) {
            EXPECT_TRUE(InvoiceRegister::create(path()).ok());
        }
        auto opened = InvoiceRegister::open(path(), wait);
        // ASSERT_TRUE cannot be used here, as it returns nothing and this function must return a
        // register.
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.reason().text);
        return std::move(opened).value();
    }

    // Reads through a connection of its own, so it sees only what has been committed.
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
        ASSERT_TRUE(issue(reg, sale(customer)).ok());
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
    // The answer has two layers: whether the search worked, and whether a row was found. A number
    // not in use, such as 9 below, is a search that worked and found nothing.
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

TEST_F(InvoiceRegisterTest, DocumentThatCannotBeStagedUsesNoNumber) {
    InvoiceRegister reg = openRegister();
    ASSERT_TRUE(issue(reg, sale("Smith")).ok());
    const auto failed =
        issue(reg, sale("Jones"), []() -> Done { return Failed{"The disk is full."}; });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.reason().kind, RecordFailure::Kind::NotRecorded);
    EXPECT_EQ(failed.reason().reason.text, "The disk is full.");
    // The number offered to Jones was 2, and it is still the next one: a staging failure inside
    // record() takes the row back with it.
    EXPECT_EQ(*reg.nextNumber(), 2);
    const auto again = issue(reg, sale("Jones"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, 2);
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(InvoiceRegisterTest, RowTheRegisterCouldNotCommitIsNotRecorded) {
    InvoiceRegister reg = openRegister(200ms);
    OtherProgram reader(path());
    const auto failed = issue(reg, sale("Smith"), [&]() -> Done {
        // A reader that stays in the file keeps the row from being committed.
        reader.exec("BEGIN");
        // BEGIN alone takes no lock. The first read takes a shared one, which the open transaction
        // keeps until COMMIT, and the register needs the file to itself to commit. It therefore
        // gives up after its 200 ms, although staging went well.
        reader.exec("SELECT count(*) FROM invoices");
        return {};
    });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.reason().kind, RecordFailure::Kind::NotRecorded);
    EXPECT_THAT(failed.reason().reason.text, HasSubstr("is in use by another program"));
    reader.exec("COMMIT");
    EXPECT_EQ(*reg.nextNumber(), 1);
    EXPECT_TRUE(numbers().empty());
}

TEST_F(InvoiceRegisterTest, NumberTakenMeanwhileIsToldWithTheNextOne) {
    InvoiceRegister reg = openRegister();
    InvoiceRegister other = openRegister();
    RegisteredInvoice late = sale("Jones");
    // Takes number 1 while it is still free; the other register then issues it. record() is called
    // directly below because issue() would ask again and get 2.
    late.number = 1;
    ASSERT_TRUE(issue(other, sale("Smith")).ok());
    bool staged = false;
    const auto taken = reg.record(late, [&](RegisteredInvoice&) -> Done {
        staged = true;
        return {};
    });
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.reason().kind, RecordFailure::Kind::NumberTaken);
    EXPECT_EQ(taken.reason().next, 2);
    EXPECT_FALSE(staged) << "nothing is staged for a number that is not free";
}

TEST_F(InvoiceRegisterTest, IssuedRowsCannotBeChangedOrDeletedEvenByAnotherProgram) {
    InvoiceRegister reg = openRegister();
    ASSERT_TRUE(issue(reg, sale("Smith")).ok());
    OtherProgram other(path());
    // These statements go straight to SQLite, past the register's own methods, so the rule has to
    // be kept by the database file itself.
    EXPECT_NE(other.exec("DELETE FROM invoices WHERE number = 1"), SQLITE_OK);
    EXPECT_NE(other.exec("UPDATE invoices SET total_cents = 1 WHERE number = 1"), SQLITE_OK);
    EXPECT_EQ((*reg.find(1))->totalCents, 12345);
    // A withdrawn row is only ever a pending one whose number is still the last.
    RegisteredInvoice open = sale("Jones");
    open.number = 2;
    open.file = fileFor(2);
    // Recorded but not completed, so number 2 stays pending and can still be withdrawn.
    ASSERT_TRUE(reg.record(open, {}).ok());
    // Number 1 is complete and no longer the last, so nothing is withdrawn. The call itself
    // succeeds and answers false.
    EXPECT_FALSE(*reg.withdraw(Series::Invoice, 1));
    EXPECT_TRUE(*reg.withdraw(Series::Invoice, 2));
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{1}));
}

// Two programs issuing at the same moment: each waits for the other's transaction, and between
// them every number from 1 up is used exactly once.
TEST_F(InvoiceRegisterTest, ProgramsIssuingAtOnceNeverRepeatOrSkipANumber) {
    constexpr int kPrograms = 4;
    constexpr int kEach = 25;
    ASSERT_TRUE(InvoiceRegister::create(path()).ok()); // all find it made
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        // Each child opens its register after the fork, because an SQLite connection must not be
        // carried across one.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            {
                // The inner block closes the register before _exit, which runs no destructors.
                auto reg = InvoiceRegister::open(path(), 30s);
                // `i` moves on only when a document is issued. A number taken by another child is
                // tried again with a new one, so each child ends with exactly 25 documents or a
                // status other than 0.
                for (int i = 0; reg.ok() && status == 0 && i < kEach;) {
                    const auto issued = issue(*reg, sale("Program " + std::to_string(p)));
                    if (issued.ok())
                        ++i;
                    else if (issued.reason().kind != RecordFailure::Kind::NumberTaken)
                        status = 1;
                }
                if (!reg.ok())
                    status = 2;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        // Starts as a value that is not a clean exit, and is printed when a child fails: 1 in its
        // exit code means an issue failed, 2 that the register did not open.
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // 4 programs with 25 documents each must give 1 to 100. The comparison goes by position, so a
    // gap, a repeat or a list out of order fails.
    std::vector<std::int64_t> expected(kPrograms * kEach);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers(), expected);
}

TEST_F(InvoiceRegisterTest, LockedRegisterIsWaitedForThenRefused) {
    {
        InvoiceRegister reg = openRegister(200ms);
        ASSERT_TRUE(issue(reg, sale("Smith")).ok());

        OtherProgram other(path());
        // IMMEDIATE takes the write lock at once, without writing anything. Others can still read,
        // but cannot begin to write.
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        bool ran = false;
        const auto locked = issue(reg, sale("Jones"), [&]() -> Done {
            ran = true;
            return {};
        });
        ASSERT_FALSE(locked.ok());
        EXPECT_THAT(locked.reason().reason.text, HasSubstr("is in use by another program"));
        // Staging runs only once the register holds its own lock, so a refused attempt leaves no
        // document behind.
        EXPECT_FALSE(ran) << "no document is made without a number";
        ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    }

    // A lock that ends within the wait costs only the wait.
    InvoiceRegister reg = openRegister(10s);
    OtherProgram other(path());
    // EXCLUSIVE is stronger than the lock above, so the register has to wait for it to end; the
    // 300 ms below lie well within its 10 s.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        other.exec("COMMIT");
    });
    const auto issued = issue(reg, sale("Jones"));
    // Joined before the assertion: a failed ASSERT leaves the test at once, and destroying a
    // thread not yet joined ends the whole program.
    release.join();
    ASSERT_TRUE(issued.ok()) << issued.reason().reason;
    // Smith has number 1, and the sale refused above used none, so this one is 2.
    EXPECT_EQ(*issued, 2);
}

// Stream buffer iterators take the bytes as they are; the usual stream iterators would skip those
// that look like white space.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opening for output empties the file first, and the temporary stream is closed at the end of the
// statement, so the bytes are written out before the caller goes on.
void putBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// One way to spoil a register: `make` puts the file at the path, and `says` is the part of the
// refusal expected for it.
struct Damage {
    const char* name;
    void (*make)(const std::filesystem::path& path);
    const char* says;
};

void garbage(const std::filesystem::path& path) {
    // These bytes lack the header of an SQLite file, so this case expects the wording that speaks
    // of damage.
    putBytes(path, std::vector<std::uint8_t>(4096, 0x5A));
}

void otherDatabase(const std::filesystem::path& path) {
    // A sound SQLite database, so SQLite has nothing against it and the refusal must come from the
    // register's own check.
    OtherProgram other(path);
    other.exec("CREATE TABLE addresses (name TEXT)");
}

void empty(const std::filesystem::path& path) {
    // SQLite takes a file of no bytes for a new, empty database, not for a damaged one, hence the
    // different wording expected.
    putBytes(path, {});
}

void tableless(const std::filesystem::path& path) {
    OtherProgram other(path);
    other.exec("PRAGMA user_version = 0");
    // Making and dropping a table leaves a real database file with a header and no tables, unlike
    // the file of no bytes.
    other.exec("CREATE TABLE t (x); DROP TABLE t");
}

void brokenPages(const std::filesystem::path& path) {
    {
        // The register lives in an inner block so that it is closed, with its pages written,
        // before the bytes are changed below.
        ASSERT_TRUE(InvoiceRegister::create(path).ok());
        auto reg = InvoiceRegister::open(path);
        for (int i = 0; reg.ok() && i < 20; ++i) {
            RegisteredInvoice invoice = sale("Customer " + std::to_string(i));
            // Twenty rows of 3000 bytes make 60000 bytes of configurations, so the file reaches
            // well past the 12288 bytes up to which it is spoiled.
            invoice.configuration.assign(3000, static_cast<std::uint8_t>(i));
            ASSERT_TRUE(issue(*reg, invoice).ok());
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
        {"an empty file", empty, "is not an invoice register"},
        {"a database without tables", tableless, "is not an invoice register"},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // The cases share one path, so the file of the case before has to go first; removing a
        // file that is not there is no error.
        std::filesystem::remove(path());
        std::filesystem::create_directories(path().parent_path());
        damage.make(path());
        const auto before = readBytes(path());
        const auto opened = InvoiceRegister::open(path());
        ASSERT_FALSE(opened.ok());
        EXPECT_THAT(opened.reason().text, HasSubstr(damage.says));
        EXPECT_THAT(opened.reason().text, HasSubstr(path().string()));
        // The file may belong to another program, so a refused open must not change a byte of it.
        EXPECT_EQ(readBytes(path()), before);
    }
}

// Opening reads no more than it needs, so damage deep in the file is found by the check a
// dealer asks for, not by every open.
TEST_F(InvoiceRegisterTest, CheckFindsDamageThatOpeningDoesNotRead) {
    std::filesystem::create_directories(path().parent_path());
    brokenPages(path());
    auto reg = InvoiceRegister::open(path());
    // Which pages an open reads is not fixed here, so both outcomes are allowed: opening finds the
    // damage and says so, or it succeeds and check() has to find it.
    if (!reg.ok()) {
        EXPECT_THAT(reg.reason().text, HasSubstr("is damaged"));
        return;
    }
    const auto problems = reg->check();
    // A check that cannot finish counts as finding the damage, just as a list of problems does.
    ASSERT_TRUE(!problems.ok() || !problems->empty());
}

TEST_F(InvoiceRegisterTest, RegisterIsNeverMadeByOpening) {
    const auto opened = InvoiceRegister::open(path());
    ASSERT_FALSE(opened.ok());
    EXPECT_THAT(opened.reason().text, HasSubstr("There is no invoice register"));
    // SQLite by default makes a missing file when it opens one, so this guards against an empty
    // register appearing at a mistyped path.
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(InvoiceRegisterTest, RegisterOfTheFirstVersionIsBroughtUpToDateKeepingItsInvoices) {
    std::filesystem::create_directories(path().parent_path());
    {
        OtherProgram old(path());
        ASSERT_EQ(old.exec("CREATE TABLE invoices (number INTEGER PRIMARY KEY CHECK (number > 0),"
                           " date TEXT NOT NULL, customer TEXT NOT NULL, address TEXT NOT NULL,"
                           " terms TEXT NOT NULL, total_cents INTEGER NOT NULL,"
                           " file TEXT NOT NULL, configuration BLOB NOT NULL,"
                           " issued TEXT NOT NULL);"
                           "INSERT INTO invoices VALUES (1, '2026-12-20', 'Smith', '', '', 500,"
                           " 'A.PDF', x'01', '2026-12-20T10:00:00Z');"
                           "PRAGMA application_id = 1514230358; PRAGMA user_version = 1;"),
                  SQLITE_OK);
    }
    auto reg = InvoiceRegister::open(path());
    ASSERT_TRUE(reg.ok()) << reg.reason();
    const auto first = reg->find(1);
    ASSERT_TRUE(first.ok() && first->has_value());
    EXPECT_EQ((*first)->customer, "Smith");
    // A row from before pending documents existed counts as complete; otherwise each old invoice
    // would look unfinished.
    EXPECT_FALSE((*first)->pending);
    EXPECT_EQ((*first)->issuedAs, "");
    EXPECT_EQ(*reg->nextNumber(), 2);
    // Credit notes are numbered apart from invoices: the old invoice moves the invoices on to 2,
    // while the first credit note is 1.
    EXPECT_EQ(*reg->nextNumber(Series::CreditNote), 1);
    EXPECT_FALSE(reg->identity()->id.empty());
}

// Registers made before the indexes of pending documents lack them until their next document.
TEST_F(InvoiceRegisterTest, PendingDocumentsAreFoundWithOrWithoutTheirIndexes) {
    // Looks through a plain connection, so that the count itself cannot make the register add its
    // indexes. The -1 stays if the query fails, which keeps that apart from 0, no indexes.
    const auto indexes = [this] {
        int found = -1;
        sqlite3* db = nullptr;
        sqlite3_open(path().c_str(), &db);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                           "('invoices_pending', 'credit_notes_pending')",
                           -1, &query, nullptr);
        if (sqlite3_step(query) == SQLITE_ROW)
            found = sqlite3_column_int(query, 0);
        sqlite3_finalize(query);
        sqlite3_close(db);
        return found;
    };
    const auto pendingNumbers = [](InvoiceRegister& reg) {
        std::vector<std::int64_t> found;
        const auto pending = reg.pending();
        EXPECT_TRUE(pending.ok());
        if (pending.ok())
            for (const RegisteredInvoice& left : *pending)
                found.push_back(left.number);
        return found;
    };
    InvoiceRegister reg = openRegister();
    EXPECT_EQ(indexes(), 2);
    ASSERT_TRUE(issue(reg, sale("Smith")).ok());
    RegisteredInvoice left = sale("Jones");
    // The row gets number 2 although none is set on it here, as the list of pending numbers shows
    // further on.
    left.file = fileFor(2);
    left.document = "%PDF";
    ASSERT_TRUE(reg.record(left, {}).ok());
    // Dropping the indexes makes the file like an older one. The temporary connection closes at
    // the end of the statement, before the register is opened again.
    ASSERT_EQ(OtherProgram(path()).exec("DROP INDEX invoices_pending; "
                                        "DROP INDEX credit_notes_pending;"),
              SQLITE_OK);
    ASSERT_EQ(indexes(), 0);

    auto opened = InvoiceRegister::open(path());
    ASSERT_TRUE(opened.ok()) << opened.reason();
    InvoiceRegister& older = *opened;
    EXPECT_EQ(pendingNumbers(older), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(indexes(), 0) << "opening wrote to the register";
    left = sale("Brown");
    left.file = fileFor(3);
    left.document = "%PDF";
    ASSERT_TRUE(older.record(left, {}).ok());
    // Recording one invoice brings back both indexes, that of the credit notes too.
    EXPECT_EQ(indexes(), 2);
    EXPECT_EQ(pendingNumbers(older), (std::vector<std::int64_t>{2, 3}));
    ASSERT_TRUE(older.complete(Series::Invoice, 2).ok());
    EXPECT_EQ(pendingNumbers(older), (std::vector<std::int64_t>{3}));
}

TEST_F(InvoiceRegisterTest, BackupIsBroughtUpFromItsFirstUnfinishedDocumentOnAndOnlyIfEarlier) {
    InvoiceRegister reg = openRegister();
    ASSERT_TRUE(issue(reg, sale("Smith")).ok());
    RegisteredInvoice left = sale("Jones");
    left.file = fileFor(2);
    left.document = "%PDF";
    ASSERT_TRUE(reg.record(left, {}).ok());
    const std::filesystem::path copy = dir_ / "copy.sqlite";
    // The copy is taken while 2 is still pending, so it holds invoice 1 complete and 2 unfinished.
    // Extending it must therefore change row 2 as well as add what comes after.
    ASSERT_TRUE(reg.backupTo(copy).ok());
    ASSERT_TRUE(reg.complete(Series::Invoice, 2).ok());
    ASSERT_TRUE(issue(reg, sale("Brown")).ok());
    // The credit note carries the invoice's total with the sign turned, and `credits` names the
    // invoice it is for.
    RegisteredInvoice credit = sale("Smith", -12345);
    credit.series = Series::CreditNote;
    credit.credits = 1;
    ASSERT_TRUE(issue(reg, credit).ok());
    ASSERT_TRUE(reg.setShopValues({{"name", "Velmoria"}}).ok());

    ASSERT_TRUE(reg.extendBackup(copy));
    auto copied = InvoiceRegister::open(copy);
    ASSERT_TRUE(copied.ok());
    const auto invoices = copied->list(Series::Invoice);
    ASSERT_EQ(invoices->size(), 3U);
    // Row 2 was pending in the copy, so this shows that it was brought up to date and not skipped
    // as already present.
    for (const RegisteredInvoice& row : *invoices)
        EXPECT_FALSE(row.pending) << row.number;
    EXPECT_EQ(invoices->back().customer, "Brown");
    // The 1 is the credit note's own number, the first in its series, and not that of the invoice.
    EXPECT_EQ(invoices->front().creditedBy, 1);
    EXPECT_EQ(copied->shopValues()->at("name"), "Velmoria");
    EXPECT_TRUE(copied->pending()->empty());
    ASSERT_TRUE(reg.extendBackup(copy)) << "nothing new is no trouble";
    EXPECT_EQ(copied->list(Series::Invoice)->size(), 3U);

    // A copy ahead of the register, or of another one, is left as it was.
    ASSERT_TRUE(issue(*copied, sale("Ahead")).ok());
    // Two copies that must be refused: the first now has an invoice 4 that the register lacks, and
    // the second was created as a register of its own.
    const std::filesystem::path other = dir_ / "other.sqlite";
    ASSERT_TRUE(InvoiceRegister::create(other).ok());
    for (const auto& kept : {copy, other}) {
        const auto before = readBytes(kept);
        EXPECT_FALSE(reg.extendBackup(kept)) << kept;
        EXPECT_EQ(readBytes(kept), before) << kept;
    }
    // A backup that is missing is refused, not made anew.
    EXPECT_FALSE(reg.extendBackup(dir_ / "none.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.sqlite"));

    // A register whose path an SQLite address would read otherwise.
    const std::filesystem::path odd = dir_ / "odd ?%23 #name" / "invoices.sqlite";
    ASSERT_TRUE(InvoiceRegister::create(odd).ok());
    auto oddRegister = InvoiceRegister::open(odd);
    ASSERT_TRUE(oddRegister.ok());
    const std::filesystem::path oddCopy = odd.parent_path() / "copy?.sqlite";
    ASSERT_TRUE(oddRegister->backupTo(oddCopy).ok());
    ASSERT_TRUE(issue(*oddRegister, sale("Odd")).ok());
    ASSERT_TRUE(oddRegister->extendBackup(oddCopy));
    // The next number is 2 only if the invoice issued after the backup reached this very copy.
    EXPECT_EQ(*InvoiceRegister::open(oddCopy)->nextNumber(), 2);
}

TEST_F(InvoiceRegisterTest, ShopValuesAreKeptWithTheRegisterAndReplacedWhole) {
    InvoiceRegister reg = openRegister();
    ASSERT_TRUE(reg.setShopValues({{"name", "Łukasz's PCs"}, {"tax", "7"}}).ok());
    // The second call names no tax, and the tax is gone afterwards: the values are replaced as a
    // set, not merged key by key.
    ASSERT_TRUE(reg.setShopValues({{"name", "Velmoria"}}).ok());
    InvoiceRegister later = openRegister();
    EXPECT_EQ(*later.shopValues(), (std::map<std::string, std::string>{{"name", "Velmoria"}}));
}

} // namespace
} // namespace zarv

namespace zarv {
namespace {

// A program killed while it replaces the shop's details leaves the old ones or the new ones,
// whole, never a mixture.
TEST_F(InvoiceRegisterTest, ShopDetailsKilledHalfWrittenAreTheOldOrTheNewWhole) {
    // Each of the six values ends in the same round number, so values from two rounds can be told
    // apart.
    const auto details = [](int round) {
        std::map<std::string, std::string> values;
        for (const char* key : {"name", "address", "phone", "email", "gst_number", "province"})
            values[key] = std::string(key) + " " + std::to_string(round);
        return values;
    };
    // This register is a temporary and is closed before the first fork, so no child inherits an
    // open connection.
    ASSERT_TRUE(openRegister().setShopValues(details(0)).ok());
    for (const auto delay : {1ms, 3ms, 7ms, 15ms}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto reg = InvoiceRegister::open(path(), 30s);
            // Writes round after round until it is killed; the _exit below is reached only if the
            // register does not open.
            for (int round = 1; reg.ok(); ++round)
                (void)reg->setShopValues(details(round));
            ::_exit(1);
        }
        // The different delays let the kill fall at different points, from before the child's
        // first write to the middle of a later one.
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure that it is gone, and its locks with it, before the
        // register is opened again.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        auto reg = InvoiceRegister::open(path());
        ASSERT_TRUE(reg.ok()) << reg.reason();
        const auto values = reg->shopValues();
        ASSERT_TRUE(values.ok()) << values.reason();
        ASSERT_EQ(values->size(), 6u);
        // Skips the five characters of "name ", so "name 12" gives 12. All six values must then
        // equal those of round 12.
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
        // The old table again, in a file that has no place for the shop's details, so that storing
        // them below shows the place has been added.
        ASSERT_EQ(old.exec("CREATE TABLE invoices (number INTEGER PRIMARY KEY CHECK (number > 0),"
                           " date TEXT NOT NULL, customer TEXT NOT NULL, address TEXT NOT NULL,"
                           " terms TEXT NOT NULL, total_cents INTEGER NOT NULL, file TEXT NOT "
                           "NULL, configuration BLOB NOT NULL, issued TEXT NOT NULL);"
                           "INSERT INTO invoices VALUES (1, '1999-01-02', 'OLD', '', '', 115,"
                           " 'OLD-INV000001.PDF', x'00', '1999-01-02T10:00:00Z');"
                           "PRAGMA application_id = 1514230358; PRAGMA user_version = 1;"),
                  SQLITE_OK);
    }
    auto reg = InvoiceRegister::open(path());
    ASSERT_TRUE(reg.ok()) << reg.reason();
    const auto old = reg->find(1);
    ASSERT_TRUE(old.ok() && old->has_value());
    EXPECT_EQ((*old)->customer, "OLD");
    EXPECT_EQ((*old)->issuedAs, "") << "made before documents were kept";
    EXPECT_TRUE(reg->setShopValues({{"name", "Velmoria"}}).ok());
    EXPECT_EQ(*reg->nextNumber(), 2);
}

} // namespace
} // namespace zarv
