/*
 * Reads a pasted list of parts, as a table or as "Type: Item (Price)" lines, and puts its parts
 * into a computer. `readPartList` settles the encoding, then feeds the lines in order to a
 * `Reader`, which remembers the last table header and files what it finds as parts, totals or
 * unread lines with a reason. Prices are whole cents, and an empty failure reason means that the
 * text is no amount at all, which lets the caller look elsewhere for one. `placements` decides
 * where the parts go, both for the names `placesOf` shows and for what `placeParts` does, so the
 * two agree.
 */
#include "model/PartList.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "model/Said.h"
#include "model/Text1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <type_traits>

namespace zarv {
namespace {

constexpr Cents kLargestListedCents = 9'999'999'999; // 99,999,999.99, what a typed price may be

// The carriage return counts as a blank, so lines ending in CR LF lose it when trimmed.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the same characters, so it lives no longer than they do.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // A no-break space is a blank too, as web pages paste it.
    while (text.starts_with("\xC2\xA0"))
        text = trimmed(text.substr(2));
    // A no-break space may hide further plain blanks, so the rest is trimmed afresh after one is
    // removed.
    while (text.ends_with("\xC2\xA0"))
        text = trimmed(text.substr(0, text.size() - 2));
    return text;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return out;
}

// `word` must be in lower case, since only `text` is lowered. A text shorter than the word
// compares unequal.
bool startsWithWord(std::string_view text, std::string_view word) {
    return lower(text.substr(0, word.size())) == word;
}

/// The cell without its Markdown: emphasis marks go, a link keeps its text.
std::string cleaned(std::string_view cell) {
    std::string text;
    cell = trimmed(cell);
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // An asterisk goes wherever it stands, but an underscore only as one of a pair, so that
        // "WD_BLACK" keeps its own.
        if (cell[i] == '*' || (cell[i] == '_' && (i + 1 < cell.size() && cell[i + 1] == '_'))) {
            if (cell[i] == '_')
                ++i;
            continue;
        }
        if (cell[i] == '[') {
            const std::size_t close = cell.find("](", i);
            // Without a closing parenthesis this is no link, and the bracket is copied as an
            // ordinary character.
            const std::size_t end = close == std::string_view::npos ? close : cell.find(')', close);
            if (end != std::string_view::npos) {
                text += cell.substr(i + 1, close - i - 1);
                i = end;
                continue;
            }
        }
        text += cell[i];
    }
    // Trimmed again because removed marks may have covered blanks: "** Case **" leaves " Case ".
    return std::string(trimmed(text));
}

enum class Split { Pipes, Tabs, Blanks };

// Cuts a line into trimmed views of itself. Pipes and tabs keep empty cells, so that later columns
// hold their places; with blanks a run of them is one gap, and an empty cell cannot show.
std::vector<std::string_view> cellsOf(std::string_view line, Split split) {
    std::vector<std::string_view> cells;
    if (split == Split::Blanks) {
        std::size_t start = 0;
        while (start < line.size()) {
            // Two spaces part cells and one does not: "CPU   Ryzen 5  $10.00" gives "CPU", "Ryzen
            // 5" and "$10.00".
            std::size_t gap = line.find("  ", start);
            if (gap == std::string_view::npos)
                gap = line.size();
            cells.push_back(trimmed(line.substr(start, gap - start)));
            start = gap;
            while (start < line.size() && isBlank(line[start]))
                ++start;
        }
        return cells;
    }
    const char separator = split == Split::Pipes ? '|' : '\t';
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        // At the last cell `at` is npos, and `substr` shortens the oversized length to what is
        // left.
        cells.push_back(trimmed(line.substr(start, at - start)));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    // A row framed as "| a | b |" has empty cells outside its frame.
    if (split == Split::Pipes) {
        const std::string_view whole = trimmed(line);
        if (whole.starts_with('|'))
            cells.erase(cells.begin());
        // The size test keeps the one bar of a lone "|" from counting as both ends of a frame.
        if (whole.size() > 1 && whole.ends_with('|') && !cells.empty())
            cells.pop_back();
    }
    return cells;
}

