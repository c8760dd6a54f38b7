#pragma once

#include "model/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace zarv::registerdb {

/// A connection to the register's SQLite file for the tables kept beside the invoices.
class Db final {
public:
    /// Opens the register at `path`, made first when `create` and it is not there, and makes
    /// the tables `schema` creates (each `IF NOT EXISTS`). A file that is no register is refused.
    [[nodiscard]] static Result<Db> open(const std::filesystem::path& path, bool create,
                                         const char* schema);

    Db(Db&& other) noexcept;
    Db& operator=(Db&& other) noexcept;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db();

    sqlite3* get() const { return db_; }
    const std::filesystem::path& path() const { return path_; }
    /// The reason of an SQLite failure `code`, in words that name the register.
    [[nodiscard]] std::string trouble(int code) const;

private:
    Db(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
};

/// A prepared statement, finalized when it goes.
class Statement final {
public:
    Statement(const Db& db, const char* sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool prepared() const { return prepared_; }
    int code() const { return code_; }
    /// SQLITE_ROW, SQLITE_DONE or an error code; a finished statement is reset first.
    int step();
    void reset();
    void bind(int at, std::int64_t value);
    void bind(int at, const std::string& text);
    void bind(int at, std::optional<std::int64_t> value);
    std::int64_t integer(int at) const;
    std::optional<std::int64_t> maybeInteger(int at) const;
    std::string text(int at) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = 0;
    bool prepared_ = false;
};

/// A write transaction, rolled back unless committed.
class Transaction final {
public:
    explicit Transaction(const Db& db) : db_(db) {}
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    /// Begins, taking the write lock at once; SQLITE_OK or the error code.
    int begin();
    int commit();

private:
    const Db& db_;
    bool open_ = false;
};

/// SQLITE_DONE, or SQLITE_OK for a statement that was never stepped: success.
[[nodiscard]] bool succeeded(int code);

/// Now, UTC, as "YYYY-MM-DDTHH:MM:SSZ".
[[nodiscard]] std::string nowUtc();

} // namespace zarv::registerdb
