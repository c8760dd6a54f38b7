// Opening the invoice register and issuing an invoice, each beside the bare sqlite3 calls that
// do the same on the same file. scripts/bench prints the figures.

#include "Graphs.h"
#include "model/Invoice.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/Sha256.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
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

/// A cheap document that shows its number, so that the register's own work shows, not a PDF's.
std::string cheapDocument(std::int64_t number) {
    return "%PDF-1.4\n% Invoice No. " + zarv::invoiceNumberText(number) + " for ANDERSON\n%%EOF\n";
}

// Every column of a register's invoices, as the register writes an issued one.
constexpr const char* kInsertIssued =
    "INSERT INTO invoices (number, date, customer, address, terms, total_cents, file, "
    "configuration, issued, sha256, issued_as, credits, reason, state, document) VALUES (?1, "
    "'2027-01-02', 'ANDERSON', '1 Main Street', 'Net 30', 123456, ?2, ?3, "
    "'2027-01-02T09:00:00Z', ?4, '', 0, '', 'issued', NULL)";

// A register made by the service, holding `invoices` invoices of a small configuration each:
// all but the last written in one transaction with the register's own columns, the last one
// issued by the service, which must take the register and give the next number. It goes when
// the bench case ends.
class Register {
public:
    Register(std::int64_t invoices, const char* what)
        : folder_(fs::temp_directory_path() /
                  ("zarv-bench-" + std::to_string(::getpid()) + "-" + what)) {
        fs::remove_all(folder_);
        fs::create_directories(docs());
        if (const zarv::Done made = zarv::InvoiceService::create(path(), 1, memory()); !made.ok())
            throw std::runtime_error(made.reason().text);
        const auto bytes = zarv::bench::encoded(10);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(db, kInsertIssued, -1, &insert, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        for (std::int64_t n = 1; n < invoices; ++n) {
            const std::string file = fileFor(n).string();
            const std::string sha = zarv::sha256Hex(cheapDocument(n));
            sqlite3_bind_int64(insert, 1, n);
            sqlite3_bind_text(insert, 2, file.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, sha.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        sqlite3_close(db);

        auto service = zarv::InvoiceService::open(path(), options(false));
        if (!service.ok())
            throw std::runtime_error(service.reason().reason.text);
        const auto issued = service->issue(request());
        if (!issued.ok() || issued->number != invoices)
            throw std::runtime_error(issued.ok() ? "the service gave another number"
                                                 : issued.reason().reason.text);
    }
    Register(const Register&) = delete;
    Register& operator=(const Register&) = delete;
    ~Register() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path path() const { return folder_ / "data" / "invoices.sqlite"; }
    fs::path memory() const { return folder_ / "config" / "registers"; }
    fs::path docs() const { return folder_ / "docs"; }
    fs::path fileFor(std::int64_t number) const {
        return docs() / ("INV" + zarv::invoiceNumberText(number) + ".pdf");
    }
    zarv::InvoiceService::Options options(bool backups) const {
        zarv::InvoiceService::Options o;
        o.memory = memory();
        o.backups = backups;
        return o;
    }
    /// An invoice of the same small configuration, its document cheap.
    zarv::DocumentRequest request() const {
        zarv::DocumentRequest r;
        r.entry.date = "2027-01-02";
        r.entry.customer = "ANDERSON";
        r.entry.address = "1 Main Street";
        r.entry.terms = "Net 30";
        r.entry.totalCents = 123456;
        r.entry.configuration = zarv::bench::encoded(10);
        r.fileFor = [this](std::int64_t n) { return fileFor(n); };
        r.render = [](std::int64_t n) -> zarv::Result<std::string> { return cheapDocument(n); };
        return r;
    }

private:
    fs::path folder_;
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

// The open a program issuing from the register does: the register, the list of registers this
// machine issued from, the register's identity and last numbers, and what a killed program left.
void BM_ServiceOpen(benchmark::State& state) {
    const Register reg(state.range(0), "service-open");
    const auto options = reg.options(false);
    for (auto _ : state) {
        auto opened = zarv::InvoiceService::open(reg.path(), options);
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

// Issues through the service, with a backup after each issue when the second argument is 1.
void BM_InvoiceIssue(benchmark::State& state) {
    const Register reg(state.range(0), "issue");
    auto opened = zarv::InvoiceService::open(reg.path(), reg.options(state.range(1) != 0));
    if (!opened) {
        state.SkipWithError("open failed");
        return;
    }
    zarv::InvoiceService& service = *opened;
    const auto request = reg.request();
    for (auto _ : state) {
        auto issued = service.issue(request);
        if (!issued || !issued->warning.empty()) {
            state.SkipWithError("issue failed");
            break;
        }
        benchmark::DoNotOptimize(issued->number);
    }
}

/// The document's bytes in a file with no name yet beside `file`, flushed, then given its name.
bool placeDocument(const fs::path& file, const std::string& bytes) {
    const int fd = ::open(file.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const bool ok =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) &&
        ::fsync(fd) == 0 &&
        ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) == 0;
    ::close(fd);
    return ok;
}

/// A whole copy of `db` as `destination`, flushed, as the service's backup makes it.
bool copyRegister(sqlite3* db, const fs::path& destination) {
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(destination.c_str(), &copy,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    sqlite3_backup* backup = ok ? sqlite3_backup_init(copy, "main", db, "main") : nullptr;
    ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    ok = sqlite3_close(copy) == SQLITE_OK && ok;
    const int fd = ::open(destination.c_str(), O_RDONLY | O_CLOEXEC);
    ok = fd >= 0 && ::fsync(fd) == 0 && ok;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The same issue with statements prepared once and nothing checked beyond the calls' results:
// take the lock and the next number, record the row with its document, commit; put the file in
// place; mark the row issued. A copy of the register after each, when the second argument is 1.
void BM_SqliteIssue(benchmark::State& state) {
    const Register reg(state.range(0), "bare-issue");
    const bool backups = state.range(1) != 0;
    const auto bytes = zarv::bench::encoded(10);
    sqlite3* db = nullptr;
    sqlite3_open_v2(reg.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* next = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* complete = nullptr;
    sqlite3_prepare_v2(db, "SELECT coalesce(max(number), 0) + 1 FROM invoices", -1, &next, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO invoices (number, date, customer, address, terms, "
                       "total_cents, file, configuration, issued, sha256, issued_as, credits, "
                       "reason, state, document) VALUES (?1, '2027-01-02', 'ANDERSON', "
                       "'1 Main Street', 'Net 30', 123456, ?2, ?3, "
                       "strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), ?4, '', 0, '', 'pending', ?5)",
                       -1, &insert, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE invoices SET state = 'issued', document = NULL WHERE number = ?1 "
                       "AND state <> 'issued'",
                       -1, &complete, nullptr);
    const fs::path copies = reg.path().parent_path() / "backups";
    fs::create_directories(copies);
    for (auto _ : state) {
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_step(next);
        const std::int64_t number = sqlite3_column_int64(next, 0);
        sqlite3_reset(next);
        const std::string document = cheapDocument(number);
        const std::string sha = zarv::sha256Hex(document);
        const std::string file = reg.fileFor(number).string();
        sqlite3_bind_int64(insert, 1, number);
        sqlite3_bind_text(insert, 2, file.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, sha.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 5, document.data(), static_cast<int>(document.size()),
                          SQLITE_TRANSIENT);
        bool ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        exec(db, "COMMIT");
        ok = ok && placeDocument(file, document);
        sqlite3_bind_int64(complete, 1, number);
        ok = ok && sqlite3_step(complete) == SQLITE_DONE;
        sqlite3_reset(complete);
        if (backups) {
            // One copy kept, replaced each time: the service keeps its last 30.
            const fs::path copy = copies / ".copy.tmp";
            ok = ok && copyRegister(db, copy) &&
                 ::rename(copy.c_str(), (copies / "copy.sqlite").c_str()) == 0;
        }
        if (!ok) {
            state.SkipWithError("issue failed");
            break;
        }
    }
    sqlite3_finalize(next);
    sqlite3_finalize(insert);
    sqlite3_finalize(complete);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_RegisterOpen)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServiceOpen)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteOpen)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InvoiceIssue)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteIssue)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMicrosecond);
