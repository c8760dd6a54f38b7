// Importing a catalogue file of 10,000 rows into a fresh register in one transaction, beside
// its peer: bare SQLite inserting the same rows in one transaction, with nothing checked.

#include "persist/Catalogue.h"
#include "persist/CatalogueCsv.h"
#include "persist/InvoiceRegister.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 10'000;

// The name holds a comma, so it is quoted to stay one field. Row 2 reads: fixed drive, "Drive
// model 2, 3.5 in", Maker 2, 42.25, 62.99, 3 TB, 8.5, kept in stock. The row number makes each
// name unique, which the import's check on the number of added rows relies on.
std::string catalogueFile(int rows) {
    std::string csv = "kind,name,manufacturer,cost,price,capacity,access_time,note\r\n";
    for (int i = 0; i < rows; ++i)
        csv += "fixed drive,\"Drive model " + std::to_string(i) + ", 3.5 in\",Maker " +
               std::to_string(i % 13) + "," + std::to_string(40 + i % 300) + ".25," +
               std::to_string(60 + i % 300) + ".99," + std::to_string(1 + i % 16) +
               " TB,8.5,kept in stock\r\n";
    return csv;
}

// Gives the same path throughout one process and deletes what an earlier iteration left there; it
// does not create the file. The journal must go too, because SQLite could take a leftover one for
// an interrupted transaction and roll it back into the new database. Removal errors are ignored,
// as the files need not exist.
fs::path freshRegister() {
    const fs::path path = fs::temp_directory_path() /
                          ("zarv-bench-catalogue-" + std::to_string(::getpid()) + ".sqlite");
    std::error_code ignored;
    fs::remove(path, ignored);
    fs::remove(path.string() + "-journal", ignored);
    return path;
}

// Creating and opening the register happens with the clock stopped, while parsing the text and
// importing the entries are both timed.
void BM_CatalogueImport(benchmark::State& state) {
    const std::string csv = catalogueFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path path = freshRegister();
        // The catalogue lives in a register made on purpose.
        if (const zarv::Done made = zarv::InvoiceRegister::create(path); !made.ok()) {
            state.SkipWithError(made.reason().text.c_str());
            return;
        }
        auto store = zarv::openCatalogue(path);
        if (!store.ok()) {
            state.SkipWithError(store.reason().text.c_str());
            return;
        }
        state.ResumeTiming();
        const auto entries = zarv::readCatalogueCsv(csv);
        // Both branches must have one type, so a parse failure is wrapped as a failed import
        // result and passes through the single check below.
        const auto summary =
            entries.ok()
                ? (*store)->import(*entries)
                : zarv::Result<zarv::ImportSummary>(zarv::Failed{entries.reason().describe()});
        // The count is read only when the import succeeded. Requiring each row to be added keeps a
        // run that skipped or merged rows from passing as a fast one.
        if (!summary.ok() || summary->added != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the import failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::error_code ignored;
    // Called for its clean-up: freshRegister deletes the last database itself.
    fs::remove(freshRegister(), ignored);
}

// Parsing alone, to show how much of the import's time goes to reading the text.
void BM_CatalogueReadCsv(benchmark::State& state) {
    const std::string csv = catalogueFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto entries = zarv::readCatalogueCsv(csv);
        benchmark::DoNotOptimize(entries);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareSqliteInsert(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path path = freshRegister();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The UNIQUE constraint makes SQLite keep an index beside the table, so each insert pays
        // for a lookup and an index entry as well as the row.
        sqlite3_exec(db,
                     "CREATE TABLE catalogue (id INTEGER PRIMARY KEY, kind TEXT, name TEXT, "
                     "manufacturer TEXT, cost_cents INTEGER, price_cents INTEGER, fields TEXT, "
                     "note TEXT, changed TEXT, UNIQUE (kind, name, manufacturer))",
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // Without an explicit transaction each INSERT would commit on its own, and the commits
        // would outweigh the inserts.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO catalogue VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?)", -1,
                           &insert, nullptr);
        for (int i = 0; i < rows; ++i) {
            const std::string name = "Drive model " + std::to_string(i) + ", 3.5 in";
            const std::string maker = "Maker " + std::to_string(i % 13);
            sqlite3_bind_text(insert, 1, "fixed drive", -1, SQLITE_STATIC);
            // name and maker end with this pass of the loop, so SQLite is told to copy them; the
            // literals outlive the statement and are bound without a copy.
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, maker.c_str(), -1, SQLITE_TRANSIENT);
            // % and * bind equally from left to right, so this is 4025 + (i % 300) * 100. Row 2
            // gives 4225 cents, the 42.25 of the CSV row.
            sqlite3_bind_int64(insert, 4, 4025 + i % 300 * 100);
            sqlite3_bind_int64(insert, 5, 6099 + i % 300 * 100);
            sqlite3_bind_text(insert, 6, "{\"access_time\":\"8.5\"}", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, "kept in stock", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 8, "2027-01-02T09:00:00Z", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        // The statement has to be finalized before the close, since sqlite3_close refuses a
        // connection that still has one.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::error_code ignored;
    fs::remove(freshRegister(), ignored);
}

} // namespace

BENCHMARK(BM_CatalogueImport)->Arg(kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqliteInsert)->Arg(kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueReadCsv)->Arg(kRows)->Unit(benchmark::kMillisecond);
