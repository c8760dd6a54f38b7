/*
 * Tries the PostgreSQL connection against a real test server: values going in and out,
 * transactions, and the ways in which connecting or running a statement can fail. Failures are
 * told apart by their kind, and the message is checked for what was being done and on which
 * database. Several tests break the server side on purpose, by ending, stopping or crashing it in
 * the middle of a transaction, and then look through a working connection at which rows were kept.
 */
#include "persist/PgConnection.h"

#include "support/Environment.h"
#include "support/PgTestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zarv {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives a text for either outcome, so that a failed check can print it without asking a success
// for its reason.
std::string messageOf(const PgResult<PgConnection>& opened) {
    return opened.ok() ? std::string("connected") : opened.reason().message;
}

class PgConnectionTest : public test::PgServerTest {
protected:
    // For tests that need a working connection; the value is moved out right after the check.
    // Where a refusal is expected, the tests call PgConnection::open() themselves.
    PgConnection connect(const PgOptions& options = {}) {
        auto opened = PgConnection::open(server().address(), options);
        EXPECT_TRUE(opened.ok()) << messageOf(opened);
        return std::move(opened).value();
    }

    /// A fresh table `t (id bigint primary key, note text)` holding row 1.
    void makeTable(PgConnection& db) {
        // The table is dropped first, so one left by an earlier test does no harm. All three
        // statements go to the server in a single script.
        ASSERT_TRUE(db.script("Making the table", "DROP TABLE IF EXISTS t;"
                                                  "CREATE TABLE t (id bigint PRIMARY KEY, note "
                                                  "text);"
                                                  "INSERT INTO t VALUES (1, 'first')")
                        .ok());
    }

    // Sorted by id, so the result can be compared with a fixed list. If the query fails, the loop
    // does not start and the list stays empty.
    static std::vector<std::int64_t> ids(PgConnection& db) {
        auto rows = db.run("Reading the table", "SELECT id FROM t ORDER BY id");
        EXPECT_TRUE(rows.ok()) << (rows.ok() ? "" : rows.reason().message);
        std::vector<std::int64_t> found;
        for (int row = 0; rows.ok() && row < rows->size(); ++row)
            found.push_back(rows->integer(row, 0));
        return found;
    }
};

