/*
 * Stores the parts catalogue in a register table, turning each entry into SQL values and back.
 * Reading goes through entries, which refuses the whole list at the first damaged row. Both import
 * and keep check what they are given before they open a transaction, and both treat kind, name and
 * manufacturer together as the identity of an entry: import matches on them in memory, while keep
 * asks the database. A row id of 0 stands for an entry that has no row yet.
 */
#include "persist/Catalogue.h"

#include "model/Said.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterTables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace zarv {
namespace {

using Kind = RegisterColumn::Kind;

// Only cost_cents has false here; it is also the one column that entryOf tests for null and that
// valuesOf may bind as null.
constexpr SideColumn kColumns[] = {
    {"kind", Kind::Text, true},           {"name", Kind::Text, true},
    {"manufacturer", Kind::Text, true},   {"cost_cents", Kind::Integer, false},
    {"price_cents", Kind::Integer, true}, {"fields", Kind::Text, true},
    {"note", Kind::Text, true},           {"changed", Kind::Text, true},
};
constexpr SideTable kCatalogue{"catalogue", kColumns, "kind, name, manufacturer"};

// entryOf reads these columns by number, from 0 for id to 8 for changed, so the order here and the
// numbers there must change together.
constexpr const char* kSelect = "SELECT id, kind, name, manufacturer, cost_cents, price_cents, "
                                "fields, note, changed FROM catalogue";

// Fails on an unknown kind or unreadable fields instead of filling in a default, and names the row
// id so that the entry can be found.
Result<CatalogueEntry> entryOf(const RegisterRows& rows, std::size_t row) {
    CatalogueEntry entry;
    entry.id = rows.integer(row, 0);
    const std::string damaged = said("entry %1 has damaged fields", {std::to_string(entry.id)});
    const auto kind = kindNamed(rows.text(row, 1));
    if (!kind)
        return Failed{said("entry %1 has the unknown kind %2",
                           {std::to_string(entry.id), rows.text(row, 1)})};
    entry.kind = *kind;
    entry.name = rows.text(row, 2);
    entry.manufacturer = rows.text(row, 3);
    // A null cost leaves the optional empty, which is not the same as a cost of 0.
    if (!rows.isNull(row, 4))
        entry.cost = rows.integer(row, 4);
    entry.price = rows.integer(row, 5);
    // With false as its last argument, parse gives a discarded value for malformed text instead of
    // throwing. That value is not an object, so the one test below refuses both broken JSON and
    // valid JSON of another shape, such as [1].
    const auto fields = nlohmann::json::parse(rows.text(row, 6), nullptr, false);
    if (!fields.is_object())
        return Failed{damaged};
    for (const auto& [key, value] : fields.items()) {
        // Values are not converted: a single number, as in {"size": 4}, refuses the entry.
        if (!value.is_string())
            return Failed{damaged};
        entry.fields[key] = value.get<std::string>();
    }
    entry.note = rows.text(row, 7);
    entry.changed = rows.text(row, 8);
    return entry;
}

/// The values of `$1`...`$8` in the statements that write an entry.
std::vector<RegisterValue> valuesOf(const CatalogueEntry& entry, const std::string& changed) {
    // The order follows the column lists of kInsert and kUpdate. The ninth value of kUpdate, the
    // id, is not among these; import appends it itself.
    return {std::string(kindName(entry.kind)),
            entry.name,
            entry.manufacturer,
            entry.cost ? RegisterValue(std::int64_t{*entry.cost}) : RegisterValue(nullptr),
            std::int64_t{entry.price},
            nlohmann::json(entry.fields).dump(),
            entry.note,
            changed};
}

constexpr const char* kInsert =
    "INSERT INTO catalogue (kind, name, manufacturer, cost_cents, price_cents, fields, note, "
    "changed) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id";
// RETURNING id gives no row when no entry has the id, which tells a vanished entry from an updated
// one.
constexpr const char* kUpdate =
    "UPDATE catalogue SET kind = $1, name = $2, manufacturer = $3, cost_cents = $4, "
    "price_cents = $5, fields = $6, note = $7, changed = $8 WHERE id = $9 RETURNING id";

using Key = std::tuple<PartKind, std::string, std::string>;

// Tuples compare by kind, then name, then manufacturer, and the strings byte by byte, so names
// that differ only in case belong to different entries.
Key keyOf(const CatalogueEntry& entry) {
    return {entry.kind, entry.name, entry.manufacturer};
}

class TableCatalogue final : public CatalogueStore {
public:
    // Reads the tables from store_ and not from the parameter, which has been moved from by then.
    explicit TableCatalogue(std::unique_ptr<RegisterStore> store)
        : store_(std::move(store)), tables_(store_->tables()) {}

    Result<std::vector<CatalogueEntry>> entries(std::optional<PartKind> kind) override {
        auto rows = kind ? tables_.run(std::string(kSelect) + " WHERE kind = $1",
                                       {std::string(kindName(*kind))})
                         : tables_.run(kSelect);
        if (!rows.ok())
            return Failed{rows.reason()};
        std::vector<CatalogueEntry> all;
        for (std::size_t row = 0; row < rows->size(); ++row) {
            auto entry = entryOf(*rows, row);
            if (!entry.ok())
                return Failed{damaged(entry.reason())};
            all.push_back(std::move(*entry));
        }
        // Sorted here by the same key that import matches on, so the database's collation has no
        // influence on the order.
        std::sort(all.begin(), all.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
            return keyOf(a) < keyOf(b);
        });
        return all;
    }

