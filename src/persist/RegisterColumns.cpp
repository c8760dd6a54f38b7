#include "persist/RegisterColumns.h"

#include <iterator>
#include <utility>

namespace zarv {
namespace {

using Kind = RegisterColumn::Kind;

const char* stateOf(const RegisteredInvoice& row) {
    if (!row.pending)
        return "issued";
    return row.replaces ? "pending-replace" : "pending";
}

std::int64_t integerOf(RegisterValue&& value) {
    const auto* number = std::get_if<std::int64_t>(&value);
    return number != nullptr ? *number : 0;
}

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

// Version 1 registers had the first nine; version 2 brought the rest with what rows of
// version 1 hold in them.
constexpr RegisterColumn kColumns[] = {
    {"number", Kind::Integer, "PRIMARY KEY", nullptr, "CHECK (number > 0)", 1, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.number; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.number = integerOf(std::move(v)); }},
    {"date", Kind::Text, "NOT NULL", nullptr, nullptr, 1, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.date; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.date = textOf(std::move(v)); }},
    {"customer", Kind::Text, "NOT NULL", nullptr, nullptr, 1, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.customer; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.customer = textOf(std::move(v)); }},
    {"address", Kind::Text, "NOT NULL", nullptr, nullptr, 1, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.address; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.address = textOf(std::move(v)); }},
    {"terms", Kind::Text, "NOT NULL", nullptr, nullptr, 1, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.terms; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.terms = textOf(std::move(v)); }},
    {"total_cents", Kind::Integer, "NOT NULL", nullptr, nullptr, 1, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return std::int64_t{r.totalCents}; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.totalCents = integerOf(std::move(v)); }},
    {"file", Kind::Text, "NOT NULL", nullptr, nullptr, 1, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.file; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.file = textOf(std::move(v)); }},
    {"configuration", Kind::Bytes, "NOT NULL", nullptr, nullptr, 1, true, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.configuration; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.configuration = bytesOf(std::move(v)); }},
    {"issued", Kind::Text, "NOT NULL", nullptr, nullptr, 1, false, true,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.issued; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.issued = textOf(std::move(v)); }},
    {"sha256", Kind::Text, "NOT NULL", "''", nullptr, 2, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.sha256; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.sha256 = textOf(std::move(v)); }},
    {"issued_as", Kind::Text, "NOT NULL", "''", nullptr, 2, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.issuedAs; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.issuedAs = textOf(std::move(v)); }},
    {"credits", Kind::Integer, "NOT NULL", "0", nullptr, 2, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.credits; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.credits = integerOf(std::move(v)); }},
    {"reason", Kind::Text, "NOT NULL", "''", nullptr, 2, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return r.reason; },
     [](RegisterValue&& v, RegisteredInvoice& r) { r.reason = textOf(std::move(v)); }},
    {"state", Kind::Text, "NOT NULL", "'issued'",
     "CHECK (state IN ('pending', 'pending-replace', 'issued'))", 2, false, false,
     [](const RegisteredInvoice& r) -> RegisterValue { return std::string(stateOf(r)); },
     [](RegisterValue&& v, RegisteredInvoice& r) {
         const std::string state = textOf(std::move(v));
         r.pending = state != "issued";
         r.replaces = state == "pending-replace";
     }},
    // Only a document not yet in its place is kept whole; once it is, its file and hash are.
    {"document", Kind::Bytes, "", nullptr, nullptr, 2, true, false,
     [](const RegisteredInvoice& r) -> RegisterValue {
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
    std::string type = types[static_cast<int>(c.kind)];
    if (*c.rule != '\0')
        type = type + ' ' + c.rule;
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
        sql += &c == &std::end(kColumns)[-1] ? ");" : ", ";
    }
    return sql;
}

std::size_t registerColumnCount(bool withBulky) {
    std::size_t count = 0;
    for (const RegisterColumn& c : kColumns)
        count += withBulky || !c.bulky ? 1 : 0;
    return count;
}

} // namespace zarv
