/*
 * Wraps the SQLite calls that the stores beside the invoices need, so that handles are released by
 * destructors and error codes become sentences. A `Db` is opened first and must outlive the
 * statements and transactions made on it. A `Statement` is bound, stepped and read, and reset
 * before it is used again; it keeps its last code, which `succeeded` judges and `Db::trouble` puts
 * into words. A `Transaction` undoes its work unless `commit` succeeded.
 */
#include "persist/CatalogueDb.h"

#include "persist/InvoiceRegister.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <utility>

namespace zarv::registerdb {

Result<Db> Db::open(const std::filesystem::path& path, bool create, const char* schema) {
    // The invoice register decides what a register is; one is made on purpose only, so the
    // catalogue and the customers live in a register that is there.
    (void)create;
    {
        // The block ends the life of this register object before the file is opened again below.
        auto checked = InvoiceRegister::open(path);
        if (!checked.ok())
            return Failed{checked.reason()};
    }
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite can hand back a handle even when opening fails. Owned by `db` before the test, it is
    // closed on each way out, and `trouble` can read its message.
    Db db(handle, path);
    if (opened != SQLITE_OK)
        return Failed{db.trouble(opened)};
    // Set before the schema runs, so that making a table also waits for another program's lock.
    sqlite3_busy_timeout(handle, static_cast<int>(InvoiceRegister::kLockWait.count()));
    // Only a register that lacks a table is written to here.
    const int made = sqlite3_exec(handle, schema, nullptr, nullptr, nullptr);
    if (made != SQLITE_OK)
        return Failed{db.trouble(made)};
    return db;
}

// The source is left with a null handle, which `sqlite3_close` ignores, so the connection is
// closed once.
Db::Db(Db&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

Db& Db::operator=(Db&& other) noexcept {
    if (this != &other) {
        sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

Db::~Db() {
    sqlite3_close(db_);
}

std::string Db::trouble(int code) const {
    // Extended codes keep the primary one in the low byte: 517, a form of SQLITE_BUSY, gives 5.
    const int primary = code & 0xFF;
    const std::string name = path_.string();
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return "The register " + name + " is in use by another program. Try again in a moment.";
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return "The register " + name + " is damaged (" + sqlite3_errstr(code) + ").";
    // The connection's message is that of its latest failed call, so ask for it before making
    // another call.
    const char* detail = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return "The register " + name + " cannot be used (" + detail + ").";
}

Statement::Statement(const Db& db, const char* sql) {
    code_ = sqlite3_prepare_v2(db.get(), sql, -1, &stmt_, nullptr);
    prepared_ = code_ == SQLITE_OK;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

int Statement::step() {
    code_ = sqlite3_step(stmt_);
    return code_;
}

void Statement::reset() {
    // A statement that has been stepped refuses new bindings until it is reset, and a reset alone
    // keeps the old values.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::bind(int at, std::int64_t value) {
    sqlite3_bind_int64(stmt_, at, value);
}

void Statement::bind(int at, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed. Parameters count
    // from 1, the columns read below from 0.
    sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::bind(int at, std::optional<std::int64_t> value) {
    if (value)
        bind(at, *value);
    else
        sqlite3_bind_null(stmt_, at);
}

std::int64_t Statement::integer(int at) const {
    return sqlite3_column_int64(stmt_, at);
}

std::optional<std::int64_t> Statement::maybeInteger(int at) const {
    if (sqlite3_column_type(stmt_, at) == SQLITE_NULL)
        return std::nullopt;
    return integer(at);
}

std::string Statement::text(int at) const {
    const auto* p = sqlite3_column_text(stmt_, at);
    // The length comes from SQLite, so text with a zero byte inside is not cut short; NULL reads
    // as empty.
    return p == nullptr ? std::string()
                        : std::string(reinterpret_cast<const char*>(p),
                                      static_cast<std::size_t>(sqlite3_column_bytes(stmt_, at)));
}

Transaction::~Transaction() {
    if (open_)
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int Transaction::begin() {
    const int code = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    open_ = code == SQLITE_OK;
    return code;
}

int Transaction::commit() {
    const int code = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    // When the commit fails, `open_` stays set and the destructor rolls back.
    if (code == SQLITE_OK)
        open_ = false;
    return code;
}

bool succeeded(int code) {
    return code == SQLITE_DONE || code == SQLITE_OK;
}

std::string nowUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[32] = "";
    if (::gmtime_r(&now, &utc) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace zarv::registerdb