    Result<ImportSummary> import(std::span<const CatalogueEntry> entries) override {
        // The entire list is checked before the transaction begins, so one bad entry stops the
        // import before any statement runs.
        for (const CatalogueEntry& entry : entries)
            if (const auto checked = checkEntry(entry); !checked.ok())
                return Failed{said("\"%1\", %2: %3",
                                   {entry.name, checked.reason().column, checked.reason().reason})};
        ImportSummary summary;
        Done done = tables_.inTransaction(kCatalogue.name, [&]() -> Done {
            // Read once, so that each row costs one statement on a server far away.
            auto held = everything();
            if (!held.ok())
                return Failed{held.reason()};
            std::map<Key, CatalogueEntry> byKey;
            // keyOf copies the strings and std::move is only a cast, so the key is complete before
            // emplace moves the entry away.
            for (CatalogueEntry& e : *held)
                byKey.emplace(keyOf(e), std::move(e));
            const std::string now = nowUtc();
            for (const CatalogueEntry& entry : entries) {
                const auto found = byKey.find(keyOf(entry));
                // An entry that matches what is held costs no statement and keeps its old time of
                // change.
                if (found != byKey.end() && found->second.sameAs(entry)) {
                    ++summary.left;
                    continue;
                }
                CatalogueEntry stored = entry;
                if (found == byKey.end()) {
                    // A new entry may bring its own time of change, whereas an updated one gets
                    // the time of this import.
                    stored.changed = entry.changed.empty() ? now : entry.changed;
                    auto added = tables_.run(kInsert, valuesOf(stored, stored.changed));
                    if (!added.ok())
                        return Failed{added.reason()};
                    stored.id = added->integer(0, 0);
                    ++summary.added;
                } else {
                    stored.id = found->second.id;
                    stored.changed = now;
                    auto values = valuesOf(stored, now);
                    values.emplace_back(stored.id);
                    if (auto updated = tables_.run(kUpdate, values); !updated.ok())
                        return Failed{updated.reason()};
                    ++summary.updated;
                }
                // Keeps the map in step with the table, so that a key repeated within one import
                // meets the row just written. Two new entries with the same key that sameAs tells
                // apart count as one added and one updated, and the second one's values stay.
                byKey.insert_or_assign(keyOf(stored), stored);
            }
            return {};
        });
        if (!done.ok())
            return Failed{done.reason()};
        return summary;
    }

    // An entry with an id rewrites that row; one with id 0 takes over the row with the same key,
    // or becomes a new row when there is none.
    Result<CatalogueEntry> keep(const CatalogueEntry& entry) override {
        if (const auto checked = checkEntry(entry); !checked.ok())
            return Failed{said("%1: %2", {checked.reason().column, checked.reason().reason})};
        return inTransaction<CatalogueEntry>(
            tables_, kCatalogue.name, [&]() -> Result<CatalogueEntry> {
                auto same = tables_.run(
                    std::string(kSelect) + " WHERE kind = $1 AND name = $2 AND manufacturer = $3",
                    {std::string(kindName(entry.kind)), entry.name, entry.manufacturer});
                if (!same.ok())
                    return Failed{same.reason()};
                const std::int64_t sameId = same->size() == 0 ? 0 : same->integer(0, 0);
                // Renaming entry 7 to the key of entry 3 is refused, while saving 7 under its own
                // key finds sameId 7 and goes on.
                if (entry.id != 0 && sameId != 0 && sameId != entry.id)
                    return Failed{std::string(said("the catalogue has another entry of the same "
                                                   "kind, name and manufacturer"))};
                CatalogueEntry kept = entry;
                kept.changed = nowUtc();
                if (entry.id == 0)
                    kept.id = sameId;
                auto written = writeRow(tables_, kInsert, kUpdate, valuesOf(kept, kept.changed),
                                        kept.id, said("the entry is no longer in the catalogue"));
                if (!written.ok())
                    return Failed{written.reason()};
                // A new entry learns its row id only from the write, and the caller needs it to
                // save the same entry again.
                kept.id = *written;
                return kept;
            });
    }

    Done remove(std::int64_t id) override { return removeRow(tables_, "catalogue", id); }

private:
    Result<std::vector<CatalogueEntry>> everything() { return entries(std::nullopt); }
    // Adds where the store is and marks the failure as Damaged; a failed query keeps its own
    // reason instead.
    Failure damaged(const Failure& why) const {
        return Failure(said("The catalogue in %1 is damaged: %2.", {store_->where(), why.text}),
                       FailureKind::Damaged);
    }

    // Must stay declared before tables_, which is initialized from it.
    std::unique_ptr<RegisterStore> store_;
    RegisterTables& tables_;
};

} // namespace

// The caller gives up the store whether or not this succeeds.
Result<std::unique_ptr<CatalogueStore>> catalogueIn(std::unique_ptr<RegisterStore> store) {
    return sideTableIn<CatalogueStore, TableCatalogue>(std::move(store), kCatalogue);
}

Result<std::unique_ptr<CatalogueStore>> openCatalogue(const std::filesystem::path& place) {
    return sideTableAt<CatalogueStore, TableCatalogue>(place, kCatalogue);
}

} // namespace zarv
