#pragma once

#include "model/Result.h"
#include "persist/RegisterColumns.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zarv {

/// The rows a statement answered, each cell as its database gave it.
struct RegisterRows {
    std::vector<std::vector<RegisterValue>> rows;

    [[nodiscard]] std::size_t size() const { return rows.size(); }
    [[nodiscard]] bool isNull(std::size_t row, std::size_t column) const;
    /// The integer in that cell; 0 when it holds none.
    [[nodiscard]] std::int64_t integer(std::size_t row, std::size_t column) const;
    /// The text (or bytes) in that cell; empty when it holds none.
    [[nodiscard]] std::string text(std::size_t row, std::size_t column) const;
};

/// One column of a table kept beside the documents; every such table has an `id` first, given
/// by the database.
struct SideColumn {
    const char* name;
    RegisterColumn::Kind kind;
    /// Whether it is NOT NULL.
    bool required;
};

/// A table kept beside the documents (the catalogue, the customers), the same on every database.
struct SideTable {
    const char* name;
    std::span<const SideColumn> columns;
    /// The columns that are unique together, as "kind, name, manufacturer".
    const char* unique;
};

/// `CREATE TABLE IF NOT EXISTS` for `table`, its `id` declared as `idType` and each kind named
/// by `types` (integer, text, bytes).
[[nodiscard]] std::string sideTableSql(const SideTable& table, const char* idType,
                                       const char* const (&types)[3]);

/// Now, UTC, as "YYYY-MM-DDTHH:MM:SSZ".
[[nodiscard]] std::string nowUtc();

/// Today in the local time zone, as "YYYY-MM-DD".
[[nodiscard]] std::string localDate();

/// 16 random bytes as 32 hexadecimal digits: a new register's id.
[[nodiscard]] std::string randomRegisterId();

/// The tables a register keeps beside its documents, in SQL both databases read alike:
/// parameters are `$1`, `$2`..., ids come back through RETURNING.
class RegisterTables {
public:
    virtual ~RegisterTables() = default;

    /// Makes `table` when the register has none yet; one that has it is not written to.
    [[nodiscard]] virtual Done keepTable(const SideTable& table) = 0;

    /// Runs one statement with `$1`... bound to `values`; the rows it answers.
    [[nodiscard]] virtual Result<RegisterRows>
    run(const std::string& sql, const std::vector<RegisterValue>& values = {}) = 0;

    /// Runs `work` as one transaction that holds `table` against other programs' writes:
    /// committed when `work` succeeds, and otherwise rolled back, leaving all as it was.
    [[nodiscard]] virtual Done inTransaction(const char* table,
                                             const std::function<Done()>& work) = 0;
};

/// The register's identity from its table; `named` begins the message of a damaged one, as
/// "The invoice register /srv/invoices.sqlite".
[[nodiscard]] Result<RegisterIdentity> readIdentity(RegisterTables& tables,
                                                    const std::string& named);

/// Inserts `document` into `table` as it is, its time of issue the original's; in the
/// transaction of the caller.
[[nodiscard]] Done insertDocument(RegisterTables& tables, const char* table,
                                  const RegisteredInvoice& document);

/// The rows of the table `identity` that hold `identity`.
[[nodiscard]] std::map<std::string, std::string> identityValues(const RegisterIdentity& identity);

/// Runs `work` as one transaction of `tables` that holds `table`: what `work` made once it is
/// committed, or why not (nothing of it kept).
template <class T, class Work>
[[nodiscard]] Result<T> inTransaction(RegisterTables& tables, const char* table, Work work) {
    std::optional<T> made;
    Done done = tables.inTransaction(table, [&]() -> Done {
        Result<T> result = work();
        if (!result.ok())
            return Failed{result.reason()};
        made.emplace(std::move(*result));
        return {};
    });
    if (!done.ok())
        return Failed{done.reason()};
    return std::move(*made);
}

/// Writes the row `id` of a side table, or a new row when `id` is 0: `insert` or `update` with
/// `values` as `$1`..., `update` with the id after them, each answering the row's id. `gone` is
/// why not when the row `id` is there no longer.
[[nodiscard]] Result<std::int64_t> writeRow(RegisterTables& tables, const char* insert,
                                            const char* update, std::vector<RegisterValue> values,
                                            std::int64_t id, const char* gone);

/// Removes the row `id` of the side table `table`; none there is no trouble.
[[nodiscard]] Done removeRow(RegisterTables& tables, const char* table, std::int64_t id);

/// Puts `values` into the key/value table `table` ("identity", "shop"), each replacing the
/// value of its key; in the transaction of the caller, who holds one.
[[nodiscard]] Done putKeyValues(RegisterTables& tables, const char* table,
                                const std::map<std::string, std::string>& values);

} // namespace zarv
