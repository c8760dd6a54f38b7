#include "persist/InvoiceRegister.h"

#include "model/Computer.h"
#include "persist/ConfigFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>
#include <utility>

namespace zarv {
namespace {

// Marks the file as ours, so that another program's database is never taken for a register.
constexpr int kApplicationId = 0x5A415256; // "ZARV"
constexpr int kSchemaVersion = 1;

constexpr const char* kColumns =
    "number, date, customer, address, terms, total_cents, file, configuration, issued, issued_as";

constexpr const char* kSchema = "CREATE TABLE invoices ("
                                " number INTEGER PRIMARY KEY CHECK (number > 0),"
                                " date TEXT NOT NULL,"
                                " customer TEXT NOT NULL,"
                                " address TEXT NOT NULL,"
                                " terms TEXT NOT NULL,"
                                " total_cents INTEGER NOT NULL,"
                                " file TEXT NOT NULL,"
                                " configuration BLOB NOT NULL,"
                                " issued TEXT NOT NULL,"
                                " issued_as TEXT NOT NULL DEFAULT '');"
                                "CREATE TABLE IF NOT EXISTS shop("
                                " key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                                "PRAGMA application_id = 1514230358;"
                                "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1514230358);

class Statement final {
public:
    Statement(sqlite3* db, const char* sql) {
        code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool prepared() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    sqlite3_stmt* get() const { return stmt_; }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int step() {
        code_ = sqlite3_step(stmt_);
        return code_;
    }
    void bind(int at, std::int64_t value) { sqlite3_bind_int64(stmt_, at, value); }
    void bind(int at, const std::string& text) {
        sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int at, const std::vector<std::uint8_t>& bytes) {
        // A zero-length blob must still be a blob, not NULL.
        static const std::uint8_t none = 0;
        sqlite3_bind_blob(stmt_, at, bytes.empty() ? &none : bytes.data(),
                          static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    std::int64_t integer(int at) const { return sqlite3_column_int64(stmt_, at); }
    std::string text(int at) const {
        const auto* p = sqlite3_column_text(stmt_, at);
        return p == nullptr
                   ? std::string()
                   : std::string(reinterpret_cast<const char*>(p),
                                 static_cast<std::size_t>(sqlite3_column_bytes(stmt_, at)));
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

std::string shown(const std::filesystem::path& path) {
    return path.string();
}

bool busy(int code) {
    return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
}

std::string trouble(sqlite3* db, const std::filesystem::path& path, int code) {
    if (busy(code))
        return "The invoice register " + shown(path) +
               " is in use by another program. Try again in a moment.";
    const int primary = code & 0xFF;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return "The invoice register " + shown(path) +
               " is damaged or is not an invoice register (" + sqlite3_errstr(code) + ").";
    const char* detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return "The invoice register " + shown(path) + " cannot be used (" + detail + ").";
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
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
        const int code = exec(db_, "BEGIN IMMEDIATE");
        open_ = code == SQLITE_OK;
        return code;
    }
    int commit() {
        const int code = exec(db_, "COMMIT");
        if (code == SQLITE_OK)
            open_ = false;
        return code;
    }

private:
    sqlite3* db_;
    bool open_ = false;
};

/// An error code, or the single integer the query answers.
Result<std::int64_t, int> single(sqlite3* db, const char* sql) {
    Statement query(db, sql);
    if (!query.prepared())
        return Failed{query.code()};
    if (query.step() != SQLITE_ROW)
        return Failed{query.code() == SQLITE_DONE ? SQLITE_CORRUPT : query.code()};
    return query.integer(0);
}

// A register made before the documents' texts and the shop's details were kept gets them, empty.
Done addShopTables(sqlite3* db, const std::filesystem::path& path) {
    {
        Statement kept(db, "SELECT issued_as FROM invoices LIMIT 0");
        Statement shop(db, "SELECT key, value FROM shop LIMIT 0");
        if (kept.prepared() && shop.prepared())
            return {};
    }
    Transaction transaction(db);
    int code = transaction.begin();
    if (code != SQLITE_OK)
        return Failed{trouble(db, path, code)};
    if (Statement kept(db, "SELECT issued_as FROM invoices LIMIT 0"); !kept.prepared())
        if ((code = exec(db, "ALTER TABLE invoices ADD COLUMN issued_as TEXT NOT NULL "
                             "DEFAULT ''")) != SQLITE_OK)
            return Failed{trouble(db, path, code)};
    if ((code = exec(db, "CREATE TABLE IF NOT EXISTS shop(key TEXT PRIMARY KEY, value TEXT NOT "
                         "NULL)")) != SQLITE_OK)
        return Failed{trouble(db, path, code)};
    if ((code = transaction.commit()) != SQLITE_OK)
        return Failed{trouble(db, path, code)};
    return {};
}

// A register is accepted only when it says it is one, has the table with every column, and the
// whole file reads cleanly: a number taken from a damaged file could repeat an earlier one.
Done checkRegister(sqlite3* db, const std::filesystem::path& path, bool create) {
    const auto id = single(db, "PRAGMA application_id");
    if (!id.ok())
        return Failed{trouble(db, path, id.reason())};
    if (*id == 0) {
        const auto tables = single(db, "SELECT count(*) FROM sqlite_master");
        if (!tables.ok())
            return Failed{trouble(db, path, tables.reason())};
        if (*tables != 0 || !create)
            return Failed{"The file " + shown(path) + " is not an invoice register."};
        Transaction transaction(db);
        int code = transaction.begin();
        // Another program may have set it up while this one waited for the lock.
        const auto again = code == SQLITE_OK ? single(db, "PRAGMA application_id")
                                             : Result<std::int64_t, int>(Failed{code});
        if (!again.ok())
            return Failed{trouble(db, path, again.reason())};
        if (*again == 0) {
            if ((code = exec(db, kSchema)) != SQLITE_OK)
                return Failed{trouble(db, path, code)};
        }
        if ((code = transaction.commit()) != SQLITE_OK)
            return Failed{trouble(db, path, code)};
    } else if (*id != kApplicationId) {
        return Failed{"The file " + shown(path) + " is not an invoice register."};
    }
    const auto version = single(db, "PRAGMA user_version");
    if (!version.ok())
        return Failed{trouble(db, path, version.reason())};
    if (*version > kSchemaVersion)
        return Failed{"The invoice register " + shown(path) +
                      " was made by a newer version of this program."};
    if (Done added = addShopTables(db, path); !added.ok())
        return added;
    const std::string probe = std::string("SELECT ") + kColumns + " FROM invoices LIMIT 0";
    Statement columns(db, probe.c_str());
    if (!columns.prepared())
        return Failed{busy(columns.code()) ? trouble(db, path, columns.code())
                                           : "The invoice register " + shown(path) +
                                                 " is damaged (" + sqlite3_errmsg(db) + ")."};
    Statement check(db, "PRAGMA quick_check");
    if (!check.prepared())
        return Failed{trouble(db, path, check.code())};
    if (check.step() != SQLITE_ROW)
        return Failed{trouble(db, path, check.code())};
    if (check.text(0) != "ok")
        return Failed{"The invoice register " + shown(path) + " is damaged (" + check.text(0) +
                      ")."};
    return {};
}

RegisteredInvoice rowOf(const Statement& row, bool withConfiguration) {
    RegisteredInvoice invoice;
    invoice.number = row.integer(0);
    invoice.date = row.text(1);
    invoice.customer = row.text(2);
    invoice.address = row.text(3);
    invoice.terms = row.text(4);
    invoice.totalCents = row.integer(5);
    invoice.file = row.text(6);
    if (withConfiguration)
        invoice.configuration = row.blob(7);
    invoice.issued = row.text(8);
    invoice.issuedAs = row.text(9);
    return invoice;
}

} // namespace

Result<RegisteredInvoice> registerEntry(const Computer& record, const InvoiceDetails& details) {
    auto bytes = encodeConfiguration(record);
    if (!bytes.ok())
        return Failed{bytes.reason()};
    RegisteredInvoice entry;
    entry.date = details.date;
    entry.customer = details.customer;
    entry.address = details.address;
    entry.terms = details.terms;
    entry.totalCents = invoiceOf(record, details).totalCents;
    entry.configuration = std::move(*bytes);
    return entry;
}

Result<InvoiceRegister> InvoiceRegister::open(const std::filesystem::path& path, bool create,
                                              std::chrono::milliseconds wait) {
    if (create && path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
            return Failed{"The folder of the invoice register " + shown(path) +
                          " cannot be made (" + error.message() + ")."};
    }
    sqlite3* db = nullptr;
    const int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
    const int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    InvoiceRegister reg(db, path);
    if (code != SQLITE_OK) {
        if (!create && !std::filesystem::exists(path))
            return Failed{"There is no invoice register " + shown(path) + "."};
        return Failed{trouble(db, path, code)};
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(wait.count()));
    if (Done checked = checkRegister(db, path, create); !checked.ok())
        return Failed{checked.reason()};
    return reg;
}

InvoiceRegister::InvoiceRegister(InvoiceRegister&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

InvoiceRegister& InvoiceRegister::operator=(InvoiceRegister&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

InvoiceRegister::~InvoiceRegister() {
    sqlite3_close_v2(db_);
}

Result<std::int64_t> InvoiceRegister::nextNumber() {
    const auto next = single(db_, "SELECT coalesce(max(number), 0) + 1 FROM invoices");
    if (!next.ok())
        return Failed{trouble(db_, path_, next.reason())};
    return *next;
}

Result<std::int64_t> InvoiceRegister::issue(RegisteredInvoice invoice,
                                            const std::function<std::string(std::int64_t)>& fileFor,
                                            const std::function<Done(std::int64_t)>& write,
                                            const std::function<void(std::int64_t)>& withdraw) {
    Transaction transaction(db_);
    if (const int code = transaction.begin(); code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    const auto next = single(db_, "SELECT coalesce(max(number), 0) + 1 FROM invoices");
    if (!next.ok())
        return Failed{trouble(db_, path_, next.reason())};
    invoice.number = *next;
    invoice.file = fileFor(invoice.number);

    const std::string sql = std::string("INSERT INTO invoices (") + kColumns +
                            ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                            "strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), ?)";
    Statement insert(db_, sql.c_str());
    if (!insert.prepared())
        return Failed{trouble(db_, path_, insert.code())};
    insert.bind(1, invoice.number);
    insert.bind(2, invoice.date);
    insert.bind(3, invoice.customer);
    insert.bind(4, invoice.address);
    insert.bind(5, invoice.terms);
    insert.bind(6, invoice.totalCents);
    insert.bind(7, invoice.file);
    insert.bind(8, invoice.configuration);
    insert.bind(9, invoice.issuedAs);
    if (insert.step() != SQLITE_DONE)
        return Failed{trouble(db_, path_, insert.code())};

    if (Done written = write(invoice.number); !written.ok())
        return Failed{written.reason()};
    if (const int code = transaction.commit(); code != SQLITE_OK) {
        const std::string why = trouble(db_, path_, code);
        if (withdraw)
            withdraw(invoice.number);
        return Failed{"The register could not keep invoice " + invoiceNumberText(invoice.number) +
                      ", so its file " + invoice.file + " was taken back. " + why};
    }
    return invoice.number;
}

Result<std::vector<RegisteredInvoice>> InvoiceRegister::list() {
    const std::string sql = std::string("SELECT ") + kColumns + " FROM invoices ORDER BY number";
    Statement query(db_, sql.c_str());
    if (!query.prepared())
        return Failed{trouble(db_, path_, query.code())};
    std::vector<RegisteredInvoice> invoices;
    while (query.step() == SQLITE_ROW)
        invoices.push_back(rowOf(query, false));
    if (query.code() != SQLITE_DONE)
        return Failed{trouble(db_, path_, query.code())};
    return invoices;
}

Result<std::optional<RegisteredInvoice>> InvoiceRegister::find(std::int64_t number) {
    const std::string sql = std::string("SELECT ") + kColumns + " FROM invoices WHERE number = ?";
    Statement query(db_, sql.c_str());
    if (!query.prepared())
        return Failed{trouble(db_, path_, query.code())};
    query.bind(1, number);
    if (query.step() == SQLITE_ROW)
        return std::optional<RegisteredInvoice>(rowOf(query, true));
    if (query.code() != SQLITE_DONE)
        return Failed{trouble(db_, path_, query.code())};
    return std::optional<RegisteredInvoice>();
}

Result<std::map<std::string, std::string>> InvoiceRegister::shopValues() {
    Statement query(db_, "SELECT key, value FROM shop");
    if (!query.prepared())
        return Failed{trouble(db_, path_, query.code())};
    std::map<std::string, std::string> values;
    while (query.step() == SQLITE_ROW)
        values[query.text(0)] = query.text(1);
    if (query.code() != SQLITE_DONE)
        return Failed{trouble(db_, path_, query.code())};
    return values;
}

Done InvoiceRegister::setShopValues(const std::map<std::string, std::string>& values) {
    Transaction transaction(db_);
    if (const int code = transaction.begin(); code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    if (const int code = exec(db_, "DELETE FROM shop"); code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    Statement insert(db_, "INSERT INTO shop (key, value) VALUES (?, ?)");
    if (!insert.prepared())
        return Failed{trouble(db_, path_, insert.code())};
    for (const auto& [key, value] : values) {
        sqlite3_reset(insert.get());
        insert.bind(1, key);
        insert.bind(2, value);
        if (insert.step() != SQLITE_DONE)
            return Failed{trouble(db_, path_, insert.code())};
    }
    if (const int code = transaction.commit(); code != SQLITE_OK)
        return Failed{trouble(db_, path_, code)};
    return {};
}

} // namespace zarv
