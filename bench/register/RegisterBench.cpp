// Invoices issued per second by one and by eight clients at once, on SQLite and on PostgreSQL.
// The peers are bare loops over libsqlite3 and libpq with the register's transaction pattern:
// lock the series' counter row, raise it, insert the invoice, commit. The PostgreSQL server is
// a private one started by tests/support/pg-test-server, its data in a temporary folder.
#include "persist/InvoiceService.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifndef ZARV_PG_TEST_SERVER
#error "ZARV_PG_TEST_SERVER names tests/support/pg-test-server"
#endif

namespace {

// About the size of a typical configuration as the register stores it.
const std::vector<std::uint8_t>& configuration() {
    // The first caller builds the vector, and C++ lets just one thread do so even when eight
    // arrive together. It then lives until the program exits, which the SQLITE_STATIC binding
    // below relies on.
    static const std::vector<std::uint8_t> bytes(2048, 0x5A);
    return bytes;
}

// Filled in by startServer() and main() before the benchmarks run. The benchmark threads merely
// read it, so it needs no lock.
struct Places {
    std::string pgFolder;
    std::filesystem::path sqliteFile;
};

Places& places() {
    static Places p;
    return p;
}

// An absolute path as host makes libpq connect through the Unix socket in that folder. The folder
// goes in as it stands, without percent-encoding.
std::string pgAddress() {
    return "postgresql:///zarv?host=" + places().pgFolder + "&user=postgres";
}

// Both databases take this text. The counter starts at 0, so the first invoice is number 1, and
// its row must exist because the loops update it and never insert it.
constexpr const char* kBareSchema =
    "CREATE TABLE counters (series TEXT PRIMARY KEY, last BIGINT NOT NULL);"
    "CREATE TABLE invoices (number BIGINT PRIMARY KEY, customer TEXT NOT NULL,"
    " total_cents BIGINT NOT NULL, configuration BYTEA NOT NULL);"
    "INSERT INTO counters VALUES ('INV', 0);";

// SkipWithError marks the run as failed but does not leave the caller's loop, so a caller must
// still break or return.
void fail(benchmark::State& state, const std::string& why) {
    state.SkipWithError(why.c_str());
}

// --- SQLite -------------------------------------------------------------------------------------

bool sqliteStep(sqlite3_stmt* statement) {
    // The code is kept before the reset, which readies the statement for its next bindings and
    // run. The reset also drops the current row, so a SELECT whose value is wanted has to be
    // stepped directly.
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE || code == SQLITE_ROW;
}

// Each benchmark thread runs the whole function with its own connection and statements, so the
// clients meet only at the database file.
void BM_BareSqliteIssue(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open(places().sqliteFile.c_str(), &db) != SQLITE_OK) {
        fail(state, "cannot open the SQLite file");
        // A failed sqlite3_open usually still hands back a handle, which has to be closed.
        sqlite3_close(db);
        return;
    }
    // With eight clients BEGIN IMMEDIATE often finds the lock taken. SQLite then retries for up to
    // 60 seconds; without this it would report SQLITE_BUSY at once and end the run.
    sqlite3_busy_timeout(db, 60'000);
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* raise = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "SELECT last FROM counters WHERE series = 'INV'", -1, &select, nullptr);
    sqlite3_prepare_v2(db, "UPDATE counters SET last = ? WHERE series = 'INV'", -1, &raise,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO invoices VALUES (?, 'Smith', 12345, ?)", -1, &insert,
                       nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    for (auto _ : state) {
        // SQLite has no row locks: BEGIN IMMEDIATE takes the one write lock up front.
        bool ok = sqliteStep(begin);
        // -1 stands for "no row read". A real counter is 0 or more, so the check below tells the
        // two apart.
        std::int64_t last = -1;
        if (ok && sqlite3_step(select) == SQLITE_ROW)
            last = sqlite3_column_int64(select, 0);
        sqlite3_reset(select);
        ok = ok && last >= 0;
        sqlite3_bind_int64(raise, 1, last + 1);
        ok = ok && sqliteStep(raise);
        // The counter and the invoice get the same number: with last at 41, both become 42.
        sqlite3_bind_int64(insert, 1, last + 1);
        sqlite3_bind_blob(insert, 2, configuration().data(),
                          static_cast<int>(configuration().size()), SQLITE_STATIC);
        ok = ok && sqliteStep(insert);
        ok = ok && sqliteStep(commit);
        if (!ok) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            fail(state, sqlite3_errmsg(db));
            break;
        }
    }
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY, leaving the connection open,
    // while one is unfinalized.
    for (sqlite3_stmt* statement : {begin, select, raise, insert, commit})
        sqlite3_finalize(statement);
    sqlite3_close(db);
    // The count is this thread's own; the library adds up the threads, so the rate is that of all
    // clients together.
    state.SetItemsProcessed(state.iterations());
}
// Wall time is measured because clients spend much of a run waiting for the lock or the disk,
// which CPU time would leave out.
BENCHMARK(BM_BareSqliteIssue)->Threads(1)->Threads(8)->UseRealTime();

