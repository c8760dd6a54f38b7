/*
 * Holds one table of columns, kColumns, from which the SQL that creates a document table, the
 * column list that reads it and the conversion between a RegisteredInvoice and its cells are made.
 * Each entry pairs a put, which turns part of a row into a RegisterValue, with a get, which stores
 * such a value back; the column template builds these from a field, while state and document bring
 * their own. Order is the contract: registerRow hands cells to the get functions by position,
 * skipping the same bulky columns as registerColumnList.
 */
#include "persist/RegisterColumns.h"

#include <iterator>
#include <type_traits>
#include <utility>

namespace zarv {
namespace {

using Kind = RegisterColumn::Kind;

// Folds two flags into one word. replaces counts only while pending is set, so an issued row is
// written as "issued" whatever replaces holds, and reads back with replaces false.
const char* stateOf(const RegisteredInvoice& row) {
    if (!row.pending)
        return "issued";
    return row.replaces ? "pending-replace" : "pending";
}

// NULL or a value of another kind gives 0 rather than a failure.
std::int64_t integerOf(RegisterValue&& value) {
    const auto* number = std::get_if<std::int64_t>(&value);
    return number != nullptr ? *number : 0;
}

// Text is moved out and bytes are copied, so a cell delivered as either kind fills a string; NULL
// and integers give an empty one. The document column needs the bytes branch, since its kind is
// Bytes but it is read back through here.
std::string textOf(RegisterValue&& value) {
    if (auto* text = std::get_if<std::string>(&value))
        return std::move(*text);
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value))
        return std::string(bytes->begin(), bytes->end());
    return {};
}

std::vector<std::uint8_t> bytesOf(RegisterValue&& value) {
    if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value))
        return std::move(*bytes);
    if (const auto* text = std::get_if<std::string>(&value))
        return std::vector<std::uint8_t>(text->begin(), text->end());
    return {};
}

/// A column that holds the field `Member` as it is, its kind the field's.
template <auto Member> RegisterValue put(const RegisteredInvoice& row) {
    using Field = std::remove_cvref_t<decltype(row.*Member)>;
    if constexpr (std::is_integral_v<Field>)
        return static_cast<std::int64_t>(row.*Member);
    else
        return row.*Member;
}

template <auto Member> void get(RegisterValue&& value, RegisteredInvoice& row) {
    using Field = std::remove_cvref_t<decltype(row.*Member)>;
    if constexpr (std::is_integral_v<Field>)
        row.*Member = integerOf(std::move(value));
    else if constexpr (std::is_same_v<Field, std::string>)
        row.*Member = textOf(std::move(value));
    else
        row.*Member = bytesOf(std::move(value));
}

template <auto Member>
constexpr RegisterColumn column(const char* name, const char* rule, const char* fallback, int since,
                                const char* check = nullptr, bool bulky = false,
                                bool clock = false) {
    using Field = std::remove_cvref_t<decltype(RegisteredInvoice{}.*Member)>;
    // The kind, put and get all follow from the member's type, so the declared SQL type cannot
    // drift from the conversion.
    const Kind kind = std::is_integral_v<Field>            ? Kind::Integer
                      : std::is_same_v<Field, std::string> ? Kind::Text
                                                           : Kind::Bytes;
    return {name, kind, rule, fallback, check, since, bulky, clock, put<Member>, get<Member>};
}

using Row = RegisteredInvoice;

// Version 1 registers had the first nine; version 2 brought the rest with what rows of
// version 1 hold in them.
constexpr RegisterColumn kColumns[] = {
    column<&Row::number>("number", "PRIMARY KEY", nullptr, 1, "CHECK (number > 0)"),
    column<&Row::date>("date", "NOT NULL", nullptr, 1),
    column<&Row::customer>("customer", "NOT NULL", nullptr, 1),
    column<&Row::address>("address", "NOT NULL", nullptr, 1),
    column<&Row::terms>("terms", "NOT NULL", nullptr, 1),
    column<&Row::totalCents>("total_cents", "NOT NULL", nullptr, 1),
    column<&Row::file>("file", "NOT NULL", nullptr, 1),
    column<&Row::configuration>("configuration", "NOT NULL", nullptr, 1, nullptr, true),
    column<&Row::issued>("issued", "NOT NULL", nullptr, 1, nullptr, false, true),
    column<&Row::sha256>("sha256", "NOT NULL", "''", 2),
    column<&Row::issuedAs>("issued_as", "NOT NULL", "''", 2),
    column<&Row::credits>("credits", "NOT NULL", "0", 2),
    column<&Row::reason>("reason", "NOT NULL", "''", 2),
    {"state", Kind::Text, "NOT NULL", "'issued'",
     "CHECK (state IN ('pending', 'pending-replace', 'issued'))", 2, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return std::string(stateOf(r)); },
     [](RegisterValue&& v, RegisteredInvoice& r) {
         // "pending-replace" sets both flags and "pending" the first alone. Any word but "issued"
         // leaves the row pending, an empty cell included.
         const std::string state = textOf(std::move(v));
         r.pending = state != "issued";
         r.replaces = state == "pending-replace";
     }},
    // Only a document not yet in its place is kept whole; once it is, its file and hash are.
    {"document", Kind::Bytes, "", nullptr, nullptr, 2, true, false,
     [](const RegisteredInvoice& r) -> RegisterValue {
         // Becomes NULL, which this column's empty rule allows; textOf reads it back as an empty
         // document.
         if (!r.pending)
             return nullptr;
         return std::vector<std::uint8_t>(r.document.begin(), r.document.end());
     },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.document = textOf(std::move(v)); }},
};

} // namespace

std::span<const RegisterColumn> registerColumns() {
    return kColumns;
}

std::string registerColumnList(bool withBulky) {
    std::string list;
    for (const RegisterColumn& c : kColumns) {
        // registerRow and registerColumnCount skip by this same test. If one of them differed, the
        // cells after the skipped column would land in the wrong fields.
        if (c.bulky && !withBulky)
            continue;
        if (!list.empty())
            list += ", ";
        list += c.name;
    }
    return list;
}

std::string registerColumnType(const RegisterColumn& c, const char* const (&types)[3],
                               bool withFallback) {
    // The enumerator's value is the index, so `types` must follow the order Integer, Text, Bytes.
    std::string type = types[static_cast<int>(c.kind)];
    if (*c.rule != '\0')
        type = type + ' ' + c.rule;
    // Fallbacks are written as SQL literals, quotes included. With "INTEGER" as the first type,
    // credits gives "INTEGER NOT NULL DEFAULT 0"; document has no fallback and gets no DEFAULT.
    if (withFallback && c.since > 1 && c.fallback != nullptr)
        type = type + " DEFAULT " + c.fallback;
    if (c.check != nullptr)
        type = type + ' ' + c.check;
    return type;
}

std::string registerTableSql(const char* table, const char* const (&types)[3], bool withFallback) {
    std::string sql = std::string("CREATE TABLE ") + table + " (";
    for (const RegisterColumn& c : kColumns) {
        sql += c.name;
        sql += ' ';
        sql += registerColumnType(c, types, withFallback);
        // The last column is known by its address, so `c` must stay a reference: a copy would
        // never match and the statement would not be closed.
        sql += &c == &std::end(kColumns)[-1] ? ");" : ", ";
    }
    return sql;
}

std::size_t registerColumnCount(bool withBulky) {
    std::size_t count = 0;
    // With the table as it stands this gives 15, or 13 without configuration and document.
    for (const RegisterColumn& c : kColumns)
        count += withBulky || !c.bulky ? 1 : 0;
    return count;
}

} // namespace zarv