// Recognises the line under a Markdown header, such as "|---|:---:|". An empty cell makes it an
// ordinary row. No cells at all would pass, but `tableRow` has refused that before it asks.
bool isRule(const std::vector<std::string_view>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](std::string_view cell) {
        return !cell.empty() && cell.find_first_not_of(":- ") == std::string_view::npos;
    });
}

/// A table's layout, once its header row was seen.
struct Table {
    Split split = Split::Pipes;
    std::size_t type = 0;
    std::size_t item = 1;
    std::size_t price = 2;
};

// Tries the three ways of splitting in turn and takes the first that yields all three columns. The
// columns may stand in any order and among others: "Price | Type | Item" gives type 1, item 2 and
// price 0. The split found is kept in the table, so that the rows below are cut as their header
// was.
std::optional<Table> headerOf(std::string_view line) {
    for (Split split : {Split::Pipes, Split::Tabs, Split::Blanks}) {
        const auto cells = cellsOf(line, split);
        if (cells.size() < 3)
            continue;
        std::array<std::optional<std::size_t>, 3> at;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string word = lower(cleaned(cells[i]));
            if (word == "type" || word == "component")
                at[0] = i;
            else if (word == "item" || word == "part" || word == "name")
                at[1] = i;
            else if (word == "price")
                at[2] = i;
        }
        if (at[0] && at[1] && at[2])
            return Table{split, *at[0], *at[1], *at[2]};
    }
    return std::nullopt;
}

/// An amount's text without its sign and currency.
struct BareAmount {
    std::string_view text;
    bool negative = false;
    bool currency = false; ///< a currency sign or code stood with it
};

BareAmount bareAmount(std::string_view text) {
    BareAmount bare{trimmed(text)};
    const auto takeSign = [&bare] {
        if (bare.text.starts_with('-') || bare.text.starts_with("\xE2\x88\x92")) {
            bare.negative = true;
            // The ASCII hyphen is one byte, the Unicode minus sign three.
            bare.text = trimmed(bare.text.substr(bare.text.starts_with('-') ? 1 : 3));
        }
    };
    takeSign();
    for (std::string_view sign :
         {"US$", "CA$", "C$", "A$", "AU$", "NZ$", "$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"}) {
        if (bare.text.starts_with(sign)) {
            bare.text = trimmed(bare.text.substr(sign.size()));
            bare.currency = true;
            break;
        }
    }
    // The sign may stand before or after the currency, as in "-$5" and "$-5", but is taken once:
    // "-$-5" keeps its second minus, which `amountOf` then refuses.
    if (!bare.negative)
        takeSign();
    for (std::string_view code : {" USD", " CAD", " EUR", " GBP", " AUD"}) {
        if (bare.text.ends_with(code)) {
            bare.text = trimmed(bare.text.substr(0, bare.text.size() - code.size()));
            bare.currency = true;
        }
    }
    return bare;
}

/// An amount, or why the text is none (UTF-8, as the list): an empty reason when it is no
/// amount at all, else why an amount cannot be kept.
using Price = Result<Cents, std::string>;

