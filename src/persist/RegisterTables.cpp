/*
 * Runs the SQL that is the same for each database behind a register: it builds side tables, writes
 * and removes their rows, inserts documents, and reads and writes the key/value tables `identity`
 * and `shop`. Each statement goes through `RegisterTables::run`, and a failed one ends the helper
 * with the database's reason passed up unchanged. Answers come back as `RegisterRows`, whose
 * accessors turn cells into plain integers and texts. Only `setShopValues` opens a transaction
 * itself; a caller who groups other writes has to hold one around them.
 */
#include "persist/RegisterTables.h"

#include "model/Said.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/random.h>

namespace zarv {

bool RegisterRows::isNull(std::size_t row, std::size_t column) const {
    // `at` throws std::out_of_range for a row or column that the answer does not have, here and in
    // the two accessors below.
    return std::holds_alternative<std::nullptr_t>(rows.at(row).at(column));
}

std::int64_t RegisterRows::integer(std::size_t row, std::size_t column) const {
    // A NULL or a text gives 0 just as a stored 0 does; where that matters, ask `isNull` first.
    const auto* number = std::get_if<std::int64_t>(&rows.at(row).at(column));
    return number != nullptr ? *number : 0;
}

std::string RegisterRows::text(std::size_t row, std::size_t column) const {
    const RegisterValue& cell = rows.at(row).at(column);
    if (const auto* text = std::get_if<std::string>(&cell))
        return *text;
    // Bytes are taken over one for one, without decoding. An integer cell is not turned into
    // digits but falls through to the empty text.
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&cell))
        return std::string(bytes->begin(), bytes->end());
    return {};
}

// A table `items` with one required text column `name`, unique by `name`, gives "CREATE TABLE IF
// NOT EXISTS items (id INTEGER, name TEXT NOT NULL, UNIQUE (name))" for the types INTEGER and
// TEXT. Names are spliced in unquoted, so they must be valid SQL as they stand.
std::string sideTableSql(const SideTable& table, const char* idType,
                         const char* const (&types)[3]) {
    std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + table.name + " (id " + idType;
    for (const SideColumn& c : table.columns) {
        // The kind's enum value is the index into `types`, so the two orders must agree.
        sql = sql + ", " + c.name + ' ' + types[static_cast<int>(c.kind)];
        if (c.required)
            sql += " NOT NULL";
    }
    return sql + ", UNIQUE (" + table.unique + "))";
}

namespace {

std::string clockText(const char* format, bool utc) {
    const std::time_t now = std::time(nullptr);
    std::tm time{};
    // The longer of the two formats used needs 20 characters and the closing zero. A new format
    // must fit too, because strftime leaves the buffer unspecified when it does not.
    char text[32] = "";
    if ((utc ? ::gmtime_r(&now, &time) : ::localtime_r(&now, &time)) != nullptr)
        std::strftime(text, sizeof text, format, &time);
    return text;
}

} // namespace

std::string nowUtc() {
    return clockText("%Y-%m-%dT%H:%M:%SZ", true);
}

std::string localDate() {
    return clockText("%Y-%m-%d", false);
}

