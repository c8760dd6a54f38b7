#pragma once

#include "model/CatalogueEntry.h"
#include "model/Money.h"
#include "model/PartKind.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace zarv {

class Component;
class Computer;

/// The kind a component is in the catalogue.
[[nodiscard]] PartKind kindOf(const Component& part);

/// The component's name or type as the catalogue knows it (UTF-8).
[[nodiscard]] std::string catalogueName(const Component& part);

/// The catalogue entry of the same kind, name and manufacturer as `part`; null when none.
[[nodiscard]] const CatalogueEntry* entryFor(const Component& part,
                                             std::span<const CatalogueEntry> catalogue);

/// The catalogue entry that `part` would be: its kind, name, manufacturer, price (a part sold in
/// a quantity: its unit price) and the kind's own fields that have a value; no cost.
[[nodiscard]] CatalogueEntry entryOf(const Component& part);

/// The dealer's margin on the parts of a configuration whose cost the catalogue knows. It is
/// the shop's own figure: no quotation, report or invoice shows it.
struct Margin {
    /// What those parts cost the shop, quantities applied.
    Cents cost = 0;
    /// What they sell for in the configuration.
    Cents sold = 0;
    /// Parts whose cost is known, of all parts.
    std::size_t known = 0;
    std::size_t parts = 0;

    [[nodiscard]] Cents amount() const { return sold - cost; }
    /// The margin as a percentage of what the parts sell for; none when they sell for nothing.
    [[nodiscard]] std::optional<double> percent() const;
    /// The percentage to one decimal, "26.9"; empty when there is none.
    [[nodiscard]] std::string percentText() const;
    /// "Cost: $950.00  Margin: $349.00 (26.9 %)", with " on 3 of 7 parts" when some costs are
    /// not known; empty when none is.
    [[nodiscard]] std::string text() const;
};

/// The margin of `record` with the costs `catalogue` gives.
[[nodiscard]] Margin marginOf(const Computer& record, std::span<const CatalogueEntry> catalogue);

} // namespace zarv
