#pragma once

#include "model/Result.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct pg_conn;
struct pg_result;

namespace zarv {

/// Whether `address` is a PostgreSQL database's libpq URI ("postgresql://", "postgres://").
[[nodiscard]] bool isPostgresAddress(std::string_view address);

/// What kind of failure the database answered, for the caller to decide by.
enum class PgTrouble {
    /// The address cannot be used as given: malformed, or it holds a password.
    Address,
    /// No server answered.
    Unreachable,
    /// The server answered and would not let us in: authentication, no such database or role.
    Refused,
    /// The connection broke. Whether the statement under way took effect is not known.
    Lost,
    /// A statement, or its wait for a lock, ran out of time and was cancelled.
    Timeout,
    /// A deadlock or serialization failure: the transaction was rolled back and may be retried.
    Conflict,
    /// The server refused the statement (a constraint, a missing table, a permission).
    Failed,
};

/// A failure of the database: its kind, the server's SQLSTATE when it gave one, and one sentence
/// that names what failed and where. No message ever holds a password.
struct PgError {
    PgTrouble kind = PgTrouble::Failed;
    std::string sqlstate;
    std::string message;
};

template <class T> using PgResult = Result<T, PgError>;
using PgDone = Result<void, PgError>;

/// How long a connection and its statements may take.
struct PgOptions {
    std::chrono::seconds connectTimeout{10};
    /// Zero waits for ever.
    std::chrono::milliseconds statementTimeout{0};
    /// How long a statement waits for a row another connection locked; zero: as it may take.
    std::chrono::milliseconds lockTimeout{0};
    /// How long the server keeps a transaction whose client has gone quiet (vanished, say)
    /// before it ends the session and frees its locks; zero: for ever.
    std::chrono::milliseconds idleInTransactionTimeout{0};
    /// With a statement time limit, how much longer an answer is waited for before the server
    /// is taken for hung and the connection is given up (`PgTrouble::Lost`).
    std::chrono::milliseconds answerGrace{5000};
};

/// A statement's parameter: NULL, an integer, UTF-8 text or bytes.
using PgValue = std::variant<std::nullptr_t, std::int64_t, std::string, std::vector<std::uint8_t>>;

/// The rows a statement answered, read by row and column index.
class PgRows final {
public:
    [[nodiscard]] int size() const;
    /// The index of the column called `name`, or -1.
    [[nodiscard]] int column(const char* name) const;
    [[nodiscard]] bool isNull(int row, int column) const;
    [[nodiscard]] std::string text(int row, int column) const;
    /// The integer in that cell; 0 when it is NULL.
    [[nodiscard]] std::int64_t integer(int row, int column) const;
    /// The bytes of a bytea cell.
    [[nodiscard]] std::vector<std::uint8_t> bytes(int row, int column) const;
    /// The row's cells as their columns' types hold them: integers, bytes, else text, or null.
    [[nodiscard]] std::vector<PgValue> cells(int row) const;

private:
    friend class PgConnection;
    struct Clear {
        void operator()(pg_result* result) const;
    };
    explicit PgRows(pg_result* result) : result_(result) {}
    std::unique_ptr<pg_result, Clear> result_;
};

/// Whether the libpq URI `address` can be used as given: it parses, and holds no password.
[[nodiscard]] PgDone checkAddress(const std::string& address);

/// One connection to a PostgreSQL database through libpq. Passwords come only from libpq's own
/// means (~/.pgpass, PGPASSFILE, a service file); an address that holds one is refused.
class PgConnection final {
public:
    /// Connects to the database at `address`, a libpq URI.
    [[nodiscard]] static PgResult<PgConnection> open(const std::string& address,
                                                     const PgOptions& options = {});

    /// Runs one statement with `$1`... bound to `params`. `what` names the work for a message,
    /// as in "Reading the invoices".
    [[nodiscard]] PgResult<PgRows> run(std::string_view what, const std::string& sql,
                                       const std::vector<PgValue>& params = {});
    /// Runs statements without parameters, separated by ";", in one round trip.
    [[nodiscard]] PgDone script(std::string_view what, const std::string& sql);

    /// Where it is connected, for messages: `the PostgreSQL database "zarv" on /run/db as "shop"`.
    [[nodiscard]] const std::string& where() const { return where_; }
    /// The server process serving this connection.
    [[nodiscard]] int serverProcess() const;
    /// Whether the connection has broken; a broken one answers only `PgTrouble::Lost`.
    [[nodiscard]] bool broken() const;

private:
    struct Finish {
        void operator()(pg_conn* conn) const;
    };
    PgConnection(pg_conn* conn, std::string where);
    PgError failure(std::string_view what, const pg_result* result) const;
    PgError failed(std::string_view what, const pg_result* result);
    PgResult<PgRows> answer(std::string_view what);

    std::unique_ptr<pg_conn, Finish> conn_;
    std::string where_;
    bool lost_ = false;
    std::chrono::milliseconds answerLimit_{0};
};

/// A transaction that is rolled back unless committed. One at a time on a connection.
class PgTransaction final {
public:
    explicit PgTransaction(PgConnection& connection) : connection_(connection) {}
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    ~PgTransaction();

    [[nodiscard]] PgDone begin();
    /// A `PgTrouble::Lost` answer leaves open whether the transaction was committed: only the
    /// database, read again, can say.
    [[nodiscard]] PgDone commit();

private:
    PgConnection& connection_;
    bool open_ = false;
};

} // namespace zarv
