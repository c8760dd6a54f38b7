/*
 * Keeps numbered invoices and credit notes in one SQLite file, and makes, opens, fills, checks and
 * copies that file. A document enters through record as pending, under the next number of its
 * series; complete then turns it into an issued one, or withdraw removes it while it is the last.
 * Triggers stored in the file refuse to change or delete issued rows. Opening passes through
 * checkRegister, which also raises an older register to the present version. The register object
 * owns the connection and the statements that run keeps prepared, and lets go of the statements
 * before it closes the connection. SQLite's codes become worded failures in trouble.
 */
#include "persist/InvoiceRegister.h"

#include "model/Computer.h"
#include "model/Said.h"
#include "persist/ConfigFile.h"
#include "persist/RegisterColumns.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zarv {

std::string_view seriesPrefix(Series series) {
    return series == Series::Invoice ? "INV" : "CN";
}

namespace {

// Marks the file as ours, so that another program's database is never taken for a register.
constexpr int kApplicationId = 0x5A415256; // "ZARV"
// The user_version that open brings a register to: version 1 is upgraded and a higher one refused.
// The SQL in sharedTables holds the same number as text, so the two must change together.
constexpr int kSchemaVersion = 2;

// Owns one prepared statement and remembers the code of its last prepare or step. It cannot be
// copied, since two owners would finalize the same statement twice. Parameters are numbered from
// 1, result columns from 0.
class Statement final {
public:
    // When preparing fails the handle stays null, which finalize accepts; callers ask prepared()
    // before they step. Only the first statement in `sql` is compiled, so texts with several go
    // through exec.
    Statement(sqlite3* db, const std::string& sql) {
        code_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool prepared() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int step() {
        code_ = sqlite3_step(stmt_);
        return code_;
    }
    void bind(int at, std::int64_t value) { sqlite3_bind_int64(stmt_, at, value); }
    void bind(int at, const std::string& text) {
        // SQLITE_TRANSIENT has SQLite copy the bytes at once, so a temporary may be bound and be
        // gone before the step.
        sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int at, const void* data, std::size_t size) {
        // A zero-length blob must still be a blob, not NULL.
        static const std::uint8_t none = 0;
        sqlite3_bind_blob(stmt_, at, size == 0 ? &none : data, static_cast<int>(size),
                          SQLITE_TRANSIENT);
    }
    void bindNull(int at) { sqlite3_bind_null(stmt_, at); }
    sqlite3_stmt* handle() const { return stmt_; }
    std::int64_t integer(int at) const { return sqlite3_column_int64(stmt_, at); }
    std::string text(int at) const {
        // Read as bytes with their length, so a zero byte inside the text does not cut it short.
        // SQLite answers a null pointer for NULL and for a value of no length; both become the
        // empty text.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, at));
        return p == nullptr
                   ? std::string()
                   : std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, at)));
    }
    std::vector<std::uint8_t> blob(int at) const {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, at));
        return p == nullptr ? std::vector<std::uint8_t>()
                            : std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(stmt_, at));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

using Column = RegisterColumn;

/// SQLite's names of the kinds. A column added to an older register takes its fallback as
/// default, which rows made before it then hold.
constexpr const char* kTypes[] = {"INTEGER", "TEXT", "BLOB"};

std::string typeOf(const Column& c) {
    return registerColumnType(c, kTypes, true);
}

// Binds whichever kind the value holds at position `at`, counted from 1; a value that is no
// number, text or bytes is bound as NULL. Text and bytes are copied by SQLite.
void bindValue(sqlite3_stmt* into, int at, const RegisterValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(into, at, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(into, at, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value)) {
        // A zero-length blob must still be a blob, not NULL.
        static const std::uint8_t none = 0;
        sqlite3_bind_blob(into, at, bytes->empty() ? &none : bytes->data(),
                          static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(into, at);
    }
}

/// The statement's current row, each column as the kind SQLite holds it in.
std::vector<RegisterValue> rowValues(sqlite3_stmt* statement) {
    std::vector<RegisterValue> row;
    for (int c = 0, n = sqlite3_column_count(statement); c < n; ++c) {
        // The type is asked before the value is read, because reading a column may convert it.
        const int type = sqlite3_column_type(statement, c);
        if (type == SQLITE_NULL) {
            row.emplace_back(nullptr);
        } else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            // A real number is cut to a whole one: 2.9 becomes 2.
            row.emplace_back(std::int64_t{sqlite3_column_int64(statement, c)});
        } else {
            static const std::uint8_t none = 0;
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, c));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, c));
            // SQLite gives no pointer for a value of no length; any valid address will do then, as
            // no byte is read from it.
            if (p == nullptr)
                p = &none;
            if (type == SQLITE_TEXT)
                row.emplace_back(std::string(reinterpret_cast<const char*>(p), size));
            else
                row.emplace_back(std::vector<std::uint8_t>(p, p + size));
        }
    }
    return row;
}

// A table name cannot be a bound parameter, so it is pasted into the SQL, and comes from these two
// literals.
const char* tableOf(Series series) {
    return series == Series::Invoice ? "invoices" : "credit_notes";
}

std::string columnList(bool withBulky) {
    return registerColumnList(withBulky);
}

std::string createTable(const char* table) {
    return registerTableSql(table, kTypes, true);
}

