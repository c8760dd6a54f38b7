/*
 * Holds, in constant tables, what sets one kind of part apart from another: its words, its own
 * fields and what a new part starts with. The lookups go through `rowOf`, which uses the enum's
 * value as the index into `kKinds`, so the order of the rows carries meaning. Checks at compile
 * time tie that order to the enum and to `kPartKinds`. `kindNamed` goes the other way, from a word
 * to its kind, by searching the names. The tables live as long as the program, so the views and
 * references handed out stay valid.
 */
#include "model/PartKind.h"

#include "model/Said.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zarv {
namespace {

using F = FieldType;

// The type of the third value picks the `KindField` constructor: a quoted text fills `newText`, a
// number fills `newNumber`. It must suit the `FieldType` beside it, since nothing here checks that
// the two agree.
constexpr std::array<KindField, 8> kMotherBoard = {{{"clock_speed", F::Text, "25MHz"},
                                                    {"landmark_speed", F::Text, "33MHz"},
                                                    {"max_ram", F::Text, "8MB"},
                                                    {"ram", F::Text, "1MB"},
                                                    {"cache", F::Text, "0KB"},
                                                    {"bios", F::Text, "AMI 256KB"},
                                                    {"math_sockets", F::Count, 2},
                                                    {"expansion_slots", F::Count, 8}}};
constexpr std::array<KindField, 4> kMonitor = {{{"resolution", F::Text, "1024x768"},
                                                {"dot_pitch", F::Decimal, 0.28},
                                                {"screen_size", F::Text, "14-inch"},
                                                {"vertical_frequency", F::Text, "50-90Hz"}}};
constexpr std::array<KindField, 3> kFixedDrive = {{{"capacity", F::Text, "42-MB"},
                                                   {"disk_size", F::Text, "5.25-in"},
                                                   {"access_time", F::Decimal, 28.0}}};
constexpr std::array<KindField, 4> kFloppyDrive = {{{"capacity", F::Text, "1.44MB"},
                                                    {"disk_size", F::Text, "3.50-in"},
                                                    {"access_time", F::Decimal, 48.0},
                                                    {"media_capacity", F::Text, "1.44MB"}}};
// With no third value the text constructor is chosen and `newNumber` stays 0.0, so the flag starts
// as 0. Writing a plain 0 would not compile, as it converts equally well to a null pointer and to
// a double; 0.0 would.
constexpr std::array<KindField, 1> kKeyBoard = {{{"soft_touch", F::Flag}}};
constexpr std::array<KindField, 2> kCase = {
    {{"power_supply", F::Text, "200"}, {"size_type", F::Text, "MiniTower"}}};
constexpr std::array<KindField, 2> kMouse = {
    {{"resolution", F::Text, "400 dpi"}, {"speed", F::Text, "Adjustable"}}};
constexpr std::array<KindField, 2> kPrinter = {
    {{"printer_head", F::Text, "9-PIN"}, {"speed", F::Text, "192/38 CPS"}}};
constexpr std::array<KindField, 2> kModem = {
    {{"speed", F::Text, "2400-BPS"}, {"internal", F::Flag, 1}}};

// A part sold in a quantity is sold once; a floppy drive reports as one.
constexpr std::array<FieldDefault, 1> kOne = {{{"quantity", 1}}};
constexpr std::array<FieldDefault, 1> kFloppy = {{{"isFloppy", 1}}};

/// All that is said of one kind.
struct KindRow {
    // Repeats what the row's position already says, so that `everyKindInOrder` can compare the
    // two.
    PartKind kind;
    const char* name;
    const char* word;
    // A view of one of the arrays above, not a copy; empty for an other part, which has no fields
    // of its own.
    std::span<const KindField> fields;
    /// What the shop puts in a new part of the kind.
    NewPart part;
};

/// One row a kind, in the enum's order, so that a kind is its row's index.
constexpr std::array kKinds = {
    KindRow{PartKind::MotherBoard,
            toBeSaid("motherboard"),
            toBeSaid("motherboard"),
            kMotherBoard,
            {"80386-25 CPU", "Any Computer, Inc.", {}}},
    KindRow{PartKind::Monitor,
            toBeSaid("monitor"),
            toBeSaid("monitor"),
            kMonitor,
            {"Color Super VGA Monitor", "Packard Bell Electronics, Inc.", {}}},
    KindRow{PartKind::FixedDrive,
            toBeSaid("fixed drive"),
            toBeSaid("fixed drive"),
            kFixedDrive,
            {"42 MegaByte Fixed Drive", "Seagate .....", {}}},
    KindRow{PartKind::FloppyDrive,
            toBeSaid("floppy drive"),
            toBeSaid("floppy drive"),
            kFloppyDrive,
            {"Panasonic Floppy Drive", "Panasonic Electronics, Inc.", kFloppy}},
    KindRow{PartKind::KeyBoard,
            toBeSaid("keyboard"),
            toBeSaid("keyboard"),
            kKeyBoard,
            {"101 Key Enhanced Keyboard", "Chicony Computer, Inc.", kOne}},
    KindRow{PartKind::Case,
            toBeSaid("case"),
            toBeSaid("system unit case"),
            kCase,
            {"System Unit Case", "Any Computer, Inc.", kOne}},
    KindRow{PartKind::Mouse,
            toBeSaid("mouse"),
            toBeSaid("mouse"),
            kMouse,
            {"Pointing Device Mouse", "LogiTech, Inc.", kOne}},
    KindRow{PartKind::Printer,
            toBeSaid("printer"),
            toBeSaid("printer"),
            kPrinter,
            {"Printing Device Printer", "Panasonic Electronics, Inc.", kOne}},
    KindRow{PartKind::Modem,
            toBeSaid("modem"),
            toBeSaid("modem"),
            kModem,
            {"Communication Device Modem", "Any Computer, Inc.", kOne}},
    KindRow{PartKind::Other,
            toBeSaid("other"),
            toBeSaid("other upgrade"),
            {},
            {"", "Any Computer, Inc.", kOne}},
};

// The switch names every kind, so that a kind added to the enum fails to compile (-Wswitch)
// until it is placed here, and then the checks below until it has its rows.
constexpr bool isLastKind(PartKind kind) {
    switch (kind) {
    case PartKind::MotherBoard:
    case PartKind::Monitor:
    case PartKind::FixedDrive:
    case PartKind::FloppyDrive:
    case PartKind::KeyBoard:
    case PartKind::Case:
    case PartKind::Mouse:
    case PartKind::Printer:
    case PartKind::Modem:
        return false;
    case PartKind::Other:
        return true;
    }
    // Reached only by a value outside the enum. There is no `default` above because it would
    // silence the warning the switch relies on.
    return false;
}

// Walks the rows and `kPartKinds` together and succeeds only at the last kind, when both lists end
// there too. With ten kinds, Other stands at index 9 and both sizes must be 10; a missing, swapped
// or surplus entry gives false.
template <class Rows> constexpr bool everyKindInOrder(const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto kind = static_cast<PartKind>(i);
        // The size is tested before `kPartKinds[i]` is read, so a shorter `kPartKinds` fails the
        // check instead of being read past its end.
        if (rows[i].kind != kind || i >= kPartKinds.size() || kPartKinds[i] != kind)
            return false;
        if (isLastKind(kind))
            return i + 1 == rows.size() && i + 1 == kPartKinds.size();
    }
    // The rows ran out before the last kind was met.
    return false;
}
static_assert(everyKindInOrder(kKinds),
              "kKinds and kPartKinds hold every kind once, in enum order");

