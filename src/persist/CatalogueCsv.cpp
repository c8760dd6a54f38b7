/*
 * Turns the text of a catalogue file into checked entries, and entries back into such text.
 * Reading goes in layers over one `Records` cursor: the header is taken first and fixes the
 * columns, then each later record is matched to them by position, converted and handed to
 * `checkEntry`. A failure travels up as a value with its row and, where one cell is to blame, its
 * column; the first one ends the reading, so a caller gets the full list or none of it. Writing
 * keeps no such state and puts out one fixed set of columns under the names the reader knows.
 */
#include "persist/CatalogueCsv.h"

#include "model/Said.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <tuple>

namespace zarv {
namespace {

// Header cells are compared with these after `lowerTrimmed`, so they must stay in lower case.
constexpr std::string_view kKind = "kind", kName = "name", kManufacturer = "manufacturer",
                           kCost = "cost", kPrice = "price", kNote = "note", kChanged = "changed";

/// Splits the text into records of cells as RFC 4180 has it; CR LF or LF ends a record.
class Records {
public:
    // Only the view is kept, so the text must outlive this object.
    explicit Records(std::string_view text) : text_(text) {}

    /// The next record's cells, or none at the end; a malformed record gives its reason.
    Result<std::optional<std::vector<std::string>>, std::string> next() {
        // A CR counts as a line end only with an LF after it; a lone CR is taken as part of a
        // cell.
        while (at_ < text_.size() && (text_[at_] == '\n' || text_.substr(at_, 2) == "\r\n"))
            at_ += text_[at_] == '\n' ? 1 : 2; // a blank line holds no record
        if (at_ >= text_.size())
            return std::optional<std::vector<std::string>>();
        // The cell being filled is `cells.back()`, so a record starts with one empty cell: `a,,b`
        // gives three cells with an empty middle one, and `a,` gives two.
        std::vector<std::string> cells(1);
        for (;;) {
            // A cell is quoted only when the quote is its first character. `1,"a ""b"", c"` gives
            // the cells `1` and `a "b", c`. Commas and line ends between the quotes are plain
            // text, so a record may span several lines.
            if (at_ < text_.size() && text_[at_] == '"') {
                ++at_;
                for (;;) {
                    if (at_ >= text_.size())
                        return Failed{std::string(said("a quoted cell is not closed"))};
                    if (text_[at_] == '"') {
                        // Both quotes are stepped over at once; otherwise the second would be
                        // taken for the closing one.
                        if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                            cells.back() += '"';
                            at_ += 2;
                            continue;
                        }
                        ++at_;
                        break;
                    }
                    cells.back() += text_[at_++];
                }
                // Not even a space may stand between the closing quote and the comma or line end.
                if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' &&
                    text_.substr(at_, 2) != "\r\n")
                    return Failed{std::string(said("text follows a quoted cell's closing quote"))};
            } else {
                while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' &&
                       text_.substr(at_, 2) != "\r\n") {
                    if (text_[at_] == '"')
                        return Failed{
                            std::string(said("a quote inside a cell that is not quoted"))};
                    cells.back() += text_[at_++];
                }
            }
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                cells.emplace_back();
                continue;
            }
            // Both branches above stop only at a comma, a line end or the end of the text, so what
            // stands here is an LF or the CR of a CR LF. The last record needs no line end.
            if (at_ < text_.size())
                at_ += text_[at_] == '\n' ? 1 : 2;
            return std::optional<std::vector<std::string>>(std::move(cells));
        }
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::string lowerTrimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        // `std::tolower` is undefined for negative values, which a byte of UTF-8 text can be as a
        // plain `char`.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return out;
}