// Reads digits, with commas allowed between groups of three, and an optional fraction, and
// requires the text to end there. With `bareNeedsCents` a number without a currency must have
// exactly two decimals, so that the 400 in "Mouse 400" is not taken for a price. "$1,299.5" gives
// whole 1299 and fraction 50, so 129950 cents.
Price amountOf(std::string_view typed, bool bareNeedsCents) {
    const auto [text, negative, currency] = bareAmount(typed);
    std::size_t i = 0;
    Cents whole = 0;
    std::size_t digits = 0;
    std::size_t group = 0;
    bool grouped = false;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            // The first group has one to three digits and a later one exactly three: "1,299"
            // passes, while "1234,567" and "1,29,000" do not.
            if (digits == 0 || (grouped && group != 3) || (!grouped && digits > 3))
                return Failed{std::string()};
            grouped = true;
            group = 0;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        ++digits;
        ++group;
        // Past the limit the digits are still scanned but no longer added up, so `whole` cannot
        // overflow and the rest of the text is still checked for being an amount.
        if (tooLarge)
            continue;
        whole = whole * 10 + (c - '0');
        tooLarge = whole > kLargestListedCents / 100;
    }
    if (digits == 0 || (grouped && group != 3))
        return Failed{std::string()};
    std::size_t decimals = 0;
    Cents fraction = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            ++decimals;
            // Zeros beyond the cents lose nothing, so "9.9900" is 9.99, but "9.999" is refused
            // with a reason rather than rounded.
            if (decimals <= 2)
                fraction = fraction * 10 + (text[i] - '0');
            else if (text[i] != '0')
                return Failed{said("the price %1 has more than two decimals", {text})};
        }
        if (decimals == 0)
            return Failed{std::string()};
    }
    // Something follows the number, as in "8 GB", so this is no amount.
    if (i != text.size())
        return Failed{std::string()};
    if (!currency && bareNeedsCents && decimals != 2)
        return Failed{std::string()};
    // Told only now, once the text has proved to be an amount; a long number within other text is
    // not called a price.
    if (tooLarge)
        return Failed{said("the price %1 is more than 99,999,999.99", {text})};
    // A single decimal is tens of cents: ".5" is 50.
    if (decimals == 1)
        fraction *= 10;
    const Cents cents = whole * 100 + fraction;
    if (cents > kLargestListedCents)
        return Failed{said("the price %1 is more than 99,999,999.99", {text})};
    return negative ? -cents : cents;
}

/// The price a price cell or parenthesis holds: "$189.99 @ Amazon", "Purchased For $10.00".
Price priceIn(std::string_view text, bool bareNeedsCents) {
    std::string_view price = trimmed(text);
    // The 14 below is the length of this phrase with its closing blank.
    if (startsWithWord(price, "purchased for "))
        price = trimmed(price.substr(14));
    // What follows " @" is the seller: "$189.99 @ Amazon" leaves "$189.99", which is 18999 cents.
    const std::size_t at = price.find(" @");
    if (at != std::string_view::npos)
        price = trimmed(price.substr(0, at));
    return amountOf(price, bareNeedsCents);
}

// The whole type must match one of the words, in any letter case. "CPU" is a motherboard, while
// "CPU Cooler" matches none and becomes an other part.
PartKind kindOf(std::string_view type) {
    const std::string word = lower(type);
    const auto any = [&](std::initializer_list<std::string_view> words) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    if (any({"cpu", "processor", "motherboard", "mainboard", "cpu/motherboard"}))
        return PartKind::MotherBoard;
    if (any({"monitor", "display", "screen"}))
        return PartKind::Monitor;
    if (any({"storage", "hard drive", "hard disk", "hdd", "ssd", "fixed drive", "fixed disk",
             "disk drive", "drive"}))
        return PartKind::FixedDrive;
    if (any({"floppy", "floppy drive", "floppy disk drive"}))
        return PartKind::FloppyDrive;
    if (any({"keyboard"}))
        return PartKind::KeyBoard;
    if (any({"case", "system unit case", "chassis"}))
        return PartKind::Case;
    if (any({"mouse", "pointing device"}))
        return PartKind::Mouse;
    if (any({"printer"}))
        return PartKind::Printer;
    if (any({"modem"}))
        return PartKind::Modem;
    return PartKind::Other;
}

bool isTotal(std::string_view cell) {
    return startsWithWord(cell, "total");
}

class Reader {
public:
    explicit Reader(PartListReading& reading) : reading_(reading) {}