// The law kept by the database itself, whichever program writes to it.
std::string protect(const char* table) {
    // The triggers look at the row as it was before the statement. A pending row can therefore
    // still become issued, or be deleted, while an issued row refuses both. RAISE(ABORT) undoes
    // the whole statement that tried.
    const std::string t = table;
    return "CREATE TRIGGER " + t + "_never_deleted BEFORE DELETE ON " + t +
           " WHEN OLD.state = 'issued' BEGIN SELECT RAISE(ABORT, 'an issued document is never "
           "deleted, only credited'); END;"
           "CREATE TRIGGER " +
           t + "_never_changed BEFORE UPDATE ON " + t +
           " WHEN OLD.state = 'issued' BEGIN SELECT RAISE(ABORT, 'an issued document is never "
           "changed, only credited'); END;";
}

// Each open looks for the documents a killed program left; without these it reads every row.
// A register made before them gets them with its next document.
constexpr const char* kPendingIndexes =
    "CREATE INDEX IF NOT EXISTS invoices_pending ON invoices (number) WHERE state <> 'issued';"
    "CREATE INDEX IF NOT EXISTS credit_notes_pending ON credit_notes (number) "
    "WHERE state <> 'issued';";

std::string sharedTables() {
    return createTable("credit_notes") + protect("invoices") + protect("credit_notes") +
           kPendingIndexes +
           "CREATE UNIQUE INDEX credited_once ON credit_notes (credits);"
           "CREATE TABLE identity (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
           "CREATE TABLE IF NOT EXISTS shop (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
           "PRAGMA application_id = 1514230358;"
           "PRAGMA user_version = 2;";
}
static_assert(kApplicationId == 1514230358);

std::string shown(const std::filesystem::path& path) {
    return pathText(path);
}

// An extended code carries its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
// & 0xFF is 5, SQLITE_BUSY.
bool busy(int code) {
    return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
}

// Sorts by the primary code, so each of the many SQLITE_IOERR variants counts as Unavailable. Busy
// and damaged files have no case here because trouble deals with them first; backupTo, which calls
// this directly, gets Other for them.
FailureKind kindOfSqlite(int code) {
    switch (code & 0xFF) {
    case SQLITE_CANTOPEN:
        return FailureKind::NotFound;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return FailureKind::Permission;
    case SQLITE_FULL:
    case SQLITE_NOMEM:
        return FailureKind::Full;
    case SQLITE_IOERR:
        return FailureKind::Unavailable;
    default:
        return FailureKind::Other;
    }
}

// Words a failed SQLite call for the user and gives it a kind. Busy is tested first, then damage,
// and what remains is described by SQLite's own message.
Failure trouble(sqlite3* db, const std::filesystem::path& path, int code) {
    if (busy(code))
        return Failure(said("The invoice register %1 is in use by another program. Try again in "
                            "a moment.",
                            {shown(path)}),
                       FailureKind::Busy);
    const int primary = code & 0xFF;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return Failure(said("The invoice register %1 is damaged or is not an invoice register "
                            "(%2).",
                            {shown(path), sqlite3_errstr(code)}),
                       FailureKind::Damaged);
    // The message is that of the connection's latest failed call, so trouble must be called before
    // anything else is done on `db`. Without a connection the general text of the code serves.
    const char* detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return Failure(
        said("The invoice register %1 cannot be used (%2).", {shown(path), systemText(detail)}),
        kindOfSqlite(code));
}

// Runs every statement in `sql` in turn and stops at the first that fails, leaving the earlier
// ones done. Texts that must take effect as a whole need a transaction around them.
int exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

/// Rolls an open transaction back unless it was committed.
class Transaction final {
public:
    explicit Transaction(sqlite3* db) : db_(db) {}
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (open_)
            exec(db_, "ROLLBACK");
    }
    int begin() {
        // IMMEDIATE takes the write lock now, not at the first write, so what is read inside the
        // transaction cannot be changed by another writer before it is acted on.
        const int code = exec(db_, "BEGIN IMMEDIATE");
        // A BEGIN inside an open transaction fails in SQLite. It leaves open_ false here, so the
        // inner object does not roll the outer transaction back.
        open_ = code == SQLITE_OK;
        return code;
    }
    int commit() {
        const int code = exec(db_, "COMMIT");
        // A commit that failed may leave the transaction open, or may have ended it.
        open_ = code != SQLITE_OK && sqlite3_get_autocommit(db_) == 0;
        return code;
    }

private:
    sqlite3* db_;
    bool open_ = false;
};

/// An error code, or the single integer the query answers.
Result<std::int64_t, int> single(sqlite3* db, const std::string& sql) {
    // Meant for queries that answer one row, so an answer with no row is reported as
    // SQLITE_CORRUPT. A NULL reads as 0.
    Statement query(db, sql);
    if (!query.prepared())
        return Failed{query.code()};
    if (query.step() != SQLITE_ROW)
        return Failed{query.code() == SQLITE_DONE ? SQLITE_CORRUPT : query.code()};
    return query.integer(0);
}

// The rows that tell one register from another and say where its numbers start. Credit notes start
// at 1 whatever the first invoice is; the time is SQLite's clock in UTC.
std::string identityRows(std::int64_t firstInvoice) {
    return "INSERT INTO identity (key, value) VALUES ('id', '" + randomRegisterId() +
           "'), ('first_invoice', '" + std::to_string(firstInvoice) +
           "'), ('first_credit_note', '1'), ('created', strftime('%Y-%m-%dT%H:%M:%SZ', 'now'));";
}

