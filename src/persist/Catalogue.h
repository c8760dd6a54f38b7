#pragma once

#include "model/CatalogueEntry.h"
#include "model/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarv {

class RegisterStore;

/// What an import did: entries added, entries updated, and rows that matched an entry that was
/// already the same, which was left as it was.
struct ImportSummary {
    std::size_t added = 0;
    std::size_t updated = 0;
    std::size_t left = 0;
};

/// The shop's catalogue of parts, kept with the register. An entry is one part: the same kind,
/// name and manufacturer are the same entry.
class CatalogueStore {
public:
    virtual ~CatalogueStore() = default;

    /// Every entry, or those of `kind`, ordered by kind, name and manufacturer.
    [[nodiscard]] virtual Result<std::vector<CatalogueEntry>>
    entries(std::optional<PartKind> kind = std::nullopt) = 0;

    /// Adds the entries not there and updates those that are, all in one transaction: on any
    /// failure the catalogue is as it was. Each entry must pass `checkEntry`; an entry added
    /// keeps its time of change when it has one (an exported catalogue comes back the same).
    [[nodiscard]] virtual Result<ImportSummary> import(std::span<const CatalogueEntry> entries) = 0;

    /// Stores one entry: the one numbered `entry.id`, or when that is 0 the one with the same
    /// kind, name and manufacturer, or a new one. Answers it as stored, changed now.
    [[nodiscard]] virtual Result<CatalogueEntry> keep(const CatalogueEntry& entry) = 0;

    /// Removes the entry numbered `id`; one that is not there is no failure.
    [[nodiscard]] virtual Done remove(std::int64_t id) = 0;
};

/// The catalogue kept in `store`, its table made there when it has none yet.
[[nodiscard]] Result<std::unique_ptr<CatalogueStore>>
catalogueIn(std::unique_ptr<RegisterStore> store);

/// The catalogue in the register at `place`, an SQLite file or a PostgreSQL database. A
/// register is never made for it: one that is not there is refused.
[[nodiscard]] Result<std::unique_ptr<CatalogueStore>>
openCatalogue(const std::filesystem::path& place);

} // namespace zarv