    void line(std::size_t number, std::string_view text) {
        text = trimmed(text);
        if (text.empty())
            return;
        // Looked for before anything else, so a second header further down replaces the first and
        // its rows are read by its own columns.
        if (auto header = headerOf(text)) {
            table_ = header;
            return;
        }
        // Blank lines do not end a table. A line that does not split into cells as the header did
        // may still be a "Type: Item" line.
        if (table_ && tableRow(number, text))
            return;
        colonLine(number, text);
    }

private:
    void unread(std::size_t number, std::string_view text, std::string reason) {
        reading_.unread.push_back({number, std::string(text), std::move(reason)});
    }

    void total(std::size_t number, std::string_view text, std::string_view amount) {
        // A line already known as a total may give its amount without currency or cents, so
        // "Total: 500" is 50000 cents.
        const auto cents = priceIn(amount, false);
        if (cents.ok())
            reading_.totals.push_back({number, *cents});
        else
            unread(number, text,
                   cents.reason().empty() ? said("a total without an amount") : cents.reason());
    }

    // Files the line as a part, or as unread with the first thing found missing: the price, the
    // type, the item, then letters Windows-1252 cannot hold.
    void part(std::size_t number, std::string_view text, std::string_view type,
              std::string_view item, const Price& price) {
        if (!price.ok())
            return unread(number, text, price.reason().empty() ? said("no price") : price.reason());
        if (type.empty())
            return unread(number, text, said("no type"));
        if (item.empty())
            return unread(number, text, said("no item"));
        auto type1252 = utf8To1252(type);
        auto item1252 = utf8To1252(item);
        if (!type1252.ok())
            return unread(number, text, type1252.reason().describe());
        if (!item1252.ok())
            return unread(number, text, item1252.reason().describe());
        // The kind is judged from the UTF-8 `type`; the part keeps the converted texts.
        reading_.parts.push_back(
            {number, std::move(*type1252), std::move(*item1252), *price, kindOf(type)});
    }

    bool tableRow(std::size_t number, std::string_view text) {
        const auto cells = cellsOf(text, table_->split);
        // False hands the line on to `colonLine`. From here on the row counts as dealt with, even
        // when it ends up unread.
        if (cells.size() < 2)
            return false;
        if (isRule(cells))
            return true;
        const auto cell = [&](std::size_t at) {
            // A row shorter than the header has nothing in its missing columns, which reads as
            // empty.
            return at < cells.size() ? cleaned(cells[at]) : std::string();
        };
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i != table_->price && isTotal(cleaned(cells[i]))) {
                // A total's amount may stand left of the price column when the row is short.
                std::string amount = cell(table_->price);
                // Searches from the right end back to the cell after the label. In "| Total |
                // $500.00 |" under three columns, the price cell is missing and cell 1 supplies
                // the amount.
                for (std::size_t j = cells.size(); amount.empty() && j-- > i + 1;)
                    amount = cell(j);
                total(number, text, amount);
                return true;
            }
        }
        const std::string type = cell(table_->type);
        const std::string item = cell(table_->item);
        part(number, text, type, item, priceIn(cell(table_->price), false));
        return true;
    }

    void colonLine(std::size_t number, std::string_view text) {
        // The first colon ends the type; later ones belong to the item. The halves are cleaned
        // separately, so "**CPU:** Ryzen" gives "CPU" and "Ryzen".
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos)
            return unread(number, text, said("not a part (Type: Item (Price))"));
        const std::string type = cleaned(text.substr(0, colon));
        const std::string rest = cleaned(text.substr(colon + 1));
        if (isTotal(type))
            return total(number, text, rest);
        // `item` views `rest`, which therefore must live, unchanged, until `part` has copied from
        // it.
        std::string_view item = rest;
        Price price = Failed{std::string()};
        if (item.ends_with(')')) {
            // The price is the last parenthesis; an item may have its own, "(2 x 8 GB)".
            int depth = 0;
            std::size_t open = item.size();
            while (open-- > 0) {
                // Going backwards, a closing parenthesis adds one and an opening one takes one
                // off, so zero marks the partner of the last. If there is none, `open` wraps round
                // to the largest value and the test after the loop fails.
                depth += item[open] == ')' ? 1 : item[open] == '(' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            if (open < item.size()) {
                // In "X ($5.00)", of size 9 with `open` at 2, this takes the 5 characters from 3
                // on: "$5.00".
                price = priceIn(item.substr(open + 1, item.size() - open - 2), true);
                // A price that cannot be kept is cut off too, and its reason is reported. A
                // parenthesis holding no amount, such as "(2 x 8 GB)", stays in the item.
                if (price.ok() || !price.reason().empty())
                    item = trimmed(item.substr(0, open));
            }
        }
        if (!price.ok() && price.reason().empty()) {
            // "Item $189.99" or "Item - $189.99"
            const std::size_t blank = item.find_last_of(' ');
            if (blank != std::string_view::npos) {
                // Only the last word is tried, and a bare number needs its cents: "Mouse 19.99"
                // has a price, "Mouse 400" has none.
                price = priceIn(item.substr(blank + 1), true);
                if (price.ok() || !price.reason().empty()) {
                    item = trimmed(item.substr(0, blank));
                    for (std::string_view dash : {"-", "\xE2\x80\x93", "\xE2\x80\x94"})
                        if (item.ends_with(dash))
                            item = trimmed(item.substr(0, item.size() - dash.size()));
                }
            }
        }
        part(number, text, type, item, price);
    }

    PartListReading& reading_;
    std::optional<Table> table_;
};

