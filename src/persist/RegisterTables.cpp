#include "persist/RegisterTables.h"

#include <ctime>

namespace zarv {

bool RegisterRows::isNull(std::size_t row, std::size_t column) const {
    return std::holds_alternative<std::nullptr_t>(rows.at(row).at(column));
}

std::int64_t RegisterRows::integer(std::size_t row, std::size_t column) const {
    const auto* number = std::get_if<std::int64_t>(&rows.at(row).at(column));
    return number != nullptr ? *number : 0;
}

std::string RegisterRows::text(std::size_t row, std::size_t column) const {
    const RegisterValue& cell = rows.at(row).at(column);
    if (const auto* text = std::get_if<std::string>(&cell))
        return *text;
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&cell))
        return std::string(bytes->begin(), bytes->end());
    return {};
}

std::string sideTableSql(const SideTable& table, const char* idType,
                         const char* const (&types)[3]) {
    std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + table.name + " (id " + idType;
    for (const SideColumn& c : table.columns) {
        sql = sql + ", " + c.name + ' ' + types[static_cast<int>(c.kind)];
        if (c.required)
            sql += " NOT NULL";
    }
    return sql + ", UNIQUE (" + table.unique + "))";
}

std::string nowUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[32] = "";
    if (::gmtime_r(&now, &utc) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace zarv
