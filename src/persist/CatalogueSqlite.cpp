/*
 * Keeps catalogue entries as rows of one SQLite table, with the fields particular to a kind held
 * as JSON text in a single column. Entries are checked before a write transaction begins; inside
 * it a `Writer` looks up the row with the same kind, name and manufacturer, and the answer decides
 * between inserting, updating and leaving alone. Every row read back goes through `entryOf`, which
 * refuses content it cannot turn into an entry. A failure on the way returns early, and the
 * transaction's destructor then undoes what was written.
 */
#include "persist/Catalogue.h"

#include "persist/CatalogueDb.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <tuple>

namespace zarv {
namespace {

using registerdb::Db;
using registerdb::Statement;
using registerdb::Transaction;

// The UNIQUE rule is what makes kind, name and manufacturer identify one part, and it lets
// `Writer::find` expect one row at most. As an INTEGER PRIMARY KEY, `id` is SQLite's own rowid, so
// an insert may leave it out.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS catalogue ("
                                " id INTEGER PRIMARY KEY,"
                                " kind TEXT NOT NULL,"
                                " name TEXT NOT NULL,"
                                " manufacturer TEXT NOT NULL,"
                                " cost_cents INTEGER,"
                                " price_cents INTEGER NOT NULL,"
                                " fields TEXT NOT NULL,"
                                " note TEXT NOT NULL,"
                                " changed TEXT NOT NULL,"
                                " UNIQUE (kind, name, manufacturer));";

// `entryOf` reads these by position, from 0 for `id` to 8 for `changed`; a change of order here
// must be made there too.
constexpr const char* kColumns =
    "id, kind, name, manufacturer, cost_cents, price_cents, fields, note, changed";

std::string fieldsText(const CatalogueEntry& entry) {
    return nlohmann::json(entry.fields).dump();
}

// Expects a statement standing on a row that was selected with `kColumns`. The reasons given here
// are only fragments; the callers put them into a sentence that names the register.
Result<CatalogueEntry> entryOf(const Statement& row) {
    CatalogueEntry entry;
    entry.id = row.integer(0);
    const auto kind = kindNamed(row.text(1));
    if (!kind)
        return Failed{"entry " + std::to_string(entry.id) + " has the unknown kind " + row.text(1)};
    entry.kind = *kind;
    entry.name = row.text(2);
    entry.manufacturer = row.text(3);
    entry.cost = row.maybeInteger(4);
    entry.price = row.integer(5);
    // With exceptions turned off, malformed text parses to a discarded value, which is no object,
    // so the one test below catches both bad JSON and JSON of another shape.
    const auto fields = nlohmann::json::parse(row.text(6), nullptr, false);
    if (!fields.is_object())
        return Failed{"entry " + std::to_string(entry.id) + " has damaged fields"};
    for (const auto& [key, value] : fields.items()) {
        if (!value.is_string())
            return Failed{"entry " + std::to_string(entry.id) + " has damaged fields"};
        entry.fields[key] = value.get<std::string>();
    }
    entry.note = row.text(7);
    entry.changed = row.text(8);
    return entry;
}

// Compares the kinds as `PartKind` values, whereas an ORDER BY in SQL would compare their names as
// text. That is why `entries` sorts after reading.
bool inOrder(const CatalogueEntry& a, const CatalogueEntry& b) {
    return std::tie(a.kind, a.name, a.manufacturer) < std::tie(b.kind, b.name, b.manufacturer);
}

class SqliteCatalogue final : public CatalogueStore {
public:
    explicit SqliteCatalogue(Db db) : db_(std::move(db)) {}

    Result<std::vector<CatalogueEntry>> entries(std::optional<PartKind> kind) override {
        const std::string sql = std::string("SELECT ") + kColumns + " FROM catalogue" +
                                (kind ? " WHERE kind = ?1" : "");
        Statement query(db_, sql.c_str());
        if (!query.prepared())
            return Failed{db_.trouble(query.code())};
        if (kind)
            query.bind(1, std::string(kindName(*kind)));
        std::vector<CatalogueEntry> all;
        // One damaged row fails the whole listing instead of being left out.
        while (query.step() == SQLITE_ROW) {
            auto entry = entryOf(query);
            if (!entry.ok())
                return Failed{Failure("The catalogue in " + pathText(db_.path()) +
                                          " is damaged: " + entry.reason().text + ".",
                                      FailureKind::Damaged)};
            all.push_back(std::move(*entry));
        }
        // The loop ends on an error as well as on the last row, and only the code kept by the
        // statement tells them apart.
        if (!registerdb::succeeded(query.code()))
            return Failed{db_.trouble(query.code())};
        std::sort(all.begin(), all.end(), inOrder);
        return all;
    }