/// Where a listed part goes: the slot of its kind, the drives, or the other upgrades.
enum class Place { Slot, Drive, OtherUpgrade };

// Gives one place for each part, in the list's order, so that callers can match the two by index.
std::vector<Place> placements(const PartListReading& reading) {
    const auto& parts = reading.parts;
    // A Motherboard line is the motherboard; only without one does a CPU line take its place.
    auto board = std::find_if(parts.begin(), parts.end(), [](const ListedPart& p) {
        return p.kind == PartKind::MotherBoard && lower(p.type).find("board") != std::string::npos;
    });
    if (board == parts.end())
        board = std::find_if(parts.begin(), parts.end(),
                             [](const ListedPart& p) { return p.kind == PartKind::MotherBoard; });
    std::vector<Place> places;
    std::array<bool, kPartKinds.size()> taken{};
    for (auto p = parts.begin(); p != parts.end(); ++p) {
        switch (p->kind) {
        case PartKind::MotherBoard:
            // With both a CPU and a Motherboard line, the CPU becomes an other upgrade, even when
            // it comes first.
            places.push_back(p == board ? Place::Slot : Place::OtherUpgrade);
            continue;
        case PartKind::FixedDrive:
        case PartKind::FloppyDrive:
            places.push_back(Place::Drive);
            continue;
        case PartKind::Other:
            places.push_back(Place::OtherUpgrade);
            continue;
        default:
            break;
        }
        // Only the first part of a kind sold once takes its slot.
        const auto kind = static_cast<std::size_t>(p->kind);
        // A second monitor goes to the other upgrades, so it is kept without displacing the first.
        places.push_back(taken[kind] ? Place::OtherUpgrade : Place::Slot);
        taken[kind] = true;
    }
    return places;
}

double dollars(Cents cents) {
    return static_cast<double>(cents) / 100.0;
}

/// A new part of class `Part` called `name` (a motherboard's type, any other part's name),
/// one of it at `price`.
template <class Part> std::unique_ptr<Part> listedAs(std::string name, Cents price) {
    auto part = std::make_unique<Part>();
    // Chosen at compile time, so a class needs only the setters of the branches that apply to it.
    if constexpr (std::is_same_v<Part, MotherBoard>)
        part->setType(std::move(name));
    else
        part->setName(std::move(name));
    if constexpr (std::is_base_of_v<PricedComponent, Part>) {
        part->setExactPrice(dollars(price));
    } else {
        part->setQuantity(1);
        part->setUnitPrice(dollars(price));
    }
    return part;
}