bool isKnownColumn(std::string_view name) {
    for (std::string_view c : {kKind, kName, kManufacturer, kCost, kPrice, kNote, kChanged})
        if (c == name)
            return true;
    const auto& keys = allFieldKeys();
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

// Quotes a cell only when it holds a comma, a quote, a CR or an LF, and doubles the quotes inside:
// `5" disk` becomes `"5"" disk"`, which `Records::next` turns back into the same text.
std::string quoted(const std::string& cell) {
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

} // namespace

std::string CsvProblem::describe() const {
    return column.empty() ? said("row %1: %2", {std::to_string(row), reason})
                          : said("row %1, column %2: %3", {std::to_string(row), column, reason});
}

namespace {

/// The header's columns, lowered and trimmed, or what is wrong with it.
Result<std::vector<std::string>, CsvProblem> headerColumns(Records& records) {
    auto header = records.next();
    if (!header.ok())
        return Failed{CsvProblem{1, "", header.reason()}};
    if (!*header)
        return Failed{CsvProblem{1, "",
                                 said("the file is empty; it needs a header row naming the "
                                      "columns")}};
    std::vector<std::string> columns;
    for (const std::string& cell : **header) {
        // Lowering comes before both tests, so `Price` and ` price ` are one column and the second
        // is refused. The problem still shows the cell as the file spells it.
        std::string name = lowerTrimmed(cell);
        if (!isKnownColumn(name))
            return Failed{CsvProblem{1, cell,
                                     said("no such column (the columns are kind, name, "
                                          "manufacturer, cost, price, note, changed and "
                                          "the kinds' own fields)")}};
        if (std::find(columns.begin(), columns.end(), name) != columns.end())
            return Failed{CsvProblem{1, cell, said("the column is named twice")}};
        columns.push_back(std::move(name));
    }
    for (std::string_view needed : {kKind, kName, kPrice})
        if (std::find(columns.begin(), columns.end(), needed) == columns.end())
            return Failed{
                CsvProblem{1, std::string(needed), said("the header has no such column")}};
    return columns;
}

/// The kind's own fields of `given`, a flag's "true" or "false" as the catalogue writes it.
void putFields(std::map<std::string, std::string>& given, CatalogueEntry& entry) {
    // The keys of all kinds are tried, not just those of the entry's own kind, so a value in
    // another kind's column is stored too and reaches `checkEntry`. An empty cell stores nothing:
    // the field is then absent, not empty.
    for (std::string_view key : allFieldKeys()) {
        const auto found = given.find(std::string(key));
        if (found == given.end() || found->second.empty())
            continue;
        std::string value = found->second;
        // This needs `entry.kind` to be set already. Only the two words are rewritten, as ` True `
        // to `TRUE`; other text in a flag's cell goes on unchanged.
        const KindField* field = fieldNamed(entry.kind, key);
        if (field != nullptr && field->type == FieldType::Flag) {
            const std::string word = lowerTrimmed(value);
            if (word == "true" || word == "false")
                value = word == "true" ? "TRUE" : "FALSE";
        }
        entry.fields[std::string(key)] = std::move(value);
    }
}

/// The entry of the CSV row `row`, whose cells the header's `columns` name.
Result<CatalogueEntry, CsvProblem> entryOfRow(std::size_t row,
                                              const std::vector<std::string>& columns,
                                              const std::vector<std::string>& cells) {
    // Names the first column left without a cell: with five columns and three cells that is
    // `columns[3]`, the fourth. Both size tests must come before the loop below, which indexes the
    // cells by column.
    if (cells.size() < columns.size())
        return Failed{CsvProblem{row, columns[cells.size()], said("the row has no such cell")}};
    if (cells.size() > columns.size())
        return Failed{
            CsvProblem{row, "",
                       said("the row has %1 cells; the header names %2 columns",
                            {std::to_string(cells.size()), std::to_string(columns.size())})}};
    CatalogueEntry entry;
    std::map<std::string, std::string> given;
    for (std::size_t c = 0; c < columns.size(); ++c)
        given[columns[c]] = cells[c];
    // `operator[]` gives an empty string for a column the header does not have, so the optional
    // columns need no test of their own.
    const auto kind = kindNamed(lowerTrimmed(given[std::string(kKind)]));
    if (!kind)
        return Failed{CsvProblem{row, std::string(kKind),
                                 said("\"%1\" is no kind (motherboard, monitor, fixed "
                                      "drive, floppy drive, keyboard, case, mouse, printer, "
                                      "modem, other)",
                                      {given[std::string(kKind)]})}};
    entry.kind = *kind;
    entry.name = given[std::string(kName)];
    entry.manufacturer = given[std::string(kManufacturer)];
    entry.note = given[std::string(kNote)];
    entry.changed = given[std::string(kChanged)];
    // The first amount refused is told, by `refusal` of the cell's text.
    std::optional<CsvProblem> refused;
    // A refused amount counts as 0 so that the conversion can go on; that 0 goes no further,
    // because `refused` is tested before the entry is used. The price is converted first, so its
    // problem is told before the cost's.
    const auto amount = [&](std::string_view column, auto refusal) {
        const std::string& text = given[std::string(column)];
        const auto cents = decimalAmount(text);
        if (!cents && !refused)
            refused = CsvProblem{row, std::string(column), refusal(text)};
        return cents.value_or(0);
    };
    entry.price = amount(kPrice, [](const std::string& text) {
        return said("\"%1\" is not a price (a decimal with a point and "
                    "at most two decimals, as 1299.50)",
                    {text});
    });
    // An empty cell leaves the cost unset, which is not the same as a cost of 0.
    if (!given[std::string(kCost)].empty())
        entry.cost = amount(kCost, [](const std::string& text) {
            return said("\"%1\" is not a cost (a decimal with a point "
                        "and at most two decimals, as 950.00)",
                        {text});
        });
    if (refused)
        return Failed{*refused};
    putFields(given, entry);
    if (const auto checked = checkEntry(entry); !checked.ok())
        return Failed{CsvProblem{row, checked.reason().column, checked.reason().reason}};
    return entry;
}

} // namespace

Result<std::vector<CatalogueEntry>, CsvProblem> readCatalogueCsv(std::string_view bytes) {
    // Left in place, the mark would become part of the first column's name, which would then be
    // unknown.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    Records records(bytes);
    const auto columns = headerColumns(records);
    if (!columns.ok())
        return Failed{columns.reason()};
    std::vector<CatalogueEntry> entries;
    std::map<std::tuple<PartKind, std::string, std::string>, std::size_t> rowOf;
    // Counts records, not lines of text: blank lines are passed over uncounted, and a quoted cell
    // with line breaks stays within one row.
    for (std::size_t row = 2;; ++row) {
        auto record = records.next();
        if (!record.ok())
            return Failed{CsvProblem{row, "", record.reason()}};
        if (!*record)
            break;
        auto entry = entryOfRow(row, *columns, **record);
        if (!entry.ok())
            return Failed{entry.reason()};
        // `try_emplace` leaves a key that is there alone, so `before` still holds the earlier row:
        // with the same part in rows 3 and 8, the problem is at row 8 and names row 3. The key
        // copies the strings, so the entry can be moved away afterwards.
        const auto [before, added] =
            rowOf.try_emplace({entry->kind, entry->name, entry->manufacturer}, row);
        if (!added)
            return Failed{CsvProblem{row, "",
                                     said("the same part (kind, name and manufacturer) as row %1",
                                          {std::to_string(before->second)})}};
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::string writeCatalogueCsv(std::span<const CatalogueEntry> entries) {
    // The cells of each entry are appended below in this same order; a column added here needs its
    // cell at the same place there.
    std::vector<std::string_view> columns = {kKind, kName, kManufacturer, kCost, kPrice};
    for (std::string_view key : allFieldKeys())
        columns.push_back(key);
    columns.push_back(kNote);
    columns.push_back(kChanged);
    std::string out;
    for (std::size_t c = 0; c < columns.size(); ++c)
        out += (c == 0 ? "" : ",") + std::string(columns[c]);
    out += "\r\n";
    for (const CatalogueEntry& entry : entries) {
        out += quoted(std::string(kindName(entry.kind)));
        out += ',' + quoted(entry.name);
        out += ',' + quoted(entry.manufacturer);
        // An unknown cost becomes an empty cell, which reads back as unknown.
        out += ',' + (entry.cost ? decimalText(*entry.cost) : std::string());
        out += ',' + decimalText(entry.price);
        for (std::string_view key : allFieldKeys()) {
            const auto found = entry.fields.find(std::string(key));
            out += ',' + (found == entry.fields.end() ? std::string() : quoted(found->second));
        }
        out += ',' + quoted(entry.note);
        out += ',' + quoted(entry.changed);
        out += "\r\n";
    }
    return out;
}

} // namespace zarv
