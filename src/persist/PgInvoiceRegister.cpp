/*
 * Issues gapless invoice numbers from a PostgreSQL database that several seats share, and keeps a
 * row for each invoice. Opening connects, then makes or migrates the schema and compares the
 * counter with the rows, in one transaction. Issuing locks the counter row, records the invoice,
 * raises the counter and has the caller write the file before the commit, so an early return rolls
 * the database work back. When the commit's answer is lost, a fresh connection is used to learn
 * the outcome. The column list, the row reader and the insert share one column order and must
 * change together.
 */
#include "persist/PgInvoiceRegister.h"

#include "model/Invoice.h"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>

namespace zarv {
namespace {

// Serialises the first use and the migrations between seats; "ZARV".
constexpr std::int64_t kSetUpLock = 0x5A415256;
// Must match the series that createVersion1 inserts into counters; with another name the lookups
// find no row and the register is reported as damaged.
constexpr const char* kSeries = "invoice";

// The order is a contract: rowOf reads these columns by position, from number at 0 to issued at 8,
// and issue binds the first eight as $1 to $8. The ninth, issued, is filled in by the server's
// clock.
constexpr const char* kColumns =
    "number, date, customer, address, terms, total_cents, file, configuration, issued";

// Each step brings the schema from the version of its index to the next.
using Migration = PgDone (*)(PgConnection& db);

// The version row starts at 0 so that setUp's later UPDATE has a row to change, and the counter
// starts at 0 so that the first invoice gets number 1. PostgreSQL rolls table creation back with
// its transaction, so a step that fails leaves none of these tables behind.
PgDone createVersion1(PgConnection& db) {
    return db.script("Making the invoice register",
                     "CREATE TABLE zarv_schema (version integer NOT NULL);"
                     "INSERT INTO zarv_schema VALUES (0);"
                     "CREATE TABLE counters ("
                     " series text PRIMARY KEY,"
                     " last bigint NOT NULL CHECK (last >= 0));"
                     "INSERT INTO counters VALUES ('invoice', 0);"
                     "CREATE TABLE invoices ("
                     " number bigint PRIMARY KEY CHECK (number > 0),"
                     " date text NOT NULL,"
                     " customer text NOT NULL,"
                     " address text NOT NULL,"
                     " terms text NOT NULL,"
                     " total_cents bigint NOT NULL,"
                     " file text NOT NULL,"
                     " configuration bytea NOT NULL,"
                     " issued text NOT NULL)");
}

// The array's size is the schema version, so raising kSchemaVersion needs a new step here too: a
// missing one would be a null function pointer, which setUp would call.
constexpr std::array<Migration, PgInvoiceRegister::kSchemaVersion> kMigrations = {createVersion1};

std::string registerIn(const PgConnection& db) {
    return "The invoice register in " + db.where();
}

// Only an ASCII letter at the front is changed; an empty text comes back as it is.
std::string capitalised(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

// 55P03 is PostgreSQL's lock_not_available, which a lock wait longer than lockTimeout ends in.
// Other timeouts, such as a statement that ran too long, keep the connection's own message.
std::string trouble(const PgConnection& db, const PgError& error) {
    if (error.kind == PgTrouble::Timeout && error.sqlstate == "55P03")
        return registerIn(db) + " is in use by another program. Try again in a moment.";
    return error.message;
}

// The rows must come from a SELECT of kColumns, since the cells are read by position. Without
// withConfiguration the bytes stay empty, which spares a list from copying them for every invoice.
RegisteredInvoice rowOf(const PgRows& rows, int row, bool withConfiguration) {
    RegisteredInvoice invoice;
    invoice.number = rows.integer(row, 0);
    invoice.date = rows.text(row, 1);
    invoice.customer = rows.text(row, 2);
    invoice.address = rows.text(row, 3);
    invoice.terms = rows.text(row, 4);
    invoice.totalCents = rows.integer(row, 5);
    invoice.file = rows.text(row, 6);
    if (withConfiguration)
        invoice.configuration = rows.bytes(row, 7);
    invoice.issued = rows.text(row, 8);
    return invoice;
}

// Tells this very attempt from another seat's invoice that got the same number after a rollback.
// The time of issue is left out, because the server sets it and the caller's copy does not have
// it.
bool sameIssue(const RegisteredInvoice& a, const RegisteredInvoice& b) {
    return a.number == b.number && a.date == b.date && a.customer == b.customer &&
           a.address == b.address && a.terms == b.terms && a.totalCents == b.totalCents &&
           a.file == b.file && a.configuration == b.configuration;
}

// Makes or migrates the schema under a lock that every seat takes for it, so that first use
// and migrations are race-free; then checks that the counter agrees with the rows.
Done setUp(PgConnection& db, bool create) {
    // The returns before the commit leave this uncommitted, so its destructor rolls back: a
    // refused database stays as it was found, and the set-up lock is freed with the transaction.
    PgTransaction transaction(db);
    if (auto begun = transaction.begin(); !begun.ok())
        return Failed{trouble(db, begun.reason())};
    if (auto locked = db.run("Waiting for the register's set-up",
                             "SELECT pg_advisory_xact_lock($1)", {kSetUpLock});
        !locked.ok())
        return Failed{trouble(db, locked.reason())};
    // to_regclass answers NULL for a name that does not exist, where selecting from the missing
    // table would be an error and abort the transaction. The table count tells an empty database,
    // which may be set up, from one that belongs to something else.
    auto found =
        db.run("Looking for the invoice register", "SELECT to_regclass('zarv_schema') IS NOT NULL,"
                                                   " (SELECT count(*) FROM pg_catalog.pg_tables"
                                                   "  WHERE schemaname = current_schema())");
    if (!found.ok())
        return Failed{trouble(db, found.reason())};
    int version = 0;
    // PostgreSQL writes a true boolean as "t" in text form.
    if (found->text(0, 0) == "t") {
        auto read = db.run("Reading the register's version", "SELECT version FROM zarv_schema");
        if (!read.ok())
            return Failed{trouble(db, read.reason())};
        if (read->size() != 1)
            return Failed{registerIn(db) + " is damaged (its version is missing)."};
        version = static_cast<int>(read->integer(0, 0));
        if (version > PgInvoiceRegister::kSchemaVersion)
            return Failed{registerIn(db) + " was made by a newer version of this program."};
    } else if (found->integer(0, 1) != 0) {
        return Failed{capitalised(db.where()) +
                      " holds other tables and is not an invoice register."};
    } else if (!create) {
        return Failed{"There is no invoice register in " + db.where() + "."};
    }
    // A new database starts at version 0 and runs createVersion1; a register already at version 1
    // skips the whole block. The version is noted once, after the last step and in the same
    // transaction, so no other seat sees a half-migrated schema.
    if (version < PgInvoiceRegister::kSchemaVersion) {
        for (int step = version; step < PgInvoiceRegister::kSchemaVersion; ++step)
            if (auto stepped = kMigrations[static_cast<std::size_t>(step)](db); !stepped.ok())
                return Failed{trouble(db, stepped.reason())};
        if (auto noted =
                db.run("Noting the register's version", "UPDATE zarv_schema SET version = $1",
                       {std::int64_t{PgInvoiceRegister::kSchemaVersion}});
            !noted.ok())
            return Failed{trouble(db, noted.reason())};
    }
    // One statement reads all three figures from one snapshot, so an invoice issued at the same
    // moment cannot make them disagree. The coalesce gives an empty table a highest number of 0,
    // equal to a new counter.
    auto counted = db.run("Checking the invoice register",
                          "SELECT (SELECT last FROM counters WHERE series = $1),"
                          " (SELECT coalesce(max(number), 0) FROM invoices),"
                          " (SELECT count(*) FROM invoices)",
                          {std::string(kSeries)});
    if (!counted.ok())
        return Failed{trouble(db, counted.reason())};
    // Numbers run from 1, so all three must be equal: 0, 0 and 0 is a new register, while 12, 12
    // and 11 means that one invoice is missing. A missing counter row would read as 0 here, which
    // is why isNull is asked as well.
    const std::int64_t last = counted->integer(0, 0);
    const std::int64_t highest = counted->integer(0, 1);
    const std::int64_t rows = counted->integer(0, 2);
    // A counter behind the rows would give a number again; one ahead, or fewer rows than numbers,
    // means invoices are missing.
    if (counted->isNull(0, 0) || last != highest || rows != highest)
        return Failed{registerIn(db) + " is damaged: its counter stands at " +
                      std::to_string(last) + ", its highest invoice is " + std::to_string(highest) +
                      " and it holds " + std::to_string(rows) + " invoices."};
    if (auto committed = transaction.commit(); !committed.ok())
        return Failed{trouble(db, committed.reason())};
    return {};
}

// With a wait of 5000 ms the statement limit is 30,000 ms; with 20,000 ms it is 40,000 ms. Keeping
// it at twice the lock wait or more lets the lock limit run out first, so that a busy register is
// reported as busy and not as a statement that was cancelled.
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

Result<PgInvoiceRegister> PgInvoiceRegister::open(const std::string& address, bool create,
                                                  std::chrono::milliseconds wait) {
    auto connected = PgConnection::open(address, optionsFor(wait));
    if (!connected.ok())
        return Failed{connected.reason().message};
    // When setUp fails, reg goes out of scope and its connection with it, so a caller never gets a
    // register that has not passed the checks.
    PgInvoiceRegister reg(std::move(*connected), address, wait);
    if (Done ready = setUp(reg.db_, create); !ready.ok())
        return Failed{ready.reason()};
    return reg;
}

Result<std::int64_t> PgInvoiceRegister::nextNumber() {
    // Takes no lock, so the answer is only a forecast; issue reads the counter again under its
    // lock.
    auto next = db_.run("Reading the next invoice number",
                        "SELECT last + 1 FROM counters WHERE series = $1", {std::string(kSeries)});
    if (!next.ok())
        return Failed{trouble(db_, next.reason())};
    if (next->size() != 1)
        return Failed{registerIn(db_) + " is damaged (its counter is missing)."};
    return next->integer(0, 0);
}

// The callbacks run while the counter row is locked, so they should be quick: other seats wait for
// the row up to their own lock limit, and the server ends a session that sits idle in its
// transaction for 120,000 ms. The withdraw callback may be empty, and then the file is not
// removed.
Result<std::int64_t>
PgInvoiceRegister::issue(RegisteredInvoice invoice,
                         const std::function<std::string(std::int64_t)>& fileFor,
                         const std::function<Done(std::int64_t)>& write,
                         const std::function<void(std::int64_t)>& withdraw) {
    PgTransaction transaction(db_);
    if (auto begun = transaction.begin(); !begun.ok())
        return Failed{trouble(db_, begun.reason())};
    // FOR UPDATE holds the row until the transaction ends, so a second seat waits here and then
    // reads the raised value. With the counter at 41 this seat takes 42 and the next one 43; if
    // this transaction rolls back, the next seat gets 42.
    auto counter =
        db_.run("Taking the next invoice number",
                "SELECT last FROM counters WHERE series = $1 FOR UPDATE", {std::string(kSeries)});
    if (!counter.ok())
        return Failed{trouble(db_, counter.reason())};
    if (counter->size() != 1)
        return Failed{registerIn(db_) + " is damaged (its counter is missing)."};
    invoice.number = counter->integer(0, 0) + 1;
    invoice.file = fileFor(invoice.number);

    // The time comes from the server, so seats whose clocks differ still stamp their invoices
    // alike, in UTC.
    const std::string insert =
        std::string("INSERT INTO invoices (") + kColumns +
        ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8,"
        " to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'))";
    if (auto written =
            db_.run("Recording invoice " + invoiceNumberText(invoice.number), insert,
                    {invoice.number, invoice.date, invoice.customer, invoice.address, invoice.terms,
                     std::int64_t{invoice.totalCents}, invoice.file, invoice.configuration});
        !written.ok())
        return Failed{trouble(db_, written.reason())};
    // Keeps the counter equal to the highest invoice, which setUp demands at the next open. It
    // belongs in the same transaction as the insert, so that neither can be kept without the
    // other.
    if (auto raised = db_.run("Taking the next invoice number",
                              "UPDATE counters SET last = $1 WHERE series = $2",
                              {invoice.number, std::string(kSeries)});
        !raised.ok())
        return Failed{trouble(db_, raised.reason())};

    // The file is written after the statements that the server may refuse, so a refused row leaves
    // no file to take back. If the write fails, returning rolls back the row and the counter, and
    // the number stays free.
    if (Done written = write(invoice.number); !written.ok())
        return Failed{written.reason()};
    const auto committed = transaction.commit();
    if (committed.ok())
        return invoice.number;

    // A commit whose answer was lost may have taken effect: what the register holds decides.
    if (committed.reason().kind == PgTrouble::Lost)
        return settleLost(invoice, withdraw, committed.reason().message);
    // Here the server did answer, and the row was not kept. The number will be given again, so the
    // file that carries it has to go.
    if (withdraw)
        withdraw(invoice.number);
    return Failed{"The register could not keep invoice " + invoiceNumberText(invoice.number) +
                  ", so its file " + invoice.file + " was taken back. " +
                  trouble(db_, committed.reason())};
}

// Another seat writes a document only while it holds the counter row, so deciding here under
// that lock whether the register kept the invoice, and taking the document back if not, cannot
// meet another seat's document for the same number half-way.
Result<std::int64_t>
PgInvoiceRegister::settleLost(const RegisteredInvoice& invoice,
                              const std::function<void(std::int64_t)>& withdraw,
                              const std::string& why) {
    const std::string number = invoiceNumberText(invoice.number);
    // Allows 10 seconds, or the register's lock wait when that is longer. The time is looked at
    // after an attempt, so there is at least one, and the last may run past the limit.
    const auto deadline =
        std::chrono::steady_clock::now() + std::max(wait_, std::chrono::milliseconds(10'000));
    while (true) {
        // With create false, a database without a register is refused and not set up anew. Opening
        // also repeats the counter check, and a failure of either kind counts as not settled yet
        // and is tried again.
        auto again = open(address_, false, wait_);
        if (again.ok()) {
            PgTransaction transaction(again->db_);
            // The old session may still be alive on the server and hold this row. Getting the lock
            // means its transaction has ended one way or the other, so the read by find that
            // follows sees the final outcome. If the lock cannot be had, the loop tries again.
            auto held =
                transaction.begin().ok()
                    ? again->db_.run("Settling invoice " + number,
                                     "SELECT last FROM counters WHERE series = $1 FOR UPDATE",
                                     {std::string(kSeries)})
                    : PgResult<PgRows>(Failed{PgError{}});
            auto found = held.ok() ? again->find(invoice.number)
                                   : Result<std::optional<RegisteredInvoice>>(Failed{""});
            if (found.ok()) {
                // The transaction here is still open during withdraw and ends only when this scope
                // is left, so the counter stays locked while the file is taken back.
                if (found->has_value() && sameIssue(**found, invoice))
                    return invoice.number;
                // Another seat has the number by now; a file of the same name is its document.
                if (withdraw && (!found->has_value() || (*found)->file != invoice.file))
                    withdraw(invoice.number);
                return Failed{"The connection to the register was lost before invoice " + number +
                              " was kept, so its file " + invoice.file +
                              " was taken back and no invoice number was used. " + why};
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Unknown: a document whose number may be given again is worse than a kept invoice without
    // its file, which can be made again from the register.
    if (withdraw)
        withdraw(invoice.number);
    return Failed{
        "The connection to the register was lost while invoice " + number +
        " was being kept, and whether the register kept it cannot be learnt now. Its file " +
        invoice.file + " was taken back; if the register holds the invoice, reprint it. " + why};
}

Result<std::vector<RegisteredInvoice>> PgInvoiceRegister::list() {
    auto rows = db_.run("Reading the invoices",
                        std::string("SELECT ") + kColumns + " FROM invoices ORDER BY number");
    if (!rows.ok())
        return Failed{trouble(db_, rows.reason())};
    std::vector<RegisteredInvoice> invoices;
    invoices.reserve(static_cast<std::size_t>(rows->size()));
    // The cells are copied into plain records, so the list does not depend on the connection once
    // it is returned.
    for (int row = 0; row < rows->size(); ++row)
        invoices.push_back(rowOf(*rows, row, false));
    return invoices;
}

Result<std::optional<RegisteredInvoice>> PgInvoiceRegister::find(std::int64_t number) {
    auto rows =
        db_.run("Reading invoice " + invoiceNumberText(number),
                std::string("SELECT ") + kColumns + " FROM invoices WHERE number = $1", {number});
    if (!rows.ok())
        return Failed{trouble(db_, rows.reason())};
    // A missing invoice is a successful answer with no value; settleLost depends on telling that
    // from a failed read.
    if (rows->size() == 0)
        return std::optional<RegisteredInvoice>();
    return std::optional<RegisteredInvoice>(rowOf(*rows, 0, true));
}

} // namespace zarv