TEST_F(PgConnectionTest, ParametersComeBackByteForByte) {
    PgConnection db = connect();
    // A temporary table belongs to this connection and goes away with it.
    ASSERT_TRUE(
        db.script("Making the table", "CREATE TEMP TABLE v (n bigint, s text, b bytea)").ok());
    // Holds quotes and a piece of SQL. Sent as a parameter it is plain data; pasted into the
    // statement it would end the string.
    const std::string text = "\xC5\x81ukasz O'Brien \"; DROP TABLE v; --";
    // The zero bytes at the start, where a C string would end at once, show that the length is
    // passed along with the data.
    const std::vector<std::uint8_t> bytes = {0x00, 0x01, 0x5C, 0x78, 0xFF, 0x00};
    struct Case {
        PgValue n, s, b;
    };
    // The smallest 64-bit value is written as a subtraction because its digits without the sign do
    // not fit into the type. The second row has empty values and the third has NULLs.
    const std::vector<Case> cases = {
        {std::int64_t{-9'223'372'036'854'775'807 - 1}, text, bytes},
        {std::int64_t{9'223'372'036'854'775'807}, std::string(), std::vector<std::uint8_t>()},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(db.run("Writing", "INSERT INTO v VALUES ($1, $2, $3)", {c.n, c.s, c.b}).ok());

    // The order makes the rows predictable: the smallest number, the largest, and then the row
    // without a number.
    auto rows = db.run("Reading", "SELECT n, s, b FROM v ORDER BY n NULLS LAST");
    ASSERT_TRUE(rows.ok()) << rows.reason().message;
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(rows->integer(0, rows->column("n")), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(rows->text(0, rows->column("s")), text);
    EXPECT_EQ(rows->bytes(0, rows->column("b")), bytes);
    EXPECT_EQ(rows->integer(1, 0), std::numeric_limits<std::int64_t>::max());
    // Empty is not NULL.
    EXPECT_FALSE(rows->isNull(1, 1));
    EXPECT_FALSE(rows->isNull(1, 2));
    EXPECT_EQ(rows->text(1, 1), "");
    EXPECT_TRUE(rows->bytes(1, 2).empty());
    for (int column = 0; column < 3; ++column)
        EXPECT_TRUE(rows->isNull(2, column)) << column;
}

TEST_F(PgConnectionTest, TransactionIsRolledBackUnlessCommitted) {
    PgConnection db = connect();
    makeTable(db);
    {
        // The block ends without a commit, so the transaction's destructor has to roll back row 2.
        PgTransaction transaction(db);
        ASSERT_TRUE(transaction.begin().ok());
        ASSERT_TRUE(
            db.run("Writing", "INSERT INTO t VALUES ($1, 'dropped')", {std::int64_t{2}}).ok());
    }
    EXPECT_EQ(ids(db), std::vector<std::int64_t>({1}));
    // Begins on the same connection, which shows that the rollback left it fit for use.
    PgTransaction transaction(db);
    ASSERT_TRUE(transaction.begin().ok());
    ASSERT_TRUE(db.run("Writing", "INSERT INTO t VALUES ($1, 'kept')", {std::int64_t{3}}).ok());
    ASSERT_TRUE(transaction.commit().ok());
    EXPECT_EQ(ids(db), std::vector<std::int64_t>({1, 3}));
}

TEST_F(PgConnectionTest, RefusedStatementSaysWhatAndWhereAndRollsBack) {
    PgConnection db = connect();
    makeTable(db);
    PgTransaction transaction(db);
    ASSERT_TRUE(transaction.begin().ok());
    // This insert succeeds, and is still lost because of the failure that follows in the same
    // transaction.
    ASSERT_TRUE(db.run("Writing", "INSERT INTO t VALUES (2, 'in vain')").ok());
    auto again = db.run("Writing row 1 again", "INSERT INTO t VALUES (1, 'twice')");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.reason().kind, PgTrouble::Failed);
    // PostgreSQL's code for a broken unique constraint, here the primary key of row 1.
    EXPECT_EQ(again.reason().sqlstate, "23505");
    EXPECT_THAT(again.reason().message, HasSubstr("Writing row 1 again on the PostgreSQL database "
                                                  "\"zarv\" on " +
                                                  server().folder().string()));
    EXPECT_THAT(again.reason().message, HasSubstr("duplicate key"));
    // The transaction is spoilt: committing it keeps nothing.
    (void)transaction.commit();
    // PostgreSQL answers a commit of a failed transaction by rolling it back, so row 2 is gone as
    // well.
    EXPECT_EQ(ids(db), std::vector<std::int64_t>({1}));
}

TEST_F(PgConnectionTest, AddressThatCannotBeUsedIsRefusedBeforeConnecting) {
    struct Case {
        const char* address;
        const char* says;
    };
    // The first two are not PostgreSQL addresses by their form. The other two are, but one has
    // options that are not valid and the other a bracket that is never closed.
    const Case cases[] = {
        {"/home/shop/invoices.sqlite", "is not a PostgreSQL address"},
        {"mysql://db/zarv", "is not a PostgreSQL address"},
        {"postgresql://db/zarv?sslmode=sometimes&nonsense=1", "cannot be used"},
        {"postgresql://[::1/zarv", "cannot be used"},
    };
    for (const Case& c : cases) {
        auto opened = PgConnection::open(c.address);
        ASSERT_FALSE(opened.ok()) << c.address;
        EXPECT_EQ(opened.reason().kind, PgTrouble::Address) << c.address;
        EXPECT_THAT(opened.reason().message, HasSubstr(c.says)) << c.address;
    }
}

TEST_F(PgConnectionTest, PasswordInTheAddressIsRefusedAndNeverShown) {
    // The folder of the running server, so a refusal here cannot come from a server that is
    // missing.
    const std::string host = server().folder().string();
    // Each holds the password "Tr0ub4dor", once percent-encoded.
    const std::vector<std::string> addresses = {
        "postgresql://zarv_password:Tr0ub4dor@/zarv?host=" + host,
        "postgres://zarv_password:Tr0ub%34dor@/zarv?host=" + host,
        "postgresql:///zarv?host=" + host + "&user=zarv_password&password=Tr0ub4dor",
        "postgresql://zarv_password:Tr0ub4dor@[::1/zarv",
        "postgresql://zarv_password:Tr0ub4dor@/zarv?host=" + host + "&bogus=Tr0ub4dor",
    };
    // The last two addresses are also faulty in another way. An error message that quoted the
    // faulty address would give the password away, so these must be refused just as silently.
    for (const std::string& address : addresses) {
        auto opened = PgConnection::open(address);
        ASSERT_FALSE(opened.ok()) << address;
        EXPECT_EQ(opened.reason().kind, PgTrouble::Address) << address;
        EXPECT_THAT(opened.reason().message, Not(HasSubstr("Tr0ub4dor"))) << address;
        // The percent-encoded spelling must not appear either, as it is as good as the password.
        EXPECT_THAT(opened.reason().message, Not(HasSubstr("Tr0ub%34dor"))) << address;
    }
    // The refusal tells the user where a password belongs instead.
    auto opened = PgConnection::open(addresses[0]);
    EXPECT_THAT(opened.reason().message, HasSubstr("~/.pgpass"));
}

TEST_F(PgConnectionTest, ServerThatIsNotThereIsUnreachable) {
    // A folder that is not created here, with the process id in its name. A host that is a path
    // makes libpq look for the server's socket there, and it finds none.
    const std::filesystem::path empty =
        server().folder().parent_path() / ("zarv-pg-none-" + std::to_string(::getpid()));
    auto opened = PgConnection::open("postgresql:///zarv?host=" + empty.string() + "&user=shop");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.reason().kind, PgTrouble::Unreachable);
    EXPECT_THAT(opened.reason().message,
                HasSubstr("The server of the PostgreSQL database \"zarv\" on " + empty.string() +
                          " as \"shop\" cannot be reached"));
}