// Each step from one version of the register to the next is one function.
int fromVersion1(sqlite3* db) {
    // Adds to invoices the columns that came with version 2, then makes the rest. The first
    // invoice number of 1 does no harm to a register in use: with 40 as its last invoice,
    // nextNumber takes the larger of 41 and 1. The steps are many, so the caller must hold a
    // transaction.
    std::string sql;
    for (const Column& c : registerColumns())
        if (c.since == 2)
            sql += std::string("ALTER TABLE invoices ADD COLUMN ") + c.name + " " + typeOf(c) + ";";
    return exec(db, sql + sharedTables() + identityRows(1));
}

// Raises the register under the write lock, all or nothing: a return before the commit rolls every
// step back.
Done bringUpToDate(sqlite3* db, const std::filesystem::path& path) {
    Transaction transaction(db);
    int code = transaction.begin();
    if (code != SQLITE_OK)
        return Failed{trouble(db, path, code)};
    // Another program may have done it while this one waited.
    const auto version = single(db, "PRAGMA user_version");
    if (!version.ok())
        return Failed{trouble(db, path, version.reason())};
    // When two programs both saw version 1, the second to get the lock reads 2 here, skips the
    // step and commits an empty transaction.
    if (*version == 1 && (code = fromVersion1(db)) != SQLITE_OK)
        return Failed{trouble(db, path, code)};
    if ((code = transaction.commit()) != SQLITE_OK)
        return Failed{trouble(db, path, code)};
    return {};
}

// A register is accepted only when it says it is one and has its tables with every column. The
// whole file is read only on demand (`check`): doing it on every open makes each open slower as
// the register grows.
Done checkRegister(sqlite3* db, const std::filesystem::path& path) {
    // The mark is looked at before the version, since another program's database may use any
    // version number. An empty file has the mark 0 and is refused here.
    const auto id = single(db, "PRAGMA application_id");
    if (!id.ok())
        return Failed{trouble(db, path, id.reason())};
    if (*id != kApplicationId)
        return Failed{Failure(said("The file %1 is not an invoice register.", {shown(path)}),
                              FailureKind::Damaged)};
    const auto version = single(db, "PRAGMA user_version");
    if (!version.ok())
        return Failed{trouble(db, path, version.reason())};
    if (*version > kSchemaVersion)
        return Failed{Failure(said("The invoice register %1 was made by a newer version of this "
                                   "program.",
                                   {shown(path)}),
                              FailureKind::InvalidInput)};
    if (*version < 1)
        return Failed{Failure(said("The file %1 is not an invoice register.", {shown(path)}),
                              FailureKind::Damaged)};
    // Only version 1 gets this far below the present one. The upgrade comes before the column
    // check, which asks for the columns of the present version.
    if (*version < kSchemaVersion)
        if (Done updated = bringUpToDate(db, path); !updated.ok())
            return updated;
    // Preparing is enough, and no row is read: SQLite resolves each column name while compiling,
    // so a missing table or column fails here with SQLITE_ERROR and counts as damage.
    for (const char* table : {"invoices", "credit_notes"}) {
        Statement columns(db, "SELECT " + columnList(true) + " FROM " + table + " LIMIT 0");
        const int primary = columns.code() & 0xFF;
        if (!columns.prepared())
            return Failed{primary == SQLITE_ERROR || primary == SQLITE_CORRUPT
                              ? Failure(said("The invoice register %1 is damaged (%2).",
                                             {shown(path), systemText(sqlite3_errmsg(db))}),
                                        FailureKind::Damaged)
                              : trouble(db, path, columns.code())};
    }
    return {};
}

// registerRow asks for each column by position and kind. The query must have selected columnList
// with the same `withBulky`, or the positions would point at other columns.
RegisteredInvoice rowOf(const Statement& row, Series series, bool withBulky) {
    return registerRow(series, withBulky, [&row](int at, Column::Kind kind) -> RegisterValue {
        switch (kind) {
        case Column::Kind::Integer:
            return row.integer(at);
        case Column::Kind::Text:
            return row.text(at);
        case Column::Kind::Bytes:
            return row.blob(at);
        }
        return nullptr;
    });
}

// sqlite3_close_v2 takes a null pointer and waits for statements still alive, where sqlite3_close
// would answer SQLITE_BUSY. It serves where the outcome of closing matters no more; create and
// backupTo use sqlite3_close when it does.
void closeQuietly(sqlite3* db) {
    sqlite3_close_v2(db);
}

/// Flushes the file or folder at `path` to the disk; errno says why not.
bool synced(const std::filesystem::path& path, int flags = O_RDONLY) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    const bool done = fd >= 0 && ::fsync(fd) == 0;
    // Kept across the close, which may set errno itself, because callers word their failure from
    // it.
    const int why = errno;
    if (fd >= 0)
        ::close(fd);
    errno = why;
    return done;
}

} // namespace

// Builds what record stores, without a number, which record gives. The invoice is worked out only
// for its total, and so that a record no invoice can be made of fails before anything is written.
Result<RegisteredInvoice> registerEntry(const Computer& record, const InvoiceDetails& details) {
    // The taxes are those in force on the invoice's date.
    const Result<Invoice> invoice = invoiceOf(record, details);
    if (!invoice)
        return Failed{invoice.reason()};
    auto bytes = encodeConfiguration(record);
    if (!bytes.ok())
        return Failed{bytes.reason()};
    RegisteredInvoice entry;
    entry.date = details.date;
    entry.customer = details.customer;
    entry.address = details.address;
    entry.terms = details.terms;
    entry.totalCents = invoice->totalCents;
    entry.configuration = std::move(*bytes);
    return entry;
}