// --- PostgreSQL ---------------------------------------------------------------------------------

struct PgFinish {
    void operator()(PGconn* conn) const { PQfinish(conn); }
};

// Runs one statement, since PQexecParams accepts no more. Null types let the server infer them, so
// the text "42" serves for a BIGINT. Results come as text; `first` gets the first row's first
// column and stays untouched when there is no row.
bool pgRun(PGconn* conn, const char* sql, int count = 0, const char* const* values = nullptr,
           const int* lengths = nullptr, const int* formats = nullptr,
           std::string* first = nullptr) {
    PGresult* result = PQexecParams(conn, sql, count, nullptr, values, lengths, formats, 0);
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    // The value is copied out before PQclear, which frees the memory PQgetvalue points into.
    if (ok && first != nullptr && PQntuples(result) > 0)
        *first = PQgetvalue(result, 0, 0);
    PQclear(result);
    return ok;
}

void BM_BareLibpqIssue(benchmark::State& state) {
    // The deleter also covers the early return: a connection that failed still needs PQfinish.
    std::unique_ptr<PGconn, PgFinish> conn(PQconnectdb(pgAddress().c_str()));
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        fail(state, PQerrorMessage(conn.get()));
        return;
    }
    PGconn* db = conn.get();
    for (auto _ : state) {
        std::string last;
        bool ok = pgRun(db, "BEGIN");
        // The row stays locked until COMMIT. A second client waits here and, at PostgreSQL's
        // default isolation, then reads the raised value, so two clients cannot take the same
        // number.
        ok = ok && pgRun(db, "SELECT last FROM counters WHERE series = 'INV' FOR UPDATE", 0,
                         nullptr, nullptr, nullptr, &last);
        // std::stoll throws on empty text, so an empty answer counts as 0. Otherwise "41" becomes
        // "42".
        const std::string next = std::to_string(std::stoll(last.empty() ? "0" : last) + 1);
        const char* raiseValues[] = {next.c_str()};
        ok = ok && pgRun(db, "UPDATE counters SET last = $1 WHERE series = 'INV'", 1, raiseValues);
        const char* insertValues[] = {next.c_str(),
                                      reinterpret_cast<const char*>(configuration().data())};
        // The number goes as zero-terminated text, whose length is ignored. The configuration goes
        // as binary (format 1) and needs its length, 2048.
        const int lengths[] = {0, static_cast<int>(configuration().size())};
        const int formats[] = {0, 1};
        ok = ok && pgRun(db, "INSERT INTO invoices VALUES ($1, 'Smith', 12345, $2)", 2,
                         insertValues, lengths, formats);
        ok = ok && pgRun(db, "COMMIT");
        if (!ok) {
            // Taken before the ROLLBACK, because the next command on the connection replaces the
            // error text.
            fail(state, PQerrorMessage(db));
            pgRun(db, "ROLLBACK");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareLibpqIssue)->Threads(1)->Threads(8)->UseRealTime();

// --- The invoice service ------------------------------------------------------------------------

// A whole issue as the programs make one, with a small document put in place and no backup,
// from one service per client.
std::atomic<long>& documents() {
    // Shared by all threads and both service benchmarks and never reset, so 0.pdf, 1.pdf and so on
    // stay distinct. Invoice numbers would collide, as the two registers count separately but
    // write into one folder.
    static std::atomic<long> made{0};
    return made;
}

void issueFrom(benchmark::State& state, const std::filesystem::path& place) {
    const std::filesystem::path folder = std::filesystem::path(places().pgFolder + "-docs") / "out";
    // Several threads may get here together; a folder that already exists is not an error.
    std::filesystem::create_directories(folder);
    zarv::InvoiceService::Options options;
    options.memory = std::filesystem::path(places().pgFolder + "-docs") /
                     ("registers-" + std::to_string(state.thread_index()));
    options.backups = false;
    auto service = zarv::InvoiceService::open(place, options);
    if (!service.ok())
        return fail(state, service.reason().reason.text);
    for (auto _ : state) {
        zarv::DocumentRequest request;
        request.entry.date = "2026-12-22";
        request.entry.customer = "Smith";
        request.entry.totalCents = 12345;
        request.entry.configuration = configuration();
        const std::string stem = std::to_string(documents()++);
        request.fileFor = [&folder, stem](std::int64_t) { return folder / (stem + ".pdf"); };
        request.render = [](std::int64_t n) -> zarv::Result<std::string> {
            return "%PDF-1.4\n% Invoice No. " + std::to_string(n) + "\n%%EOF\n";
        };
        auto issued = service->issue(request);
        if (!issued.ok()) {
            fail(state, issued.reason().reason.text);
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

std::filesystem::path sqliteRegister() {
    return std::filesystem::path(places().pgFolder + "-docs") / "invoices.sqlite";
}

// A database apart from the bare loop's, whose own invoices table would otherwise be in the same
// place. makeSchemas() has to create it first.
std::filesystem::path pgRegister() {
    return "postgresql:///register?host=" + places().pgFolder + "&user=postgres";
}

void BM_SqliteServiceIssue(benchmark::State& state) {
    issueFrom(state, sqliteRegister());
}
BENCHMARK(BM_SqliteServiceIssue)->Threads(1)->Threads(8)->UseRealTime();

void BM_PgServiceIssue(benchmark::State& state) {
    issueFrom(state, pgRegister());
}
BENCHMARK(BM_PgServiceIssue)->Threads(1)->Threads(8)->UseRealTime();

// --- Setting up ---------------------------------------------------------------------------------

bool startServer() {
    std::FILE* out = ::popen(ZARV_PG_TEST_SERVER " start", "r");
    if (out == nullptr)
        return false;
    char buffer[512];
    std::string folder;
    while (std::fgets(buffer, sizeof buffer, out) != nullptr)
        folder += buffer;
    if (::pclose(out) != 0 || folder.empty())
        return false;
    // The folder is glued into paths and addresses, so the newline ending the script's output must
    // go.
    while (!folder.empty() && folder.back() == '\n')
        folder.pop_back();
    places().pgFolder = folder;
    return true;
}

void stopServer() {
    const std::string command = std::string(ZARV_PG_TEST_SERVER " remove ") + places().pgFolder;
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "bench: the server in %s was not removed\n",
                     places().pgFolder.c_str());
}

bool makeSchemas() {
    std::unique_ptr<PGconn, PgFinish> pg(PQconnectdb(pgAddress().c_str()));
    // PQexec, unlike pgRun(), takes several statements in one string. CREATE DATABASE needs a call
    // of its own because PostgreSQL refuses it inside a transaction, and such a string runs as
    // one.
    PGresult* made = PQexec(pg.get(), kBareSchema);
    PGresult* database = PQexec(pg.get(), "CREATE DATABASE register");
    const bool pgOk =
        PQresultStatus(made) == PGRES_COMMAND_OK && PQresultStatus(database) == PGRES_COMMAND_OK;
    PQclear(database);
    if (!pgOk)
        std::fprintf(stderr, "bench: %s", PQerrorMessage(pg.get()));
    PQclear(made);

    sqlite3* lite = nullptr;
    const bool liteOk = sqlite3_open(places().sqliteFile.c_str(), &lite) == SQLITE_OK &&
                        sqlite3_exec(lite, kBareSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!liteOk)
        std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(lite));
    sqlite3_close(lite);
    return pgOk && liteOk;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Checked before the server starts, so this return leaves nothing to clean up.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!startServer()) {
        std::fprintf(stderr, "bench: the PostgreSQL server could not be started\n");
        return 1;
    }
    // Placed beside the server's folder, not in it: /tmp/pg1 gives /tmp/pg1.sqlite.
    places().sqliteFile =
        std::filesystem::path(places().pgFolder).parent_path() /
        (std::filesystem::path(places().pgFolder).filename().string() + ".sqlite");
    const std::filesystem::path docs = places().pgFolder + "-docs";
    std::filesystem::create_directories(docs);
    // The order matters: makeSchemas() creates the database that the second create() opens. The
    // first failure skips the rest, yet control still reaches the cleanup below.
    const bool ready = makeSchemas() &&
                       zarv::InvoiceService::create(sqliteRegister(), 1, docs / "registers").ok() &&
                       zarv::InvoiceService::create(pgRegister(), 1, docs / "registers").ok();
    if (ready)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopServer();
    std::filesystem::remove(places().sqliteFile);
    std::filesystem::remove_all(docs);
    return ready ? 0 : 1;
}
