#pragma once

#include "model/CatalogueEntry.h"
#include "model/Result.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// Why a catalogue file is refused: the row (the header is row 1), the column, and why.
struct CsvProblem {
    std::size_t row = 0;
    /// The column's name; empty when the problem is the row's, not one cell's.
    std::string column;
    std::string reason;

    /// "row 4, column price: ..." or "row 4: ...".
    [[nodiscard]] std::string describe() const;
};

/// The entries of a catalogue file: CSV as RFC 4180 has it, in UTF-8 with or without a
/// byte-order mark, a header row naming the columns (kind, name and price are needed;
/// manufacturer, cost, note, changed and the kinds' own fields may follow, in any order and
/// case). Prices are decimals with a point; an empty cost is an unknown one. The first row
/// that cannot be kept whole refuses the whole file; so does a part that a row before it
/// already gave (the same kind, name and manufacturer).
[[nodiscard]] Result<std::vector<CatalogueEntry>, CsvProblem>
readCatalogueCsv(std::string_view bytes);

/// The entries as a catalogue file `readCatalogueCsv` reads back the same: every column,
/// rows ended by CR LF, UTF-8 without a byte-order mark.
[[nodiscard]] std::string writeCatalogueCsv(std::span<const CatalogueEntry> entries);

} // namespace zarv