Done InvoiceRegister::create(const std::filesystem::path& path, std::int64_t firstInvoice) {
    if (firstInvoice < 1 || firstInvoice > kMaxInvoiceNumber)
        return Failed{said("The first invoice number must be from 1 to %1.",
                           {std::to_string(kMaxInvoiceNumber)})};
    std::error_code error;
    // A bare file name has no parent path, and there is then no folder to make.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
            return Failed{Failure(said("The folder of the invoice register %1 cannot be made (%2).",
                                       {shown(path), systemText(error.message())}),
                                  kindOfError(error.value()))};
    }
    // symlink_status does not follow links, so a link that leads nowhere also counts as taken.
    // This answers early in the common case; the link() further down decides when two programs
    // race.
    if (std::filesystem::symlink_status(path, error).type() !=
        std::filesystem::file_type::not_found)
        return Failed{Failure(said("There is an invoice register or another file at %1 already; "
                                   "it was left as it was.",
                                   {shown(path)}),
                              FailureKind::InvalidInput)};
    // The register is made whole under a name of its own and only then given its name, so
    // that no program ever sees one half made, and two programs making one at once end with
    // one register.
    const std::filesystem::path temporary =
        path.parent_path() / ("." + path.filename().string() + "." + randomRegisterId() + ".new");
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(temporary.c_str(), &db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                               nullptr);
    // Ends a failed attempt: closes the connection and deletes the temporary file. The failure is
    // passed in ready made, so its wording is taken from the connection before that is closed.
    const auto discard = [&](const Failure& why) -> Done {
        closeQuietly(db);
        std::filesystem::remove(temporary, error);
        return Failed{why};
    };
    if (code != SQLITE_OK)
        return discard(trouble(db, path, code));
    sqlite3_extended_result_codes(db, 1);
    // The invoices table comes first because sharedTables puts triggers and indexes on it. If a
    // statement fails, the rest is not run and the whole file is thrown away, so no rollback is
    // needed.
    code = exec(db, "BEGIN;" + createTable("invoices") + sharedTables() +
                        identityRows(firstInvoice) + "COMMIT;");
    if (code != SQLITE_OK)
        return discard(trouble(db, path, code));
    // A plain close reports what went wrong, and the file must be closed before it is flushed and
    // named.
    if ((code = sqlite3_close(db)) != SQLITE_OK)
        return discard(trouble(db, path, code));
    // discard may still be called below, and must not close the same connection again.
    db = nullptr;
    // The content is on the disk before the file gets its name, so a crash cannot leave the name
    // on a half-written register.
    if (!synced(temporary))
        return discard(Failure(
            said("The invoice register %1 cannot be made (%2).", {shown(path), errorText(errno)}),
            kindOfError(errno)));
    // link() fails with EEXIST when the name is taken, in one step, where a rename would replace
    // the file there. It works within one file system only, so the temporary file lies in the same
    // folder.
    if (::link(temporary.c_str(), path.c_str()) != 0) {
        // Saved at once, since the calls that build the message may change errno.
        const int why = errno;
        return discard(Failure(why == EEXIST ? said("There is an invoice register or another file "
                                                    "at %1 already; it was left as it was.",
                                                    {shown(path)})
                                             : said("The invoice register %1 cannot be made (%2).",
                                                    {shown(path), errorText(why)}),
                               kindOfError(why)));
    }
    // The file has two names by now, and this takes the temporary one away. The folder is flushed
    // afterwards so that the new name outlasts a power cut; neither step's failure is reported, as
    // the register exists.
    std::filesystem::remove(temporary, error);
    (void)synced(path.has_parent_path() ? path.parent_path() : ".", O_RDONLY | O_DIRECTORY);
    return {};
}

Result<InvoiceRegister> InvoiceRegister::open(const std::filesystem::path& path,
                                              std::chrono::milliseconds wait) {
    std::error_code error;
    // Asked first for a plain NotFound. The open below has no SQLITE_OPEN_CREATE, so a file that
    // vanishes in between is not made anew.
    if (!std::filesystem::exists(path, error))
        return Failed{Failure(said("There is no invoice register %1.", {shown(path)}),
                              FailureKind::NotFound)};
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite usually gives a connection even when opening fails, and it must be closed. The
    // register takes it before the code is looked at, so each return below closes it.
    InvoiceRegister reg(db, path);
    if (code != SQLITE_OK)
        return Failed{trouble(db, path, code)};
    sqlite3_extended_result_codes(db, 1);
    // How long a call waits for another program's lock before it answers busy. Set before the
    // check, since an upgrade there needs the write lock.
    sqlite3_busy_timeout(db, static_cast<int>(wait.count()));
    if (Done checked = checkRegister(db, path); !checked.ok())
        return Failed{checked.reason()};
    return reg;
}

// Leaves `other` with no connection and no statements, so its destructor has nothing to release.
InvoiceRegister::InvoiceRegister(InvoiceRegister&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)),
      prepared_(std::exchange(other.prepared_, {})) {}