/// Puts `listed` in the slot of the one class of `Parts` whose kind it is.
template <class... Parts> void putInSlot(const ListedPart& listed, Computer& record) {
    ((Parts::kKind == listed.kind ? record.setPart(listedAs<Parts>(listed.item, listed.price))
                                  : void()),
     ...);
}

} // namespace

Cents PartListReading::sum() const {
    Cents sum = 0;
    for (const ListedPart& part : parts)
        sum = addCents(sum, part.price);
    return sum;
}

// Takes a bare number as well: "500" is 50000 cents. A seller after " @" is not removed here, so
// such a text gives nothing.
std::optional<Cents> listedAmount(std::string_view text) {
    const auto amount = amountOf(text, false);
    return amount.ok() ? std::optional<Cents>(*amount) : std::nullopt;
}

PartListReading readPartList(std::string_view text) {
    PartListReading reading;
    // Declared out here because `text` may become a view of it and is read until the end of the
    // function.
    std::string decoded;
    // The byte order mark goes first; left in place, it would become part of the first line's type
    // or header.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (!isUtf8(text)) {
        decoded = codepage::toUtf8(text);
        text = decoded;
        reading.notes.push_back(said("The text is not UTF-8; it was read as Windows-1252."));
    }
    Reader reader(reading);
    std::size_t number = 0;
    // Runs once more when `start` equals the size, so a last line without a newline is read; after
    // a final newline it meets an empty line, which the reader ignores.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        reader.line(number + 1, text.substr(start, end - start));
        start = end + 1;
    }
    const Cents sum = reading.sum();
    // One matching total is enough, since a list may show several, such as before and after a
    // discount. Unread lines are not in the sum, so a part that could not be read may bring up
    // this note.
    if (!reading.totals.empty() &&
        std::none_of(reading.totals.begin(), reading.totals.end(),
                     [&](const ListedTotal& t) { return t.amount == sum; }))
        reading.notes.push_back(
            said("The list's total, %1, is not the sum of the parts read, %2.",
                 {formatMoney(reading.totals.back().amount, 0), formatMoney(sum, 0)}));
    return reading;
}

std::vector<std::string_view> placesOf(const PartListReading& reading) {
    std::vector<std::string_view> names;
    const auto places = placements(reading);
    for (std::size_t i = 0; i < places.size(); ++i)
        names.push_back(places[i] == Place::Slot    ? kindName(reading.parts[i].kind)
                        : places[i] == Place::Drive ? "drive"
                                                    : "other upgrade");
    return names;
}

namespace {

/// Puts one listed part in the place the list gives it.
void placePart(Place place, const ListedPart& listed, Computer& record) {
    switch (place) {
    case Place::Slot:
        // These classes must cover the kinds `placements` gives a slot. A kind without its class
        // here would match nothing, and its part would vanish silently.
        putInSlot<MotherBoard, Monitor, KeyBoard, Case, Mouse, PrinterDevice, Modem>(listed,
                                                                                     record);
        break;
    case Place::Drive:
        if (listed.kind == PartKind::FloppyDrive) {
            auto floppy = listedAs<FloppyDrive>(listed.item, listed.price);
            // `listedAs` sets just the name, quantity and price, so the flag is set separately.
            floppy->setIsFloppy(1);
            record.appendDrive(std::move(floppy));
        } else {
            record.appendDrive(listedAs<FixedDrive>(listed.item, listed.price));
        }
        break;
    case Place::OtherUpgrade:
        // The type goes into the name, since an other upgrade has no field for it: "Memory: 16
        // GB".
        record.appendOtherUpgrade(
            listedAs<OtherParts>(listed.type + ": " + listed.item, listed.price));
        break;
    }
}

} // namespace

void placeParts(const PartListReading& reading, Computer& record) {
    // What the record held goes first, so placing the same list twice does not double its drives
    // and upgrades.
    record.removeParts();
    const auto places = placements(reading);
    for (std::size_t i = 0; i < places.size(); ++i)
        placePart(places[i], reading.parts[i], record);
}

} // namespace zarv
