#pragma once

// The databases a register can be kept in, each made fresh for one test: an SQLite file in the
// test's folder, or a database of its own on a private PostgreSQL server the suite starts.

#include "persist/PgConnection.h"

#include "support/PgTestServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zarv::test {

namespace fs = std::filesystem;

/// Something another program holds on the register until it is destroyed.
class Held {
public:
    virtual ~Held() = default;
};

/// One kind of database for the register, and what the tests do to it from outside.
class Backend {
public:
    virtual ~Backend() = default;
    /// Where the register is: a file's path, or a database's address.
    virtual fs::path place() const = 0;
    /// Another program holds the register's write lock.
    virtual std::unique_ptr<Held> holdLock() = 0;
    /// A newer program has raised the register's version.
    virtual void raiseVersion() = 0;
    /// The place holds another program's data and no register.
    virtual void fillWithForeignData() = 0;
    /// Another program tries to change issued invoice 1, then to delete it; whether either
    /// took effect.
    virtual bool tamperedWith() = 0;
    /// Another program's trigger refuses a row of `table` whose `column` is `value`.
    virtual void refuseRows(const std::string& table, const std::string& column,
                            const std::string& value) = 0;
};

class SqliteBackend final : public Backend {
public:
    explicit SqliteBackend(fs::path path) : path_(std::move(path)) {}
    fs::path place() const override { return path_; }
    std::unique_ptr<Held> holdLock() override {
        auto held = std::make_unique<Connection>(path_);
        EXPECT_EQ(held->exec("BEGIN IMMEDIATE"), SQLITE_OK);
        return held;
    }
    void raiseVersion() override {
        EXPECT_EQ(Connection(path_).exec("PRAGMA user_version = 99"), SQLITE_OK);
    }
    void fillWithForeignData() override {
        fs::create_directories(path_.parent_path());
        EXPECT_EQ(Connection(path_).exec("CREATE TABLE addresses (name TEXT)"), SQLITE_OK);
    }
    bool tamperedWith() override {
        Connection other(path_);
        const bool changed =
            other.exec("UPDATE invoices SET total_cents = 1 WHERE number = 1") == SQLITE_OK;
        return other.exec("DELETE FROM invoices WHERE number = 1") == SQLITE_OK || changed;
    }
    void refuseRows(const std::string& table, const std::string& column,
                    const std::string& value) override {
        const std::string sql = "CREATE TRIGGER refuse BEFORE INSERT ON " + table + " WHEN NEW." +
                                column + " = '" + value +
                                "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
        EXPECT_EQ(Connection(path_).exec(sql.c_str()), SQLITE_OK);
    }

private:
    class Connection final : public Held {
    public:
        explicit Connection(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
        ~Connection() override {
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
        }
        int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    private:
        sqlite3* db_ = nullptr;
    };
    fs::path path_;
};

class PostgresBackend final : public Backend {
public:
    PostgresBackend(PgTestServer& server, const std::string& database)
        : address_(server.address("postgres", database)) {
        auto admin = PgConnection::open(server.address("postgres", "postgres"));
        EXPECT_TRUE(admin.ok()) << (admin.ok() ? "" : admin.reason().message);
        if (admin.ok()) {
            EXPECT_TRUE(admin->script("Making the database", "CREATE DATABASE " + database).ok());
        }
    }
    fs::path place() const override { return address_; }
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
    bool tamperedWith() override {
        PgConnection other = connect();
        const bool changed =
            other.script("Changing", "UPDATE invoices SET total_cents = 1 WHERE number = 1").ok();
        return other.script("Deleting", "DELETE FROM invoices WHERE number = 1").ok() || changed;
    }
    void refuseRows(const std::string& table, const std::string& column,
                    const std::string& value) override {
        EXPECT_TRUE(connect()
                        .script("Refusing",
                                "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$"
                                " BEGIN IF NEW." +
                                    column + " = '" + value +
                                    "' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$;"
                                    "CREATE TRIGGER refuse BEFORE INSERT ON " +
                                    table + " FOR EACH ROW EXECUTE FUNCTION refuse()")
                        .ok());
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

/// The name a parameterised test shows for its database.
inline std::string backendName(const ::testing::TestParamInfo<Kind>& info) {
    return info.param == Kind::Sqlite ? "SQLite" : "PostgreSQL";
}

/// A test run once on each database; `backend_` is where its register is to be (not yet made).
class RegisterPlaceTest : public TempFolderTest, public ::testing::WithParamInterface<Kind> {
protected:
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        TempFolderTest::SetUp();
        if (GetParam() == Kind::Sqlite) {
            backend_ = std::make_unique<SqliteBackend>(dir_ / "data" / "invoices.sqlite");
            return;
        }
        if (server_ == nullptr)
            server_ = PgTestServer::start();
        ASSERT_NE(server_, nullptr) << "the PostgreSQL test server could not be started";
        backend_ =
            std::make_unique<PostgresBackend>(*server_, "register_" + std::to_string(++databases_));
    }

    fs::path place() const { return backend_->place(); }

    std::unique_ptr<Backend> backend_;
    static inline std::unique_ptr<PgTestServer> server_;

private:
    static inline int databases_ = 0;
};

} // namespace zarv::test