// A value no kind has (a cast gone wrong) reads as an other part, as a file's unknown kind does.
template <class Rows> const auto& rowOf(const Rows& rows, PartKind kind) {
    // A negative value becomes a huge unsigned one, so the single comparison below catches values
    // on both sides of the enum.
    const auto at = static_cast<std::size_t>(kind);
    // The last row is Other's, as the assertion above guarantees. The result is a reference into
    // the table, which `newPartOf` passes on; a copy would leave it dangling.
    return at < rows.size() ? rows[at] : rows.back();
}

} // namespace

std::string_view kindName(PartKind kind) {
    return rowOf(kKinds, kind).name;
}

const char* partWord(PartKind kind) {
    return rowOf(kKinds, kind).word;
}

std::span<const KindField> fieldsOf(PartKind kind) {
    return rowOf(kKinds, kind).fields;
}

const NewPart& newPartOf(PartKind kind) {
    return rowOf(kKinds, kind).part;
}

// The whole word must match: "Fixed Drive" finds the fixed drive, while "drive" or a name with
// blanks around it finds nothing. It is compared with `kindName`, not `partWord`, so "system unit
// case" names no kind.
std::optional<PartKind> kindNamed(std::string_view word) {
    const auto equal = [](std::string_view a, std::string_view b) {
        // The sizes are compared first because `std::equal` reads as many characters from `b` as
        // `a` has.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // `std::tolower` is undefined for negative values other than EOF, which a plain
                   // char above 127 may be; hence the casts.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (PartKind kind : kPartKinds)
        if (equal(word, kindName(kind)))
            return kind;
    return std::nullopt;
}

} // namespace zarv
