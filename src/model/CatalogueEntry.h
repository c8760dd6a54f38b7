#pragma once

#include "model/Money.h"
#include "model/PartKind.h"
#include "model/Result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// The field `key` of `kind`; null when the kind has no such field.
[[nodiscard]] const KindField* fieldNamed(PartKind kind, std::string_view key);

/// Every kind's field keys, each once, in a fixed order: the columns a file gives them.
[[nodiscard]] const std::vector<std::string_view>& allFieldKeys();

/// A part the shop sells, as its catalogue keeps it. Texts are UTF-8 that Windows-1252 holds,
/// since a configuration takes them.
struct CatalogueEntry {
    /// The store's own number; 0 for an entry not stored yet.
    std::int64_t id = 0;
    PartKind kind = PartKind::Other;
    /// The part's name or type, as the quotation shows it.
    std::string name;
    std::string manufacturer;
    /// What the part costs the shop; none when not known.
    std::optional<Cents> cost;
    /// The selling price.
    Cents price = 0;
    /// The kind's own fields that have a value, by key; texts as typed (a flag as "TRUE" or
    /// "FALSE").
    std::map<std::string, std::string> fields;
    std::string note;
    /// When it was last changed, UTC, "YYYY-MM-DDTHH:MM:SSZ"; empty for an entry not stored yet.
    std::string changed;

    /// The same part, price and details; the id and the time of change are not compared.
    [[nodiscard]] bool sameAs(const CatalogueEntry& other) const;
};

/// What is wrong with an entry: the column (a field's key or "name", "cost", ...) and why.
struct EntryProblem {
    std::string column;
    std::string reason;
};

/// Whether `entry` can be kept: a name, texts Windows-1252 holds, only the fields of its kind,
/// numbers where a field is a number, amounts a part may have, a time of change in its form.
[[nodiscard]] Result<void, EntryProblem> checkEntry(const CatalogueEntry& entry);

/// An amount written as a decimal with a point: "1299", "-5.5", "12.50"; at most two decimals,
/// no sign of currency, no thousands separators, at most 99,999,999.99. None otherwise.
[[nodiscard]] std::optional<Cents> decimalAmount(std::string_view text);

/// The amount as `decimalAmount` reads it, always with two decimals: "12.50".
[[nodiscard]] std::string decimalText(Cents amount);

/// Whether `text` is a time of change: "YYYY-MM-DDTHH:MM:SSZ".
[[nodiscard]] bool isChangeTime(std::string_view text);

} // namespace zarv