std::string randomRegisterId() {
    std::uint8_t bytes[16] = {};
    std::size_t got = 0;
    // getrandom may give fewer bytes than asked for or be interrupted by a signal, so each turn
    // asks for the rest, starting after what has arrived.
    while (got < sizeof bytes) {
        const long n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (errno != EINTR)
            break;
    }
    std::string hex;
    for (const std::uint8_t b : bytes) {
        char two[3];
        // The padding keeps each byte two digits wide: 10 becomes "0a", not "a".
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

Result<RegisterIdentity> readIdentity(RegisterTables& tables, const std::string& named) {
    auto rows = tables.run("SELECT key, value FROM identity");
    if (!rows.ok())
        return Failed{rows.reason()};
    RegisterIdentity identity;
    // Rows may come in any order and unknown keys are passed over; a missing first number keeps
    // its default of 1.
    for (std::size_t row = 0; row < rows->size(); ++row) {
        const std::string key = rows->text(row, 0), value = rows->text(row, 1);
        if (key == "id")
            identity.id = value;
        else if (key == "first_invoice")
            identity.firstInvoice = std::stoll(value);
        else if (key == "first_credit_note")
            identity.firstCreditNote = std::stoll(value);
        else if (key == "created")
            identity.created = value;
    }
    if (identity.id.empty())
        return Failed{said("%1 is damaged (it has no id).", {named})};
    return identity;
}

Done insertDocument(RegisterTables& tables, const char* table, const RegisteredInvoice& document) {
    std::string marks;
    std::vector<RegisterValue> values;
    for (const RegisterColumn& c : registerColumns()) {
        values.push_back(c.put(document));
        // The size is read after the push, so numbering starts at 1: three columns give "$1, $2,
        // $3". Values follow `registerColumns()`, and the names from `registerColumnList` must
        // come in that same order.
        marks += (values.size() == 1 ? "$" : ", $") + std::to_string(values.size());
    }
    auto inserted = tables.run(std::string("INSERT INTO ") + table + " (" +
                                   registerColumnList(true) + ") VALUES (" + marks + ")",
                               values);
    if (!inserted.ok())
        return Failed{inserted.reason()};
    return {};
}

std::map<std::string, std::string> identityValues(const RegisterIdentity& identity) {
    // These keys are the ones `readIdentity` looks for, so both must change together.
    return {{"id", identity.id},
            {"first_invoice", std::to_string(identity.firstInvoice)},
            {"first_credit_note", std::to_string(identity.firstCreditNote)},
            {"created", identity.created}};
}

Result<std::map<std::string, std::string>> RegisterStore::shopValues() {
    auto rows = tables().run("SELECT key, value FROM shop");
    if (!rows.ok())
        return Failed{rows.reason()};
    std::map<std::string, std::string> values;
    for (std::size_t row = 0; row < rows->size(); ++row)
        values[rows->text(row, 0)] = rows->text(row, 1);
    return values;
}

Result<ShopDetails> RegisterStore::shopDetails() {
    const auto values = shopValues();
    if (!values.ok())
        return Failed{values.reason()};
    return shopDetailsFrom(*values);
}

Done RegisterStore::setShopValues(const std::map<std::string, std::string>& values) {
    RegisterTables& tables = this->tables();
    return tables.inTransaction("shop", [&]() -> Done {
        // `putKeyValues` only adds or overwrites, so keys absent from `values` would otherwise
        // stay. If a later insert fails, the rollback brings the deleted rows back.
        if (auto cleared = tables.run("DELETE FROM shop"); !cleared.ok())
            return Failed{cleared.reason()};
        return putKeyValues(tables, "shop", values);
    });
}

Result<std::int64_t> writeRow(RegisterTables& tables, const char* insert, const char* update,
                              std::vector<RegisterValue> values, std::int64_t id,
                              const char* gone) {
    // The id becomes the last parameter: with three values, `update` finds it as `$4`, while
    // `insert` stops at `$3`.
    if (id != 0)
        values.emplace_back(id);
    auto written = tables.run(id != 0 ? update : insert, values);
    if (!written.ok())
        return Failed{written.reason()};
    // An update that matches no row is no error to the database; it shows only in RETURNING
    // answering nothing.
    if (written->size() != 1)
        return Failed{std::string(gone)};
    return written->integer(0, 0);
}

Done removeRow(RegisterTables& tables, const char* table, std::int64_t id) {
    if (auto removed = tables.run(std::string("DELETE FROM ") + table + " WHERE id = $1", {id});
        !removed.ok())
        return Failed{removed.reason()};
    return {};
}

Done putKeyValues(RegisterTables& tables, const char* table,
                  const std::map<std::string, std::string>& values) {
    // ON CONFLICT needs `key` to be unique in the table; `excluded.value` is the value just
    // offered.
    const std::string sql = std::string("INSERT INTO ") + table +
                            " (key, value) VALUES ($1, $2)"
                            " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    for (const auto& [key, value] : values)
        if (auto put = tables.run(sql, {key, value}); !put.ok())
            return Failed{put.reason()};
    return {};
}

} // namespace zarv