TEST_F(PgConnectionTest, RefusedLoginSaysWhyAndShowsNoPassword) {
    // The process id in the name keeps test programs running at the same time from sharing a
    // password file.
    const std::filesystem::path passwords =
        server().folder().parent_path() / ("zarv-pgpass-" + std::to_string(::getpid()));
    // Writes one line in libpq's format: any host, port and database, then the user and the
    // password. The mode 0600 is needed because libpq ignores a password file that others can
    // read.
    const auto writePasswords = [&](const std::string& password) {
        std::ofstream(passwords) << "*:*:*:zarv_password:" << password << "\n";
        ::chmod(passwords.c_str(), 0600);
    };
    struct Case {
        const char* password; // none: no password file
        bool connects;
    };
    const Case cases[] = {
        {nullptr, false},
        {"wrong horse", false},
        {test::PgTestServer::kPassword, true},
    };
    for (const Case& c : cases) {
        // Clears the file of the case before, so that the first case really has none.
        std::filesystem::remove(passwords);
        if (c.password != nullptr)
            writePasswords(c.password);
        // Set even when the file does not exist, so that the password file of whoever runs the
        // tests is not used.
        test::ScopedEnvironment file("PGPASSFILE", passwords.string());
        auto opened = PgConnection::open(server().address("zarv_password"));
        if (c.connects) {
            EXPECT_TRUE(opened.ok()) << messageOf(opened);
            continue;
        }
        ASSERT_FALSE(opened.ok()) << (c.password ? c.password : "no password");
        EXPECT_EQ(opened.reason().kind, PgTrouble::Refused);
        EXPECT_THAT(opened.reason().message, HasSubstr("refused the connection"));
        EXPECT_THAT(opened.reason().message, HasSubstr("PGPASSFILE"));
        EXPECT_THAT(opened.reason().message, Not(HasSubstr("wrong horse")));
    }
    std::filesystem::remove(passwords);

    // The server answers but does not have this database, which counts as Refused and not as
    // Unreachable.
    auto noDatabase = PgConnection::open(server().address("postgres", "no_such_shop"));
    ASSERT_FALSE(noDatabase.ok());
    EXPECT_EQ(noDatabase.reason().kind, PgTrouble::Refused);
    EXPECT_THAT(noDatabase.reason().message, HasSubstr("no_such_shop"));
}