    Result<ImportSummary> import(std::span<const CatalogueEntry> entries) override {
        // All entries are checked before the write lock is taken, so a bad one costs no database
        // work.
        for (const CatalogueEntry& entry : entries)
            if (const auto checked = checkEntry(entry); !checked.ok())
                return Failed{"\"" + entry.name + "\", " + checked.reason().column + ": " +
                              checked.reason().reason};
        // Declared before `writer`, so on an early return the statements are finalized first and
        // the rollback runs after them.
        Transaction transaction(db_);
        if (const int code = transaction.begin(); code != SQLITE_OK)
            return Failed{db_.trouble(code)};
        Writer writer(db_);
        if (!writer.prepared())
            return Failed{db_.trouble(writer.code())};
        ImportSummary summary;
        // Taken once, so all the rows this import stamps carry the same time.
        const std::string now = registerdb::nowUtc();
        for (const CatalogueEntry& entry : entries) {
            // The lookup sees rows written earlier in this transaction. If the same part comes
            // twice in `entries`, the second meets the row of the first and is counted as left or
            // updated, not added.
            auto found = writer.find(entry);
            if (!found.ok())
                return Failed{found.reason()};
            // An entry that is left alone runs no write, so this starting value lets it pass the
            // test below.
            int code = SQLITE_DONE;
            if (!*found) {
                // A new entry keeps its own time of change if it has one; an update below takes
                // the time of the import, whatever the entry says.
                code = writer.insert(entry, entry.changed.empty() ? now : entry.changed);
                ++summary.added;
            } else if ((*found)->sameAs(entry)) {
                ++summary.left;
            } else {
                code = writer.update((*found)->id, entry, now);
                ++summary.updated;
            }
            if (!registerdb::succeeded(code))
                return Failed{db_.trouble(code)};
        }
        if (const int code = transaction.commit(); code != SQLITE_OK)
            return Failed{db_.trouble(code)};
        return summary;
    }

    Result<CatalogueEntry> keep(const CatalogueEntry& entry) override {
        if (const auto checked = checkEntry(entry); !checked.ok())
            return Failed{checked.reason().column + ": " + checked.reason().reason};
        Transaction transaction(db_);
        if (const int code = transaction.begin(); code != SQLITE_OK)
            return Failed{db_.trouble(code)};
        Writer writer(db_);
        if (!writer.prepared())
            return Failed{db_.trouble(writer.code())};
        // Looked up even when `entry.id` is given, to find a clash with another row. Keeping entry
        // 7 under the kind, name and manufacturer of entry 3 is refused here with a plain reason,
        // before the UNIQUE rule would fail the update.
        auto same = writer.find(entry);
        if (!same.ok())
            return Failed{same.reason()};
        CatalogueEntry kept = entry;
        kept.changed = registerdb::nowUtc();
        int code = SQLITE_DONE;
        if (entry.id != 0 && *same && (*same)->id != entry.id)
            return Failed{std::string("the catalogue has another entry of the same kind, name "
                                      "and manufacturer")};
        if (entry.id != 0) {
            code = writer.update(entry.id, kept, kept.changed);
            // An UPDATE that matches no row still succeeds in SQLite, so the count of changed rows
            // is what shows that the entry has gone. The count belongs to the latest write, hence
            // the test of `code` first.
            if (registerdb::succeeded(code) && sqlite3_changes(db_.get()) == 0)
                return Failed{std::string("the entry is no longer in the catalogue")};
        } else if (*same) {
            kept.id = (*same)->id;
            code = writer.update(kept.id, kept, kept.changed);
        } else {
            code = writer.insert(kept, kept.changed);
            // Read on the same connection right after the insert. If the insert failed, the number
            // means nothing, but the test below returns before it is used.
            kept.id = sqlite3_last_insert_rowid(db_.get());
        }
        if (!registerdb::succeeded(code))
            return Failed{db_.trouble(code)};
        if (const int committed = transaction.commit(); committed != SQLITE_OK)
            return Failed{db_.trouble(committed)};
        return kept;
    }