InvoiceRegister& InvoiceRegister::operator=(InvoiceRegister&& other) noexcept {
    if (this != &other) {
        // This register's own statements and connection are released before those of `other` take
        // their place; a move onto itself would otherwise release what it is about to keep.
        forgetStatements();
        closeQuietly(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        prepared_ = std::exchange(other.prepared_, {});
    }
    return *this;
}

InvoiceRegister::~InvoiceRegister() {
    forgetStatements();
    closeQuietly(db_);
}

// Called before the connection is closed or replaced. The map is emptied too, so that a finalized
// statement cannot be found by run again.
void InvoiceRegister::forgetStatements() {
    for (auto& [sql, statement] : prepared_)
        sqlite3_finalize(statement);
    prepared_.clear();
}

Done InvoiceRegister::keepTable(const SideTable& table) {
    static constexpr const char* kTypes[] = {"INTEGER", "TEXT", "BLOB"};
    // Made when first used, so that a register's documents' schema stays as it was made.
    if (const int code = exec(db_, sideTableSql(table, "INTEGER PRIMARY KEY", kTypes));
        code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    return {};
}

// Runs `sql` with values[0] as $1, values[1] as $2 and so on, and answers all its rows. The
// statement is kept under its exact text until the register is closed or moved into, so texts
// should stay few and put what varies into `values`.
Result<RegisterRows> InvoiceRegister::run(const std::string& sql,
                                          const std::vector<RegisterValue>& values) {
    auto [at, added] = prepared_.try_emplace(sql, nullptr);
    if (added) {
        if (const int code = sqlite3_prepare_v2(db_, sql.c_str(), -1, &at->second, nullptr);
            code != SQLITE_OK) {
            // The entry must go, or the next call with this text would find it and take its null
            // pointer for a prepared statement.
            prepared_.erase(at);
            return Failed{trouble(db_, path_, code)};
        }
    }
    sqlite3_stmt* statement = at->second;
    // The statement goes back to rest however this ends, so that it holds no lock.
    struct Rest {
        // The failure below is worded before this runs, as locals are destroyed after the return
        // value is made. Clearing the bindings keeps one call's values out of the next.
        sqlite3_stmt* statement;
        ~Rest() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } rest{statement};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index =
            sqlite3_bind_parameter_index(statement, ("$" + std::to_string(i + 1)).c_str());
        // 0 means that the statement names no such parameter; the value is passed over, so a
        // caller may hand in more than a text uses.
        if (index == 0)
            continue;
        bindValue(statement, index, values[i]);
    }
    RegisterRows answer;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        answer.rows.push_back(rowValues(statement));
    // Rows read before an error are dropped, so an answer is complete or a failure.
    if (code != SQLITE_DONE)
        return Failed{trouble(db_, path_, code)};
    return answer;
}

// Commits when `work` succeeds; when it fails or throws, the transaction's destructor rolls back.
// `work` may call run, nextNumber or complete, but not record, withdraw or adopt, which begin a
// transaction of their own and would fail inside this one.
Done InvoiceRegister::inTransaction(const char* /*table*/, const std::function<Done()>& work) {
    // The write lock is the whole file's, taken at the start.
    Transaction transaction(db_);
    if (const int code = transaction.begin(); code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    if (Done done = work(); !done.ok())
        return done;
    if (const int code = transaction.commit(); code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    return {};
}

Result<RegisterIdentity> InvoiceRegister::identity() {
    return readIdentity(*this, said("The invoice register %1", {shown(path_)}));
}

// The larger of the last number plus one and the series' first number. With a first number of 1000
// and no rows that is max(1, 1000) = 1000; after 1000 is stored, max(1001, 1000) = 1001. A first
// number missing from identity counts as 1. The answer holds only as long as no one else writes,
// so record and withdraw ask inside their transactions.
Result<std::int64_t> InvoiceRegister::nextNumber(Series series) {
    const std::string first = series == Series::Invoice ? "first_invoice" : "first_credit_note";
    // Asked several times an issue, so its statement is kept prepared.
    const auto next =
        run(std::string("SELECT max(coalesce((SELECT max(number) FROM ") + tableOf(series) +
                "), 0) + 1, coalesce((SELECT CAST(value AS INTEGER) FROM identity WHERE key = '" +
                first + "'), 1))",
            {});
    if (!next.ok())
        return Failed{next.reason()};
    if (next->size() != 1)
        return Failed{trouble(db_, path_, SQLITE_CORRUPT)};
    return next->integer(0, 0);
}

// Stores the document as pending and answers its number. A document with number 0 takes the next
// one; any other number must be the next, or the failure is NumberTaken and carries the number
// that is. `stage` runs under the write lock with the number settled and may still change the
// document. If it fails, nothing is stored and the number stays free.
Result<std::int64_t, RecordFailure>
InvoiceRegister::record(RegisteredInvoice document,
                        const std::function<Done(RegisteredInvoice&)>& stage) {
    using Kind = RecordFailure::Kind;
    // On its own, before the document's transaction: nothing is lost without them but speed.
    exec(db_, kPendingIndexes);
    Transaction transaction(db_);
    if (const int code = transaction.begin(); code != SQLITE_OK)
        return recordFailed(Kind::NotRecorded, trouble(db_, path_, code));
    const auto next = nextNumber(document.series);
    if (!next.ok())
        return recordFailed(Kind::NotRecorded, next.reason());
    if (document.number != 0 && *next != document.number)
        return recordFailed(Kind::NumberTaken,
                            Failure(said("The number was taken meanwhile."), FailureKind::Busy),
                            *next);
    document.number = *next;
    if (Done staged = stage ? stage(document) : Done(); !staged.ok())
        return recordFailed(Kind::NotRecorded, staged.reason());

    const auto columns = registerColumns();
    // One mark for each column, numbered by its place, so a clock column leaves a gap: with the
    // third of four a clock, the marks are ?1, ?2, strftime(...), ?4. The loop that binds skips
    // the same columns and uses the same numbers.
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i)
        marks += std::string(i == 0 ? "" : ", ") + (columns[i].clock
                                                        ? "strftime('%Y-%m-%dT%H:%M:%SZ', 'now')"
                                                        : "?" + std::to_string(i + 1));
    Statement insert(db_, std::string("INSERT INTO ") + tableOf(document.series) + " (" +
                              columnList(true) + ") VALUES (" + marks + ")");
    if (!insert.prepared())
        return recordFailed(Kind::NotRecorded, trouble(db_, path_, insert.code()));
    // Set after `stage`, so that the row goes in as pending whatever `stage` did, and before the
    // columns are read from the document.
    document.pending = true;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!columns[i].clock)
            bindValue(insert.handle(), static_cast<int>(i + 1), columns[i].put(document));
    if (insert.step() != SQLITE_DONE)
        return recordFailed(Kind::NotRecorded, trouble(db_, path_, insert.code()));
    const int code = transaction.commit();
    if (code == SQLITE_OK)
        return document.number;

    // A commit can fail after it took effect; what the register holds decides.
    const Failure why = trouble(db_, path_, code);
    // A transaction still open is ended first, because find would otherwise see the row this
    // connection has not committed. The destructor may send a second ROLLBACK, which then fails
    // without effect.
    if (sqlite3_get_autocommit(db_) == 0)
        exec(db_, "ROLLBACK");
    const auto kept = find(document.series, document.number);
    // When the register cannot be read either, no one can tell whether the document is in it, and
    // the caller is told just that.
    if (!kept.ok())
        return recordFailed(Kind::Unknown, why);
    // The number alone proves nothing, as another program may have taken it since; the same hash
    // shows that the row is this document.
    if (kept->has_value() && (*kept)->sha256 == document.sha256)
        return document.number;
    return recordFailed(Kind::NotRecorded, why);
}

namespace {

/// Runs `sql` on the document `number`, its one parameter; SQLITE_DONE or why not.
int changeDocument(sqlite3* db, const std::string& sql, std::int64_t number) {
    Statement change(db, sql);
    if (!change.prepared())
        return change.code();
    change.bind(1, number);
    // SQLITE_DONE comes back also when no row matched; a caller that needs to know asks
    // sqlite3_changes.
    return change.step();
}

} // namespace

// Marks a pending document as issued and drops the document bytes held with it, in one UPDATE. The
// trigger lets it pass because the old row is still pending. A number that is issued already or
// not there matches no row and is a success, so the call can be repeated.
Done InvoiceRegister::complete(Series series, std::int64_t number) {
    if (const int code = changeDocument(db_,
                                        std::string("UPDATE ") + tableOf(series) +
                                            " SET state = 'issued', document = NULL WHERE "
                                            "number = ? AND state <> 'issued'",
                                        number);
        code != SQLITE_DONE)
        return Failed{trouble(db_, path_, code)};
    return {};
}

// Takes a pending document out again, and answers false when it may not or there is none. The look
// at the next number and the delete share one transaction, so no document can be added between
// them.
Result<bool> InvoiceRegister::withdraw(Series series, std::int64_t number) {
    Transaction transaction(db_);
    if (const int code = transaction.begin(); code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    const auto next = nextNumber(series);
    if (!next.ok())
        return Failed{next.reason()};
    // Only the last number of a series may go, so that no gap is left: 41 can be withdrawn while
    // the next is 42, and 41 is then given out again.
    if (*next != number + 1)
        return false;
    if (const int code = changeDocument(db_,
                                        std::string("DELETE FROM ") + tableOf(series) +
                                            " WHERE number = ? AND state <> 'issued'",
                                        number);
        code != SQLITE_DONE)
        return Failed{trouble(db_, path_, code)};
    // 0 when the document is issued or absent, since the condition on the state then matches no
    // row.
    const bool removed = sqlite3_changes(db_) == 1;
    if (const int code = transaction.commit(); code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    return removed;
}

// The unfinished documents with their bulky columns, invoices before credit notes and each series
// in number order. The condition matches that of kPendingIndexes, as SQLite uses a partial index
// only when the query's condition implies the index's.
Result<std::vector<RegisteredInvoice>> InvoiceRegister::pending() {
    std::vector<RegisteredInvoice> found;
    for (const Series series : {Series::Invoice, Series::CreditNote}) {
        Statement query(db_, "SELECT " + columnList(true) + " FROM " + tableOf(series) +
                                 " WHERE state <> 'issued' ORDER BY number");
        if (!query.prepared())
            return Failed{trouble(db_, path_, query.code())};
        while (query.step() == SQLITE_ROW)
            found.push_back(rowOf(query, series, true));
        if (query.code() != SQLITE_DONE)
            return Failed{trouble(db_, path_, query.code())};
    }
    return found;
}

// Leaves the bulky columns out. The credit note of an invoice is looked up by a subquery that
// compares the table's name with 'invoices': for credit notes that is false, the answer is NULL
// and creditedBy becomes 0, as it does for an invoice not credited.
Result<std::vector<RegisteredInvoice>> InvoiceRegister::list(Series series) {
    Statement query(db_, "SELECT " + columnList(false) + ", (SELECT c.number FROM credit_notes c " +
                             "WHERE c.credits = d.number AND '" + tableOf(series) +
                             "' = 'invoices') FROM " + tableOf(series) + " d ORDER BY number");
    if (!query.prepared())
        return Failed{trouble(db_, path_, query.code())};
    std::vector<RegisteredInvoice> documents;
    // The credit note's number is selected after the listed columns, so their count is its
    // position.
    const int creditedAt = static_cast<int>(registerColumnCount(false));
    while (query.step() == SQLITE_ROW) {
        documents.push_back(rowOf(query, series, false));
        documents.back().creditedBy = query.integer(creditedAt);
    }
    if (query.code() != SQLITE_DONE)
        return Failed{trouble(db_, path_, query.code())};
    return documents;
}

// Like list for a single document, but with the bulky columns. A number that is not there is an
// empty answer, not a failure; record relies on the difference after a doubtful commit.
Result<std::optional<RegisteredInvoice>> InvoiceRegister::find(Series series, std::int64_t number) {
    Statement query(db_, "SELECT " + columnList(true) +
                             ", (SELECT c.number FROM credit_notes c WHERE c.credits = d.number "
                             "AND '" +
                             tableOf(series) + "' = 'invoices') FROM " + tableOf(series) +
                             " d WHERE number = ?");
    if (!query.prepared())
        return Failed{trouble(db_, path_, query.code())};
    query.bind(1, number);
    if (query.step() == SQLITE_ROW) {
        RegisteredInvoice found = rowOf(query, series, true);
        found.creditedBy = query.integer(static_cast<int>(registerColumnCount(true)));
        return std::optional<RegisteredInvoice>(std::move(found));
    }
    if (query.code() != SQLITE_DONE)
        return Failed{trouble(db_, path_, query.code())};
    return std::optional<RegisteredInvoice>();
}

// The latest invoice whose stored configuration equals these bytes exactly, pending ones included.
// creditedBy is not looked up here.
Result<std::optional<RegisteredInvoice>>
InvoiceRegister::madeFrom(const std::vector<std::uint8_t>& configuration) {
    Statement query(db_, "SELECT " + columnList(false) +
                             " FROM invoices WHERE configuration = ? ORDER BY number DESC LIMIT 1");
    if (!query.prepared())
        return Failed{trouble(db_, path_, query.code())};
    // Bound as a blob because SQLite never finds a text equal to a blob, even with the same bytes.
    query.bindBlob(1, configuration.data(), configuration.size());
    if (query.step() == SQLITE_ROW)
        return std::optional<RegisteredInvoice>(rowOf(query, Series::Invoice, false));
    if (query.code() != SQLITE_DONE)
        return Failed{trouble(db_, path_, query.code())};
    return std::optional<RegisteredInvoice>();
}

// Copies the whole register through SQLite's backup, which takes its pages in a consistent state
// while other programs use it. What a database at `destination` held is replaced.
Done InvoiceRegister::backupTo(const std::filesystem::path& destination) {
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(destination.c_str(), &copy,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto failed = [&](int why) -> Done {
        Failure reason(said("The invoice register cannot be copied to %1 (%2).",
                            {shown(destination), sqlite3_errstr(why)}),
                       kindOfSqlite(why));
        closeQuietly(copy);
        return Failed{std::move(reason)};
    };
    if (code != SQLITE_OK)
        return failed(code);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    // SQLite leaves the error of a failed start on the connection copied to, not on the one copied
    // from.
    if (backup == nullptr)
        return failed(sqlite3_errcode(copy));
    // Another program writing meanwhile makes the copy start again; it is small.
    for (int tries = 0; tries < 1000; ++tries) {
        // -1 copies all remaining pages in one step. A lock is tried again up to 1000 times with 5
        // ms between, some 5 seconds of pauses; if it never clears, the code stays busy and is
        // reported below.
        code = sqlite3_backup_step(backup, -1);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
            break;
        sqlite3_sleep(5);
    }
    // Must come before the close, which would answer SQLITE_BUSY while the backup is unfinished.
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE)
        return failed(code);
    if ((code = sqlite3_close(copy)) != SQLITE_OK)
        return failed(code);
    copy = nullptr;
    if (!synced(destination))
        return Failed{Failure(said("The invoice register cannot be copied to %1 (%2).",
                                   {shown(destination), errorText(errno)}),
                              kindOfError(errno))};
    return {};
}

namespace {

/// `path` as an SQLite URI that opens it for reading only.
std::string readOnlyUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        // Bytes outside this list are escaped, since a "?" or "#" would end the path in a URI. "/a
        // b?.db" becomes "file:/a%20b%3F.db?mode=ro".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || std::strchr("/-._~", c) != nullptr;
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        uri += plain ? std::string(1, static_cast<char>(c)) : std::string(escaped);
    }
    return uri + "?mode=ro";
}

/// Whether the copy is an earlier one of the register attached beside it: the same register, of
/// the same version, and neither series ahead.
bool isEarlierCopy(sqlite3* copy) {
    // Every answer is needed, and a query that fails counts as no. The copy may be level or
    // behind: one at invoice 40 and credit note 3 passes beside a register at 45 and 3, one at
    // invoice 46 does not.
    const auto same = single(copy, "SELECT (SELECT value FROM main.identity WHERE key = 'id') IS "
                                   "(SELECT value FROM register.identity WHERE key = 'id')");
    const auto mine = single(copy, "PRAGMA main.user_version");
    const auto theirs = single(copy, "PRAGMA register.user_version");
    const auto marked = single(copy, "PRAGMA main.application_id");
    if (!same.ok() || *same != 1 || !mine.ok() || !theirs.ok() || *mine != *theirs ||
        !marked.ok() || *marked != kApplicationId)
        return false;
    for (const char* table : {"invoices", "credit_notes"}) {
        const std::string t = table;
        const auto behind = single(copy, "SELECT coalesce((SELECT max(number) FROM main." + t +
                                             "), 0) <= coalesce((SELECT max(number) FROM "
                                             "register." +
                                             t + "), 0)");
        if (!behind.ok() || *behind != 1)
            return false;
    }
    return true;
}

/// Brings the copy's `table` up to the register's: from its first unfinished document on,
/// what the register holds now takes the place of what the copy held.
int extendTable(sqlite3* copy, const std::string& table) {
    // The last number before the first pending document or, with none pending, the last number
    // held; 0 for an empty table. In a copy of 1 to 40 with 38 pending this is 37.
    const auto from = single(copy, "SELECT coalesce((SELECT min(number) - 1 FROM main." + table +
                                       " WHERE state <> 'issued'), (SELECT max(number) FROM "
                                       "main." +
                                       table + "), 0)");
    if (!from.ok())
        return from.reason();
    const std::string after = " WHERE number > " + std::to_string(*from);
    const std::string columns = columnList(true);
    // Issued rows must stay, as the trigger would refuse to delete them. In that example 38 is
    // deleted, and from a register at 45 come 38 and 41 to 45, while 39 and 40 are kept as they
    // are. A pending document withdrawn since is deleted and does not come back.
    return exec(copy, "DELETE FROM main." + table + after + " AND state <> 'issued';" +
                          "INSERT INTO main." + table + " (" + columns + ") SELECT " + columns +
                          " FROM register." + table + after + " AND number NOT IN (SELECT " +
                          "number FROM main." + table + after + ") ORDER BY number;");
}

} // namespace

// Adds to an existing copy only what it lacks, where backupTo writes all of it. Any return before
// the commit rolls the copy back to what it held; true means that the additions are committed.
bool InvoiceRegister::extendBackup(const std::filesystem::path& destination) {
    sqlite3* copy = nullptr;
    // Declared first and so destroyed last: the statement and the transaction below end before the
    // connection closes. It holds a reference because the pointer is filled in only by the open.
    const struct Closed {
        sqlite3*& db;
        ~Closed() { closeQuietly(db); }
    } closed{copy};
    // SQLITE_OPEN_URI lets ATTACH understand the "file:" form. The destination is made absolute,
    // so it starts with a slash and is not itself read as a URI.
    if (sqlite3_open_v2(std::filesystem::absolute(destination).c_str(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return false;
    sqlite3_extended_result_codes(copy, 1);
    sqlite3_busy_timeout(copy, static_cast<int>(kLockWait.count()));
    // Attached for reading only, so that the copy's write lock is the only one taken.
    Statement attach(copy, "ATTACH DATABASE ?1 AS register");
    attach.bind(1, readOnlyUri(path_));
    if (!attach.prepared() || attach.step() != SQLITE_DONE)
        return false;
    Transaction transaction(copy);
    // The comparison is made under the copy's write lock. From there on the register is read
    // within the same transaction, so both tables and the shop rows come from one state of it.
    if (transaction.begin() != SQLITE_OK || !isEarlierCopy(copy))
        return false;
    for (const char* table : {"invoices", "credit_notes"})
        if (extendTable(copy, table) != SQLITE_OK)
            return false;
    // The shop rows have no numbers that would show which are new, so they are replaced as a
    // whole. The identity needs no copying, as the ids were found equal.
    if (exec(copy, "DELETE FROM main.shop; INSERT INTO main.shop (key, value) SELECT key, value "
                   "FROM register.shop;") != SQLITE_OK)
        return false;
    return transaction.commit() == SQLITE_OK;
}

// SQLite answers the single row "ok" for a sound file, so an empty list means that no problem was
// found. The whole file is read, which takes longer as it grows.
Result<std::vector<std::string>> InvoiceRegister::check() {
    Statement query(db_, "PRAGMA integrity_check");
    if (!query.prepared())
        return Failed{trouble(db_, path_, query.code())};
    std::vector<std::string> problems;
    while (query.step() == SQLITE_ROW)
        if (const std::string line = query.text(0); line != "ok")
            problems.push_back(line);
    if (query.code() != SQLITE_DONE)
        return Failed{trouble(db_, path_, query.code())};
    return problems;
}

// Fills an empty register with the contents of another in one transaction, so that a failure at
// any document leaves it as it was.
Done InvoiceRegister::adopt(const RegisterContents& contents) {
    Transaction transaction(db_);
    int code = transaction.begin();
    if (code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    // Counted under the write lock, so no document can arrive between this check and the copying.
    const auto held = single(db_, "SELECT (SELECT count(*) FROM invoices) + "
                                  "(SELECT count(*) FROM credit_notes)");
    if (!held.ok())
        return Failed{trouble(db_, path_, held.reason())};
    if (*held != 0)
        return Failed{said("The invoice register %1 holds documents already; nothing was copied "
                           "into it.",
                           {shown(path_)})};
    if (Done put = putKeyValues(*this, "identity", identityValues(contents.identity)); !put.ok())
        return put;
    for (const auto* documents : {&contents.invoices, &contents.creditNotes})
        for (const RegisteredInvoice& document : *documents)
            if (Done put = insertDocument(*this, tableOf(document.series), document); !put.ok())
                return put;
    if (Done put = putKeyValues(*this, "shop", contents.shop); !put.ok())
        return put;
    if ((code = transaction.commit()) != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    return {};
}

} // namespace zarv