TEST_F(PgConnectionTest, ConnectionEndedMidTransactionIsLostAndKeepsNothing) {
    PgConnection db = connect();
    makeTable(db);
    // A second connection, needed to end the first one from outside and to read the table after
    // the first has become useless.
    PgConnection other = connect();
    PgTransaction transaction(db);
    ASSERT_TRUE(transaction.begin().ok());
    ASSERT_TRUE(db.run("Writing", "INSERT INTO t VALUES (2, 'cut off')").ok());
    ASSERT_TRUE(other
                    .run("Ending the other connection", "SELECT pg_terminate_backend($1)",
                         {std::int64_t{db.serverProcess()}})
                    .ok());

    // The loss is noticed by the next statement. Its label comes back inside the message, starting
    // with a small letter.
    auto next = db.run("Writing the second row", "INSERT INTO t VALUES (3, 'cut off')");
    ASSERT_FALSE(next.ok());
    EXPECT_EQ(next.reason().kind, PgTrouble::Lost);
    EXPECT_THAT(next.reason().message, HasSubstr("was lost while writing the second row"));
    EXPECT_TRUE(db.broken());
    // The commit must report the loss too, or the caller would believe that the rows were stored.
    auto commit = transaction.commit();
    ASSERT_FALSE(commit.ok());
    EXPECT_EQ(commit.reason().kind, PgTrouble::Lost);
    EXPECT_EQ(ids(other), std::vector<std::int64_t>({1}));
}

TEST_F(PgConnectionTest, ServerCrashMidTransactionIsLostAndRecoveryKeepsOnlyCommits) {
    PgConnection db = connect();
    makeTable(db);
    PgTransaction transaction(db);
    ASSERT_TRUE(transaction.begin().ok());
    ASSERT_TRUE(db.run("Writing", "INSERT INTO t VALUES (2, 'in flight')").ok());
    // In this mode the server quits without finishing its work and has to recover from its log at
    // the next start, as after a crash.
    ASSERT_TRUE(server().stop("immediate"));

    auto commit = transaction.commit();
    ASSERT_FALSE(commit.ok());
    EXPECT_EQ(commit.reason().kind, PgTrouble::Lost) << commit.reason().message;
    // Two kinds for the same dead server: Lost for a connection that was open, Unreachable for a
    // new one.
    auto down = PgConnection::open(server().address());
    ASSERT_FALSE(down.ok());
    EXPECT_EQ(down.reason().kind, PgTrouble::Unreachable);

    ASSERT_TRUE(server().restart());
    // The old connection does not come back with the server, so the table is read through a new
    // one.
    PgConnection after = connect();
    EXPECT_EQ(ids(after), std::vector<std::int64_t>({1}));
}

