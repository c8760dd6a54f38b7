// Opening the invoice register and issuing an invoice, each beside the bare sqlite3 calls that
// do the same on the same file. scripts/bench prints the figures.

#include "Graphs.h"
#include "persist/InvoiceRegister.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(why);
    }
}

// A register the program made, holding `invoices` invoices of a small configuration each; it
// goes when the bench case ends.
class Register {
public:
    explicit Register(std::int64_t invoices, const char* what)
        : path_(fs::temp_directory_path() /
                ("zarv-bench-" + std::to_string(::getpid()) + "-" + what + ".sqlite")) {
        fs::remove(path_);
        if (!zarv::InvoiceRegister::open(path_).ok())
            throw std::runtime_error("the register cannot be made");
        const auto bytes = zarv::bench::encoded(10);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO invoices (number, date, customer, address, terms, "
                           "total_cents, file, configuration, issued) VALUES (?, '01/02/27', "
                           "'ANDERSON', '1 Main Street', 'Net 30', 123456, ?, ?, "
                           "'2027-01-02T09:00:00Z')",
                           -1, &insert, nullptr);
        for (std::int64_t n = 1; n <= invoices; ++n) {
            const std::string file = "INVOICE-" + std::to_string(n) + ".pdf";
            sqlite3_bind_int64(insert, 1, n);
            sqlite3_bind_text(insert, 2, file.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
    Register(const Register&) = delete;
    Register& operator=(const Register&) = delete;
    ~Register() {
        fs::remove(path_);
        fs::remove(path_.string() + "-journal");
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_RegisterOpen(benchmark::State& state) {
    const Register reg(state.range(0), "open");
    for (auto _ : state) {
        auto opened = zarv::InvoiceRegister::open(reg.path());
        if (!opened) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(opened->path());
    }
}

// Open, look at the file's mark, close: the least an open that reads the file does.
void BM_SqliteOpen(benchmark::State& state) {
    const Register reg(state.range(0), "bare-open");
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* id = nullptr;
        const bool ok =
            sqlite3_open_v2(reg.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &id, nullptr) == SQLITE_OK &&
            sqlite3_step(id) == SQLITE_ROW;
        benchmark::DoNotOptimize(ok ? sqlite3_column_int(id, 0) : 0);
        sqlite3_finalize(id);
        sqlite3_close(db);
        if (!ok) {
            state.SkipWithError("open failed");
            break;
        }
    }
}

void BM_InvoiceIssue(benchmark::State& state) {
    state.SkipWithError("to be measured through the invoice service");
}

// The same row written with statements prepared once: take the lock, the next number, insert,
// commit.
void BM_SqliteIssue(benchmark::State& state) {
    const Register reg(state.range(0), "bare-issue");
    const auto bytes = zarv::bench::encoded(10);
    sqlite3* db = nullptr;
    sqlite3_open_v2(reg.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* next = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "SELECT coalesce(max(number), 0) + 1 FROM invoices", -1, &next, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO invoices (number, date, customer, address, terms, "
                       "total_cents, file, configuration, issued) VALUES (?, ?, ?, ?, ?, ?, ?, "
                       "?, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_step(next);
        const std::int64_t number = sqlite3_column_int64(next, 0);
        sqlite3_reset(next);
        const std::string file = "INVOICE-" + std::to_string(number) + ".pdf";
        sqlite3_bind_int64(insert, 1, number);
        sqlite3_bind_text(insert, 2, "01/02/27", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, "ANDERSON", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, "1 Main Street", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, "Net 30", -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 6, 123456);
        sqlite3_bind_text(insert, 7, file.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 8, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        const bool inserted = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        exec(db, "COMMIT");
        if (!inserted) {
            state.SkipWithError("insert failed");
            break;
        }
    }
    sqlite3_finalize(next);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_RegisterOpen)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteOpen)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InvoiceIssue)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteIssue)->Arg(5000)->Unit(benchmark::kMicrosecond);