    // A single statement is a transaction of its own in SQLite, so none is opened here. A DELETE
    // that finds no row also ends in SQLITE_DONE, which makes an absent `id` a success.
    Done remove(std::int64_t id) override {
        Statement drop(db_, "DELETE FROM catalogue WHERE id = ?1");
        if (!drop.prepared())
            return Failed{db_.trouble(drop.code())};
        drop.bind(1, id);
        if (!registerdb::succeeded(drop.step()))
            return Failed{db_.trouble(drop.code())};
        return {};
    }

private:
    /// The statements of a write, prepared once for however many rows.
    class Writer {
    public:
        explicit Writer(const Db& db)
            : db_(db),
              find_(db, (std::string("SELECT ") + kColumns +
                         " FROM catalogue WHERE kind = ?1 AND name = ?2 AND manufacturer = ?3")
                            .c_str()),
              insert_(db, "INSERT INTO catalogue (kind, name, manufacturer, cost_cents, "
                          "price_cents, fields, note, changed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                          "?7, ?8)"),
              update_(db, "UPDATE catalogue SET kind = ?1, name = ?2, manufacturer = ?3, "
                          "cost_cents = ?4, price_cents = ?5, fields = ?6, note = ?7, "
                          "changed = ?8 WHERE id = ?9") {}

        bool prepared() const {
            return find_.prepared() && insert_.prepared() && update_.prepared();
        }
        // Gives the code of the first statement that failed to prepare, so it is meant for use
        // after `prepared` has answered false.
        int code() const {
            return !find_.prepared()     ? find_.code()
                   : !insert_.prepared() ? insert_.code()
                                         : update_.code();
        }

        // Matches on kind, name and manufacturer alone and ignores `entry.id`. No row is an empty
        // optional, not a failure; a row that cannot be read is one.
        Result<std::optional<CatalogueEntry>> find(const CatalogueEntry& entry) {
            find_.reset();
            find_.bind(1, std::string(kindName(entry.kind)));
            find_.bind(2, entry.name);
            find_.bind(3, entry.manufacturer);
            const int code = find_.step();
            if (code == SQLITE_DONE)
                return std::optional<CatalogueEntry>();
            if (code != SQLITE_ROW)
                return Failed{db_.trouble(code)};
            auto found = entryOf(find_);
            if (!found.ok())
                return Failed{Failure("The catalogue in " + pathText(db_.path()) +
                                          " is damaged: " + found.reason().text + ".",
                                      FailureKind::Damaged)};
            return std::optional<CatalogueEntry>(std::move(*found));
        }
        // The time is passed apart from the entry, and `entry.changed` is not written, so the
        // caller decides which time is stored.
        int insert(const CatalogueEntry& entry, const std::string& changed) {
            insert_.reset();
            bindEntry(insert_, entry, changed);
            return insert_.step();
        }
        int update(std::int64_t id, const CatalogueEntry& entry, const std::string& changed) {
            update_.reset();
            bindEntry(update_, entry, changed);
            update_.bind(9, id);
            return update_.step();
        }

    private:
        // The insert and the update number their first eight parameters alike, so one function
        // serves both; only the update has a ninth, the `id`. An unknown cost is bound as NULL.
        static void bindEntry(Statement& s, const CatalogueEntry& entry,
                              const std::string& changed) {
            s.bind(1, std::string(kindName(entry.kind)));
            s.bind(2, entry.name);
            s.bind(3, entry.manufacturer);
            s.bind(4, entry.cost);
            s.bind(5, std::int64_t{entry.price});
            s.bind(6, fieldsText(entry));
            s.bind(7, entry.note);
            s.bind(8, changed);
        }

        const Db& db_;
        Statement find_;
        Statement insert_;
        Statement update_;
    };

    Db db_;
};

} // namespace

Result<std::unique_ptr<CatalogueStore>> openCatalogue(const std::filesystem::path& path,
                                                      bool create) {
    // The table exists once this succeeds, so the store can prepare its statements at any time
    // afterwards. The connection then moves into the store and is closed with it.
    auto db = Db::open(path, create, kSchema);
    if (!db.ok())
        return Failed{db.reason()};
    return std::unique_ptr<CatalogueStore>(std::make_unique<SqliteCatalogue>(std::move(*db)));
}

} // namespace zarv