TEST_F(PgConnectionTest, StatementOverItsTimeIsCancelledAndTheConnectionGoesOn) {
    // Far shorter than the 30 seconds the statement below would sleep, so the limit is what ends
    // it.
    PgConnection db = connect({.statementTimeout = 200ms});
    makeTable(db);
    auto sleep = db.run("Waiting", "SELECT pg_sleep(30)");
    ASSERT_FALSE(sleep.ok());
    EXPECT_EQ(sleep.reason().kind, PgTrouble::Timeout);
    EXPECT_THAT(sleep.reason().message, HasSubstr("Waiting on the PostgreSQL database \"zarv\""));
    EXPECT_THAT(sleep.reason().message, HasSubstr("took too long"));

    // A row another connection holds locked is waited for only as long.
    PgConnection holder = connect();
    // Keeps row 1 locked until the end of the test, for both of the waits below.
    PgTransaction holding(holder);
    ASSERT_TRUE(holding.begin().ok());
    ASSERT_TRUE(holder.run("Locking", "SELECT id FROM t WHERE id = 1 FOR UPDATE").ok());
    auto locked = db.run("Locking row 1", "SELECT id FROM t WHERE id = 1 FOR UPDATE");
    ASSERT_FALSE(locked.ok());
    EXPECT_EQ(locked.reason().kind, PgTrouble::Timeout);
    EXPECT_FALSE(db.broken());
    // A plain read does not wait for a row lock, so this works while the row is still held, and it
    // shows that a timeout costs the statement but not the connection.
    EXPECT_EQ(ids(db), std::vector<std::int64_t>({1}));

    // The wait for a lock can be shorter than what a statement may take.
    PgConnection waiter = connect({.statementTimeout = 30s, .lockTimeout = 200ms});
    // With 30 seconds for the statement, it is the lock limit of 200 ms that ends this one. The
    // code checked below is PostgreSQL's own for a lock that was not available, so the two limits
    // can be told apart.
    auto waited = waiter.run("Locking row 1", "SELECT id FROM t WHERE id = 1 FOR UPDATE");
    ASSERT_FALSE(waited.ok());
    EXPECT_EQ(waited.reason().kind, PgTrouble::Timeout);
    EXPECT_EQ(waited.reason().sqlstate, "55P03");
}

TEST_F(PgConnectionTest, ServerThatStopsAnsweringIsGivenUpAfterItsTimeLimit) {
    // The server has 200 ms for a statement and the client waits 300 ms more for an answer, so a
    // silent server should be given up after about half a second.
    PgConnection db = connect({.statementTimeout = 200ms, .answerGrace = 300ms});
    makeTable(db);
    PgTransaction transaction(db);
    ASSERT_TRUE(transaction.begin().ok());
    ASSERT_TRUE(db.run("Writing", "INSERT INTO t VALUES (2, 'never answered')").ok());
    // A hung server process does not even run its own timer.
    const pid_t serving = db.serverProcess();
    // Stops the one server process that serves this connection. The connection stays open, so the
    // client sees only silence and no error.
    ASSERT_EQ(::kill(serving, SIGSTOP), 0);
    const auto started = std::chrono::steady_clock::now();
    auto commit = transaction.commit();
    // Taken before the process is woken. The waking comes ahead of the checks, so a failed check
    // cannot leave a stopped process behind.
    const auto waited = std::chrono::steady_clock::now() - started;
    ::kill(serving, SIGCONT);
    ASSERT_FALSE(commit.ok());
    EXPECT_EQ(commit.reason().kind, PgTrouble::Lost);
    EXPECT_THAT(commit.reason().message, HasSubstr("did not answer"));
    // A wide margin over the half second, so that a busy machine does not fail the test.
    EXPECT_LT(waited, 20s) << "it waited as if for ever";
    EXPECT_TRUE(db.broken());
    // The server process runs again by now, but a connection once given up stays lost: a late
    // answer to the commit must not be taken for the answer to this statement.
    auto after = db.run("Reading", "SELECT 1");
    ASSERT_FALSE(after.ok());
    EXPECT_EQ(after.reason().kind, PgTrouble::Lost);
}

} // namespace
} // namespace zarv
