#pragma once

#include "persist/RegisterStore.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zarv {

/// A field as it goes into and comes out of a register's row, whichever database keeps it.
using RegisterValue =
    std::variant<std::nullptr_t, std::int64_t, std::string, std::vector<std::uint8_t>>;

/// One column of the register's documents' tables, the same on every database; each database
/// names the kinds and places the values in its own SQL.
struct RegisterColumn {
    enum class Kind { Integer, Text, Bytes };
    const char* name;
    Kind kind;
    /// "PRIMARY KEY", "NOT NULL", or empty where the column may be NULL.
    const char* rule;
    /// What rows made before the column came hold in it; none when NULL will do.
    const char* fallback;
    /// The column's CHECK clause, or none.
    const char* check;
    /// The register's version that brought it.
    int since;
    /// Whether listings leave it out.
    bool bulky;
    /// Whether the register's own clock fills it when a document is recorded (its time of
    /// issue); a copied document keeps the original's.
    bool clock;
    RegisterValue (*put)(const RegisteredInvoice& row);
    void (*get)(RegisterValue&& value, RegisteredInvoice& row);
};

/// Invoices and credit notes are kept in tables of these same columns, in this order; every
/// statement on them is made from this list.
[[nodiscard]] std::span<const RegisterColumn> registerColumns();

/// The columns' names, apart by ", "; the bulky ones only when `withBulky`.
[[nodiscard]] std::string registerColumnList(bool withBulky);

/// The column's declaration: its kind as `types` names them (integer, text, bytes), its rule,
/// when `withFallback` its fallback as the default of a column added to older rows, its check.
[[nodiscard]] std::string registerColumnType(const RegisterColumn& column,
                                             const char* const (&types)[3], bool withFallback);

/// `CREATE TABLE table (...);` with every column as `registerColumnType` declares it.
[[nodiscard]] std::string registerTableSql(const char* table, const char* const (&types)[3],
                                           bool withFallback);

/// How many columns `registerColumnList(withBulky)` names.
[[nodiscard]] std::size_t registerColumnCount(bool withBulky);

/// A document of `series` from one row of a query that selected `registerColumnList(withBulky)`
/// first; `cell` reads the value at an index as the kind given.
template <class Cell>
RegisteredInvoice registerRow(Series series, bool withBulky, const Cell& cell) {
    RegisteredInvoice document;
    document.series = series;
    int at = 0;
    for (const RegisterColumn& c : registerColumns()) {
        if (c.bulky && !withBulky)
            continue;
        c.get(cell(at++, c.kind), document);
    }
    return document;
}

/// `RegisterStore::record`'s answer, whichever database keeps the register, when it fails for
/// `reason` as `kind` says.
inline Failed<RecordFailure> recordFailed(RecordFailure::Kind kind, Failure reason,
                                          std::int64_t next = 0) {
    return Failed{RecordFailure{kind, std::move(reason), next}};
}

} // namespace zarv
