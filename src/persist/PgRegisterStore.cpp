/*
 * Keeps two gapless series, invoices and credit notes, in PostgreSQL tables that several seats
 * share. A document enters through record as pending, under a lock on its series' counter;
 * complete then makes it issued, or withdraw takes it back. A session advisory lock marks the seat
 * that owns a pending document, and pending claims those whose session has ended. A trigger keeps
 * issued rows from being changed or deleted. The methods share one connection, so only one
 * transaction may be open at a time; afterLostCommit replaces that connection when a commit's
 * answer is lost.
 */
#include "persist/PgRegisterStore.h"

#include "model/Invoice.h"
#include "model/Said.h"
#include "persist/RegisterColumns.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <sys/random.h>
#include <thread>
#include <type_traits>
#include <utility>

namespace zarv {
namespace {

// Serialises making and migrating the register between seats; "ZARV".
constexpr std::int64_t kSetUpLock = 0x5A415256;

// A table name cannot be a bound parameter, so it is joined into the SQL; it comes only from these
// two literals.
const char* tableOf(Series series) {
    return series == Series::Invoice ? "invoices" : "credit_notes";
}

// These must match the rows that createVersion1 puts into counters.
const char* counterOf(Series series) {
    return series == Series::Invoice ? "invoice" : "credit_note";
}

// The key of the session lock that marks a pending document as its seat's.
std::int64_t seriesKey(Series series) {
    // The series is the first half of the lock's key and the number the second, so invoice 12 is
    // (1, 12) and credit note 12 is (2, 12). PostgreSQL keeps such pairs apart from single bigint
    // keys, so they cannot meet kSetUpLock. Seats must agree on these values, or they would not
    // see each other's locks.
    return series == Series::Invoice ? 1 : 2;
}

using Column = RegisterColumn;
// Values given to run pass straight to the connection, and its cells come back as register rows,
// so the two variants have to be one type.
static_assert(std::is_same_v<PgValue, RegisterValue>);

std::string columnList(bool withBulky) {
    return registerColumnList(withBulky);
}

// The first schema here holds every column, so none needs a default for older rows.
std::string createTable(const char* table) {
    static constexpr const char* kTypes[] = {"bigint", "text", "bytea"};
    // The law kept by the database itself, whichever program writes to it.
    return registerTableSql(table, kTypes, false) + "CREATE TRIGGER " + table +
           "_kept BEFORE UPDATE OR DELETE ON " + table +
           " FOR EACH ROW EXECUTE FUNCTION zarv_keep_issued();";
}

// registerRow asks for each cell by position and kind, and this supplies PostgreSQL's way of
// reading it. The withBulky given here must be the one the SELECT's columnList was given, or the
// positions would not match the answer.
RegisteredInvoice rowOf(const PgRows& rows, int row, Series series, bool withBulky) {
    return registerRow(series, withBulky, [&](int at, Column::Kind kind) -> RegisterValue {
        switch (kind) {
        case Column::Kind::Integer:
            return rows.integer(row, at);
        case Column::Kind::Text:
            return rows.text(row, at);
        case Column::Kind::Bytes:
            return rows.bytes(row, at);
        }
        // Reached only for a kind outside the three above.
        return nullptr;
    });
}

std::string capitalised(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

// Each step brings the schema from the version of its index to the next.
using Migration = PgDone (*)(PgConnection& db, std::int64_t firstInvoice);

// With firstInvoice 100 the counter starts at 99, so the first record takes 100; the identity
// table keeps the 100 itself. A value below 1 would make the counter negative, which its CHECK
// refuses. The trigger function has to be made before the tables, whose triggers name it.
PgDone createVersion1(PgConnection& db, std::int64_t firstInvoice) {
    // The trigger looks at the state of the old row, so the step from pending to issued passes,
    // and a change or deletion after that is refused. The unique index credited_once allows one
    // credit note for an invoice at most, which list and find need: their subselect fails if it
    // meets two.
    const std::string sql =
        "CREATE TABLE zarv_schema (version integer NOT NULL);"
        "INSERT INTO zarv_schema VALUES (0);"
        "CREATE FUNCTION zarv_keep_issued() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " IF OLD.state = 'issued' THEN RAISE EXCEPTION 'an issued document is never %, only "
        "credited', CASE TG_OP WHEN 'DELETE' THEN 'deleted' ELSE 'changed' END; END IF;"
        " IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$;" +
        createTable("invoices") + createTable("credit_notes") +
        "CREATE UNIQUE INDEX credited_once ON credit_notes (credits);"
        "CREATE TABLE counters (series text PRIMARY KEY, last bigint NOT NULL CHECK (last >= 0));"
        "INSERT INTO counters VALUES ('invoice', " +
        std::to_string(firstInvoice - 1) +
        "), ('credit_note', 0);"
        "CREATE TABLE identity (key text PRIMARY KEY, value text NOT NULL);"
        "INSERT INTO identity VALUES ('id', '" +
        randomRegisterId() + "'), ('first_invoice', '" + std::to_string(firstInvoice) +
        "'), ('first_credit_note', '1'),"
        " ('created', to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'));"
        "CREATE TABLE shop (key text PRIMARY KEY, value text NOT NULL)";
    return db.script(said("Making the invoice register"), sql);
}

// A higher kSchemaVersion needs a further step here; a missing one would be a null pointer that
// setUp calls.
constexpr std::array<Migration, PgRegisterStore::kSchemaVersion> kMigrations = {createVersion1};

// Create refuses a database that has a register, and Open one that has none. Both refuse a
// database that holds other tables.
enum class SetUp { Create, Open };

// Makes or migrates the schema under a lock every seat takes for it, so that first use and
// migrations are race-free.
Done setUp(PgConnection& db, SetUp mode, std::int64_t firstInvoice) {
    const std::string registerIn = said("The invoice register in %1", {db.where()});
    // A return before the commit rolls back through the destructor, which undoes tables already
    // made and frees the set-up lock.
    PgTransaction transaction(db);
    if (auto begun = transaction.begin(); !begun.ok())
        return Failed{begun.reason().message};
    if (auto locked = db.run(said("Waiting for the register's set-up"),
                             "SELECT pg_advisory_xact_lock($1)", {kSetUpLock});
        !locked.ok())
        return Failed{locked.reason().message};
    // to_regclass gives NULL for a missing table where a SELECT from it would abort the
    // transaction. The count of tables in the schema tells an empty database from one used for
    // something else.
    auto found = db.run(said("Looking for the invoice register"),
                        "SELECT to_regclass('zarv_schema') IS NOT NULL,"
                        " (SELECT count(*) FROM pg_catalog.pg_tables"
                        "  WHERE schemaname = current_schema())");
    if (!found.ok())
        return Failed{found.reason().message};
    int version = 0;
    if (found->text(0, 0) == "t") {
        if (mode == SetUp::Create)
            return Failed{said("There is an invoice register in %1 already; it was left as it was.",
                               {db.where()})};
        // The version table must hold exactly one row; with none or several there is no telling
        // which steps have run.
        auto read =
            db.run(said("Reading the register's version"), "SELECT version FROM zarv_schema");
        if (!read.ok())
            return Failed{read.reason().message};
        if (read->size() != 1)
            return Failed{said("%1 is damaged (its version is missing).", {registerIn})};
        version = static_cast<int>(read->integer(0, 0));
        if (version > PgRegisterStore::kSchemaVersion)
            return Failed{said("%1 was made by a newer version of this program.", {registerIn})};
    } else if (found->integer(0, 1) != 0) {
        return Failed{said("%1 holds other tables and is not an invoice register; it was left as "
                           "it was.",
                           {capitalised(db.where())})};
    } else if (mode == SetUp::Open) {
        return Failed{Failure(said("There is no invoice register in %1.", {db.where()}),
                              FailureKind::NotFound)};
    }
    // The steps and the noted version commit together, so another seat finds either the old schema
    // or the finished new one. A register at the current version skips this and changes nothing.
    if (version < PgRegisterStore::kSchemaVersion) {
        for (int step = version; step < PgRegisterStore::kSchemaVersion; ++step)
            if (auto stepped = kMigrations[static_cast<std::size_t>(step)](db, firstInvoice);
                !stepped.ok())
                return Failed{stepped.reason().message};
        if (auto noted =
                db.run(said("Noting the register's version"), "UPDATE zarv_schema SET version = $1",
                       {std::int64_t{PgRegisterStore::kSchemaVersion}});
            !noted.ok())
            return Failed{noted.reason().message};
    }
    if (auto committed = transaction.commit(); !committed.ok())
        return Failed{committed.reason().message};
    return {};
}

// The statement limit is at least twice the lock wait: 5000 ms gives 30,000 ms, and 20,000 ms
// gives 40,000 ms. That way a wait for a busy row ends in the lock's own error, which trouble
// reports as busy, before the statement is cancelled as hung. A wait of zero sets no lock limit,
// and the statement limit then ends the wait.
PgOptions optionsFor(std::chrono::milliseconds wait) {
    PgOptions options;
    options.lockTimeout = wait;
    // A statement of the register's is small; one that runs this long has hung.
    options.statementTimeout = std::max(wait * 2, std::chrono::milliseconds(30'000));
    // A seat that vanishes mid-issue (a pulled cable) would otherwise hold the counter for as
    // long as the server takes to notice.
    options.idleInTransactionTimeout = std::chrono::milliseconds(120'000);
    return options;
}

} // namespace

Done PgRegisterStore::create(const std::string& address, std::int64_t firstInvoice) {
    // Checked before connecting, so that a bad number never reaches the database.
    if (firstInvoice < 1 || firstInvoice > kMaxInvoiceNumber)
        return Failed{said("The first invoice number must be from 1 to %1.",
                           {std::to_string(kMaxInvoiceNumber)})};
    auto connected = PgConnection::open(address, optionsFor(kLockWait));
    if (!connected.ok())
        return Failed{connected.reason().message};
    // The connection serves the set-up alone and closes on return; the register is used through a
    // later open.
    return setUp(*connected, SetUp::Create, firstInvoice);
}

Result<PgRegisterStore> PgRegisterStore::open(const std::string& address,
                                              std::chrono::milliseconds wait) {
    auto connected = PgConnection::open(address, optionsFor(wait));
    if (!connected.ok())
        return Failed{connected.reason().message};
    // The 1 only fills the parameter of the migrations. In Open mode a database without a register
    // is refused before any step runs, so it does not decide where a series starts.
    if (Done ready = setUp(*connected, SetUp::Open, 1); !ready.ok())
        return Failed{ready.reason()};
    return PgRegisterStore(std::move(*connected), address, wait);
}

// Turns a database error into the kind of failure callers decide by. A lock wait that ran out,
// PostgreSQL's 55P03, also arrives as a Timeout, so it must be picked out before the switch, which
// would call it unavailable instead of busy.
Failure PgRegisterStore::trouble(const PgError& error) const {
    if (error.kind == PgTrouble::Timeout && error.sqlstate == "55P03")
        return Failure(said("The invoice register in %1 is in use by another program. Try again "
                            "in a moment.",
                            {db_.where()}),
                       FailureKind::Busy);
    switch (error.kind) {
    case PgTrouble::Address:
        return Failure(error.message, FailureKind::InvalidInput);
    case PgTrouble::Refused:
        return Failure(error.message, FailureKind::Permission);
    // A deadlock or serialization failure is rolled back and may be tried again, so it counts as
    // busy, like a lock wait that ran out.
    case PgTrouble::Conflict:
        return Failure(error.message, FailureKind::Busy);
    case PgTrouble::Failed:
        return Failure(error.message);
    case PgTrouble::Unreachable:
    case PgTrouble::Lost:
    case PgTrouble::Timeout:
        break;
    }
    // Unreachable, Lost and the remaining timeouts end here. The switch has no default, so a
    // compiler can warn when a new PgTrouble is not handled.
    return Failure(error.message, FailureKind::Unavailable);
}

Result<RegisterIdentity> PgRegisterStore::identity() {
    return readIdentity(*this, said("The invoice register in %1", {db_.where()}));
}

Result<std::int64_t> PgRegisterStore::nextNumber(Series series) {
    // No lock is taken, so another seat may use the number first; record reads the counter again
    // under its lock.
    auto next =
        db_.run(said("Reading the next number"), "SELECT last + 1 FROM counters WHERE series = $1",
                {std::string(counterOf(series))});
    if (!next.ok())
        return Failed{trouble(next.reason())};
    if (next->size() != 1)
        return Failed{
            said("The invoice register in %1 is damaged (a counter is missing).", {db_.where()})};
    return next->integer(0, 0);
}

namespace {

/// The statement that records `document` and the values it takes, the time of issue the
/// server's.
std::pair<std::string, std::vector<PgValue>> insertOf(const RegisteredInvoice& document) {
    std::string marks;
    std::vector<PgValue> values;
    // A clock column takes its value from the server and uses up no parameter, so the marks are
    // numbered by the values and not by the columns. With a clock column second of three, the
    // marks are $1, to_char(...), $2.
    for (const Column& c : registerColumns()) {
        if (!marks.empty())
            marks += ", ";
        if (c.clock) {
            marks += "to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')";
            continue;
        }
        values.push_back(c.put(document));
        marks += "$" + std::to_string(values.size());
    }
    // columnList has to name the columns in the order of registerColumns, since each mark is
    // matched to its column by position alone.
    return {std::string("INSERT INTO ") + tableOf(document.series) + " (" + columnList(true) +
                ") VALUES (" + marks + ")",
            std::move(values)};
}

} // namespace

Result<std::int64_t, RecordFailure>
PgRegisterStore::record(RegisteredInvoice document,
                        const std::function<Done(RegisteredInvoice&)>& stage) {
    using Kind = RecordFailure::Kind;
    const std::string counter = counterOf(document.series);
    PgTransaction transaction(db_);
    if (auto begun = transaction.begin(); !begun.ok())
        return recordFailed(Kind::NotRecorded, trouble(begun.reason()));
    // The row stays locked until the transaction ends, so records and withdrawals in this series
    // go one at a time. That lasts through the stage callback, and the server ends a session that
    // stays idle in its transaction for 120,000 ms.
    auto last = db_.run(said("Taking the next number"),
                        "SELECT last FROM counters WHERE series = $1 FOR UPDATE", {counter});
    if (!last.ok())
        return recordFailed(Kind::NotRecorded, trouble(last.reason()));
    if (last->size() != 1)
        return recordFailed(Kind::NotRecorded,
                            Failure(said("The invoice register in %1 is damaged (a counter is "
                                         "missing).",
                                         {db_.where()}),
                                    FailureKind::Damaged));
    // A document numbered 0 takes whatever comes next. One that already has a number insists on
    // it: if it expects 12 and the counter stands at 12, next is 13, and the caller is told so
    // with NumberTaken.
    const std::int64_t next = last->integer(0, 0) + 1;
    if (document.number != 0 && next != document.number)
        return recordFailed(Kind::NumberTaken,
                            Failure(said("The number was taken meanwhile."), FailureKind::Busy),
                            next);
    document.number = next;
    // The callback sees the final number and may change the document, so the insert has to be
    // built after it. It may be empty. If it fails, nothing has been written yet and the rollback
    // frees the counter.
    if (Done staged = stage ? stage(document) : Done(); !staged.ok())
        return recordFailed(Kind::NotRecorded, staged.reason());

    // Set after stage, so a new document goes in as pending whatever the callback did.
    document.pending = true;
    const auto [insert, values] = insertOf(document);
    const std::string what =
        said("Recording %1%2", {seriesPrefix(document.series), invoiceNumberText(document.number)});
    if (auto inserted = db_.run(what, insert, values); !inserted.ok())
        return recordFailed(Kind::NotRecorded, trouble(inserted.reason()));
    // In the same transaction as the insert, so that a number is used up exactly when its row is
    // kept.
    if (auto raised = db_.run(what, "UPDATE counters SET last = $1 WHERE series = $2",
                              {document.number, counter});
        !raised.ok())
        return recordFailed(Kind::NotRecorded, trouble(raised.reason()));
    // The pending document is this session's until it completes it or ends.
    if (auto owned = db_.run(what, "SELECT pg_advisory_lock($1::int, $2::int)",
                             {seriesKey(document.series), document.number});
        !owned.ok())
        return recordFailed(Kind::NotRecorded, trouble(owned.reason()));
    // The ownership lock is taken before the commit makes the row visible. In the other order,
    // another seat's pending could claim the document in the gap between the two.
    const auto committed = transaction.commit();
    if (committed.ok())
        return document.number;
    // A session lock outlives the rollback, so it has to be given up by hand. After a lost
    // connection there is no session left to ask.
    if (committed.reason().kind != PgTrouble::Lost) {
        (void)db_.run(what, "SELECT pg_advisory_unlock($1::int, $2::int)",
                      {seriesKey(document.series), document.number});
        return recordFailed(Kind::NotRecorded, trouble(committed.reason()));
    }

    return afterLostCommit(document, what,
                           Failure(committed.reason().message, FailureKind::Unavailable));
}

// The answer to the commit was lost, not necessarily the commit: what the register holds
// decides, read on a new connection, which then goes on in this one's place.
Result<std::int64_t, RecordFailure>
PgRegisterStore::afterLostCommit(const RegisteredInvoice& document, const std::string& what,
                                 const Failure& why) {
    using Kind = RecordFailure::Kind;
    // At least 10 seconds, or the lock wait if longer. The time is checked before each attempt, so
    // an attempt already under way may run past it.
    const auto deadline =
        std::chrono::steady_clock::now() + std::max(wait_, std::chrono::milliseconds(10'000));
    while (std::chrono::steady_clock::now() < deadline) {
        // Opening waits for the set-up lock and reads the version again; while the server is still
        // away it fails, and the loop tries again after a pause.
        auto again = open(address_, wait_);
        if (again.ok()) {
            (void)again->db_.run(what, "SELECT pg_try_advisory_lock($1::int, $2::int)",
                                 {seriesKey(document.series), document.number});
            auto kept = again->find(document.series, document.number);
            if (kept.ok()) {
                // The read has succeeded, so the store goes on with the new connection whichever
                // way the answer falls, and later calls do not meet the broken one.
                db_ = std::move(again->db_);
                // A row under this number is not proof enough: after a rollback another seat may
                // have been given the same number. The matching sha256 shows that it is this
                // document.
                if (kept->has_value() && (*kept)->sha256 == document.sha256)
                    return document.number;
                return recordFailed(Kind::NotRecorded, why);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Unknown differs from NotRecorded: the register may hold the document, so the caller must not
    // treat the number as free.
    return recordFailed(Kind::Unknown, why);
}

Done PgRegisterStore::complete(Series series, std::int64_t number) {
    // Sets the state and clears the stored document in one UPDATE, because the trigger refuses any
    // later change to the row. The condition on the state keeps a second call from meeting that
    // trigger: it matches no row and succeeds.
    auto updated =
        db_.run(said("Completing %1%2", {seriesPrefix(series), invoiceNumberText(number)}),
                std::string("UPDATE ") + tableOf(series) +
                    " SET state = 'issued', document = NULL"
                    " WHERE number = $1 AND state <> 'issued'",
                {number});
    if (!updated.ok())
        return Failed{trouble(updated.reason())};
    (void)db_.run(said("Completing"), "SELECT pg_advisory_unlock($1::int, $2::int)",
                  {seriesKey(series), number});
    return {};
}

// True means that the number is free again. False means that it cannot go back, because it is not
// the latest, is issued already or has no row; an error means that the database failed.
Result<bool> PgRegisterStore::withdraw(Series series, std::int64_t number) {
    const std::string counter = counterOf(series);
    const std::string what =
        said("Taking back %1%2", {seriesPrefix(series), invoiceNumberText(number)});
    PgTransaction transaction(db_);
    if (auto begun = transaction.begin(); !begun.ok())
        return Failed{trouble(begun.reason())};
    // The same lock as in record, taken before the row is touched, so no seat can take the next
    // number while this one is going back.
    auto last = db_.run(what, "SELECT last FROM counters WHERE series = $1 FOR UPDATE", {counter});
    if (!last.ok())
        return Failed{trouble(last.reason())};
    // Only the latest number can go back without leaving a gap.
    if (last->size() != 1 || last->integer(0, 0) != number)
        return false;
    // RETURNING gives one row for each deleted document, so an empty answer means that it was
    // issued or absent. The counter is not lowered in that case.
    auto removed = db_.run(what,
                           std::string("DELETE FROM ") + tableOf(series) +
                               " WHERE number = $1 AND state <> 'issued' RETURNING number",
                           {number});
    if (!removed.ok())
        return Failed{trouble(removed.reason())};
    if (removed->size() != 1)
        return false;
    // Taking back 12 puts the counter at 11, so the next record gets 12 again.
    if (auto lowered =
            db_.run(what, "UPDATE counters SET last = $1 WHERE series = $2", {number - 1, counter});
        !lowered.ok())
        return Failed{trouble(lowered.reason())};
    // The ownership lock is given up only after this commit. Freed earlier, it would let another
    // seat claim a document that is about to vanish.
    if (auto committed = transaction.commit(); !committed.ok())
        return Failed{trouble(committed.reason())};
    (void)db_.run(what, "SELECT pg_advisory_unlock($1::int, $2::int)", {seriesKey(series), number});
    return true;
}

// Only the pending documents no live session owns: those of a seat that was killed or cut off.
// The lock taken here makes them this seat's to finish.
Result<std::vector<RegisteredInvoice>> PgRegisterStore::pending() {
    std::vector<RegisteredInvoice> found;
    // The inner query picks the pending rows and the outer one tries their locks without waiting.
    // A row that another live session owns is left out; when a session ends, the server frees its
    // locks, and its documents turn up here. The locks last beyond this query, until they are
    // given up or this session ends.
    for (const Series series : {Series::Invoice, Series::CreditNote}) {
        // OFFSET 0 keeps the server from trying the lock of every row, issued ones included.
        auto rows =
            db_.run(said("Reading the pending documents"),
                    "SELECT " + columnList(true) + " FROM (SELECT * FROM " + tableOf(series) +
                        " WHERE state <> 'issued' OFFSET 0) p"
                        " WHERE pg_try_advisory_lock($1::int, number::int) ORDER BY number",
                    {seriesKey(series)});
        if (!rows.ok())
            return Failed{trouble(rows.reason())};
        for (int row = 0; row < rows->size(); ++row)
            found.push_back(rowOf(*rows, row, series, true));
    }
    return found;
}

Result<std::vector<RegisteredInvoice>> PgRegisterStore::list(Series series) {
    // The subselect finds the credit note of each invoice. For the list of credit notes the
    // parameter is false, so it finds nothing: the number of a credit note may equal that of an
    // invoice, and without this it would seem to be credited.
    auto rows = db_.run(said("Reading the register"),
                        "SELECT " + columnList(false) +
                            ", (SELECT c.number FROM credit_notes c WHERE c.credits = d.number"
                            " AND $1) FROM " +
                            tableOf(series) + " d ORDER BY d.number",
                        {std::string(series == Series::Invoice ? "true" : "false")});
    if (!rows.ok())
        return Failed{trouble(rows.reason())};
    std::vector<RegisteredInvoice> documents;
    // The crediting number comes after the register's own columns, so their count is its position;
    // it moves along when a column is added.
    const int creditedAt = static_cast<int>(registerColumnCount(false));
    for (int row = 0; row < rows->size(); ++row) {
        documents.push_back(rowOf(*rows, row, series, false));
        // NULL reads as 0, so creditedBy is 0 for a document without a credit note.
        documents.back().creditedBy = rows->integer(row, creditedAt);
    }
    return documents;
}

Result<std::optional<RegisteredInvoice>> PgRegisterStore::find(Series series, std::int64_t number) {
    auto rows = db_.run(said("Reading %1%2", {seriesPrefix(series), invoiceNumberText(number)}),
                        "SELECT " + columnList(true) +
                            ", (SELECT c.number FROM credit_notes c WHERE c.credits = d.number"
                            " AND $2) FROM " +
                            tableOf(series) + " d WHERE d.number = $1",
                        {number, std::string(series == Series::Invoice ? "true" : "false")});
    if (!rows.ok())
        return Failed{trouble(rows.reason())};
    // No such document is a successful empty answer, which afterLostCommit needs to tell from a
    // failed read.
    if (rows->size() == 0)
        return std::optional<RegisteredInvoice>();
    RegisteredInvoice found = rowOf(*rows, 0, series, true);
    // The bulky columns were selected too, so the position is counted with true here, unlike in
    // list.
    found.creditedBy = rows->integer(0, static_cast<int>(registerColumnCount(true)));
    return std::optional<RegisteredInvoice>(std::move(found));
}

Result<std::optional<RegisteredInvoice>>
PgRegisterStore::madeFrom(const std::vector<std::uint8_t>& configuration) {
    // Several invoices may share one configuration; descending order with LIMIT 1 picks the
    // latest, pending or issued. The bulky columns are not read, and creditedBy is not filled in.
    auto rows = db_.run(said("Looking for invoices of this configuration"),
                        "SELECT " + columnList(false) +
                            " FROM invoices WHERE configuration = $1 ORDER BY number DESC LIMIT 1",
                        {configuration});
    if (!rows.ok())
        return Failed{trouble(rows.reason())};
    if (rows->size() == 0)
        return std::optional<RegisteredInvoice>();
    return std::optional<RegisteredInvoice>(rowOf(*rows, 0, Series::Invoice, false));
}

Done PgRegisterStore::keepTable(const SideTable& table) {
    static constexpr const char* kTypes[] = {"bigint", "text", "bytea"};
    // A seat whose role may not make tables still uses those the register has.
    auto found = db_.run(said("Looking for the table %1", {table.name}),
                         "SELECT to_regclass($1) IS NOT NULL", {std::string(table.name)});
    if (!found.ok())
        return Failed{trouble(found.reason())};
    // This first look needs neither a transaction nor the set-up lock, so the usual case, a table
    // that is there, does not wait for other seats.
    if (found->text(0, 0) == "t")
        return {};
    // Under the set-up lock: two seats making the same table at once would clash.
    PgTransaction transaction(db_);
    if (auto begun = transaction.begin(); !begun.ok())
        return Failed{trouble(begun.reason())};
    if (auto locked = db_.run(said("Waiting for the register's set-up"),
                              "SELECT pg_advisory_xact_lock($1)", {kSetUpLock});
        !locked.ok())
        return Failed{trouble(locked.reason())};
    // Goes through script, since the SQL for a side table may hold more than one statement and
    // takes no parameters.
    if (auto made = db_.script(said("Making the table %1", {table.name}),
                               sideTableSql(table,
                                            "bigint GENERATED BY DEFAULT AS IDENTITY "
                                            "PRIMARY KEY",
                                            kTypes));
        !made.ok())
        return Failed{trouble(made.reason())};
    if (auto committed = transaction.commit(); !committed.ok())
        return Failed{trouble(committed.reason())};
    return {};
}

Result<RegisterRows> PgRegisterStore::run(const std::string& sql,
                                          const std::vector<RegisterValue>& values) {
    // Uses the store's own connection, so a statement called from within inTransaction belongs to
    // that transaction; outside one, it commits by itself.
    auto rows = db_.run(said("Working in the invoice register"), sql, values);
    if (!rows.ok())
        return Failed{trouble(rows.reason())};
    // The cells are copied out, so the answer stays valid after the database's result is freed. A
    // statement that returns no rows gives an empty answer.
    RegisterRows answer;
    for (int row = 0; row < rows->size(); ++row)
        answer.rows.push_back(rows->cells(row));
    return answer;
}

// The work must go through this store and must not start a transaction of its own, as record,
// withdraw, keepTable and adopt do, because a connection has one at a time. The table's name is
// joined into the SQL, so it must be a plain identifier from the program and not typed text.
Done PgRegisterStore::inTransaction(const char* table, const std::function<Done()>& work) {
    PgTransaction transaction(db_);
    if (auto begun = transaction.begin(); !begun.ok())
        return Failed{trouble(begun.reason())};
    // Readers go on; another seat's write waits, so that what `work` read stays true.
    if (auto locked = db_.run(said("Waiting for the register"),
                              std::string("LOCK TABLE ") + table + " IN SHARE ROW EXCLUSIVE MODE");
        !locked.ok())
        return Failed{trouble(locked.reason())};
    // The work's own failure is passed on unchanged, and leaving without a commit rolls back what
    // it wrote.
    if (Done done = work(); !done.ok())
        return done;
    if (auto committed = transaction.commit(); !committed.ok())
        return Failed{trouble(committed.reason())};
    return {};
}

Done PgRegisterStore::backupTo(const std::filesystem::path& destination) {
    // The refusal does not depend on the destination; the caller is pointed to the server's own
    // means of backup.
    return Failed{Failure(said("The invoice register in %1 is backed up on its server (pg_dump), "
                               "not copied to %2.",
                               {db_.where(), pathText(destination)}),
                          FailureKind::InvalidInput)};
}

bool PgRegisterStore::extendBackup(const std::filesystem::path& /*copy*/) {
    // There is never a copy to extend, because backupTo makes none.
    return false;
}

// A counter behind its rows would give a number again; one ahead, or fewer rows than numbers,
// means documents are missing.
Result<std::vector<std::string>> PgRegisterStore::check() {
    // Problems in the data are collected and returned as a success, so that one run reports both
    // series; only a query that fails ends the check early.
    std::vector<std::string> problems;
    for (const Series series : {Series::Invoice, Series::CreditNote}) {
        // The figures come from one statement and so from one snapshot, and a document recorded
        // meanwhile cannot look like damage.
        auto counted =
            db_.run(said("Checking the invoice register"),
                    std::string("SELECT (SELECT last FROM counters WHERE series = $1),"
                                " coalesce(max(number), 0), count(*), min(number) FROM ") +
                        tableOf(series),
                    {std::string(counterOf(series))});
        if (!counted.ok())
            return Failed{trouble(counted.reason())};
        const std::int64_t last = counted->integer(0, 0);
        const std::int64_t highest = counted->integer(0, 1);
        const std::int64_t rows = counted->integer(0, 2);
        // An empty table has no lowest number; highest is 0 then, and this gives 1, which makes
        // the span below zero long. A series may start above 1, so the span counts from the lowest
        // row: numbers 10 to 12 with two rows make a span of 3, and one is missing. An empty table
        // is let off the comparison with the counter, which stands at 99 in a new register that
        // starts at 100.
        const std::int64_t lowest = counted->isNull(0, 3) ? highest + 1 : counted->integer(0, 3);
        if (counted->isNull(0, 0))
            problems.push_back(said("%1: the counter is missing", {tableOf(series)}));
        else if (last != highest && rows != 0)
            problems.push_back(
                said("%1: the counter stands at %2 but the highest number is %3",
                     {tableOf(series), std::to_string(last), std::to_string(highest)}));
        else if (rows != 0 && rows != highest - lowest + 1)
            problems.push_back(
                said("%1: %2 numbers are missing",
                     {tableOf(series), std::to_string(highest - lowest + 1 - rows)}));
    }
    return problems;
}

// Fills an empty register in one transaction: the identity, both series with their counters, then
// the shop's data. A failure at any point rolls all of it back, so a half-copied register is never
// left behind.
Done PgRegisterStore::adopt(const RegisterContents& contents) {
    const std::string what = said("Copying into the invoice register");
    PgTransaction transaction(db_);
    if (auto begun = transaction.begin(); !begun.ok())
        return Failed{trouble(begun.reason())};
    // The counters are locked first, so that no seat issues while the copy goes in.
    auto held =
        db_.run(what, "SELECT (SELECT count(*) FROM (SELECT 1 FROM counters FOR UPDATE) c),"
                      " (SELECT count(*) FROM invoices) + (SELECT count(*) FROM credit_notes)");
    if (!held.ok())
        return Failed{trouble(held.reason())};
    // The second column adds up both tables; a single document in either stops the copy, since its
    // number could clash with one being brought in. The first column is there only so that the
    // locking subselect is carried out.
    if (held->integer(0, 1) != 0)
        return Failed{said("The invoice register in %1 holds documents already; nothing was "
                           "copied into it.",
                           {db_.where()})};
    if (Done put = putKeyValues(*this, "identity", identityValues(contents.identity)); !put.ok())
        return put;
    // The series is told by which of the two lists the pointer names, so the loop has to go over
    // the lists themselves and not over copies.
    for (const auto* documents : {&contents.invoices, &contents.creditNotes}) {
        std::int64_t last = 0;
        Series series = documents == &contents.invoices ? Series::Invoice : Series::CreditNote;
        for (const RegisteredInvoice& document : *documents) {
            if (Done put = insertDocument(*this, tableOf(series), document); !put.ok())
                return put;
            // Takes the highest number whatever order the documents come in.
            last = std::max(last, document.number);
        }
        const std::int64_t first = series == Series::Invoice ? contents.identity.firstInvoice
                                                             : contents.identity.firstCreditNote;
        // The counter goes to the last number copied, or to just below the series' first number
        // when there is none. With first 100 and no documents it becomes 99, and the next invoice
        // gets 100; with documents up to 120 it becomes 120.
        if (auto counted = db_.run(what, "UPDATE counters SET last = $1 WHERE series = $2",
                                   {std::max(last, first - 1), std::string(counterOf(series))});
            !counted.ok())
            return Failed{trouble(counted.reason())};
    }
    if (Done put = putKeyValues(*this, "shop", contents.shop); !put.ok())
        return put;
    if (auto committed = transaction.commit(); !committed.ok())
        return Failed{trouble(committed.reason())};
    return {};
}

} // namespace zarv
