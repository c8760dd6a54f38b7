#pragma once

#include "model/Money.h"
#include "model/PartKind.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

class Computer;

/// One part a pasted list names, with its price as the list gives it.
struct ListedPart {
    /// Line number in the text, from 1.
    std::size_t line = 0;
    /// The list's type ("CPU", "Storage") and item, Windows-1252.
    std::string type;
    std::string item;
    Cents price = 0;
    PartKind kind = PartKind::Other;
};

/// A line of the text that gave no part, kept as it was (UTF-8) with the reason.
struct UnreadLine {
    std::size_t line = 0;
    std::string text;
    std::string reason;
};

/// A total the list states, to be checked against its parts.
struct ListedTotal {
    std::size_t line = 0;
    Cents amount = 0;
};

/// What a pasted part list holds. Every line that is not blank, not a table's header or rule
/// and not a total is either a part or an unread line.
struct PartListReading {
    std::vector<ListedPart> parts;
    std::vector<UnreadLine> unread;
    std::vector<ListedTotal> totals;
    /// Things the dealer should know of the whole text (UTF-8), such as a total that is not
    /// the sum of the parts read.
    std::vector<std::string> notes;

    /// The sum of the parts' prices.
    [[nodiscard]] Cents sum() const;
};

/// Reads a list as a part-picking site gives it: "Type: Item (Price)" lines, or a table with
/// Type, Item and Price columns split by "|", tabs or runs of blanks, with Total lines. The
/// text is UTF-8 (a leading byte-order mark is skipped); a text that is no UTF-8 is read as
/// Windows-1252, with a note.
[[nodiscard]] PartListReading readPartList(std::string_view text);

/// Replaces the parts of `record` with those of the list, keeping its heading texts: the
/// motherboard (a Motherboard line, else the first CPU line), the first monitor, keyboard,
/// case, mouse, printer and modem into their places, every storage line into the drives, and
/// every other part, repeats included, into the other upgrades as "Type: Item", quantity 1.
/// Manufacturers and the kinds' own fields stay blank: the list does not give them.
void placeParts(const PartListReading& reading, Computer& record);

/// Where `placeParts` puts each part, in list order: "motherboard", "other upgrade", ...
[[nodiscard]] std::vector<std::string_view> placesOf(const PartListReading& reading);

/// The amount of a price text as a list writes it: an optional sign, a currency sign ("$",
/// "US$", "€", "£", ...) or none, digits with optional thousands commas and at most two
/// decimals. Empty when the text is no such amount.
[[nodiscard]] std::optional<Cents> listedAmount(std::string_view text);

} // namespace zarv
