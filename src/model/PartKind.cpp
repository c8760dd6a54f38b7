#include "model/PartKind.h"

#include "model/Said.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zarv {
namespace {

using F = FieldType;

constexpr std::array<KindField, 8> kMotherBoard = {{{"clock_speed", F::Text},
                                                    {"landmark_speed", F::Text},
                                                    {"max_ram", F::Text},
                                                    {"ram", F::Text},
                                                    {"cache", F::Text},
                                                    {"bios", F::Text},
                                                    {"math_sockets", F::Count},
                                                    {"expansion_slots", F::Count}}};
constexpr std::array<KindField, 4> kMonitor = {{{"resolution", F::Text},
                                                {"dot_pitch", F::Decimal},
                                                {"screen_size", F::Text},
                                                {"vertical_frequency", F::Text}}};
constexpr std::array<KindField, 3> kFixedDrive = {
    {{"capacity", F::Text}, {"disk_size", F::Text}, {"access_time", F::Decimal}}};
constexpr std::array<KindField, 4> kFloppyDrive = {{{"capacity", F::Text},
                                                    {"disk_size", F::Text},
                                                    {"access_time", F::Decimal},
                                                    {"media_capacity", F::Text}}};
constexpr std::array<KindField, 1> kKeyBoard = {{{"soft_touch", F::Flag}}};
constexpr std::array<KindField, 2> kCase = {{{"power_supply", F::Text}, {"size_type", F::Text}}};
constexpr std::array<KindField, 2> kMouse = {{{"resolution", F::Text}, {"speed", F::Text}}};
constexpr std::array<KindField, 2> kPrinter = {{{"printer_head", F::Text}, {"speed", F::Text}}};
constexpr std::array<KindField, 2> kModem = {{{"speed", F::Text}, {"internal", F::Flag}}};

/// All that is said of one kind.
struct KindRow {
    PartKind kind;
    const char* name;
    const char* word;
    std::span<const KindField> fields;
};

/// One row a kind, in the enum's order, so that a kind is its row's index.
constexpr std::array kKinds = {
    KindRow{PartKind::MotherBoard, toBeSaid("motherboard"), toBeSaid("motherboard"), kMotherBoard},
    KindRow{PartKind::Monitor, toBeSaid("monitor"), toBeSaid("monitor"), kMonitor},
    KindRow{PartKind::FixedDrive, toBeSaid("fixed drive"), toBeSaid("fixed drive"), kFixedDrive},
    KindRow{PartKind::FloppyDrive, toBeSaid("floppy drive"), toBeSaid("floppy drive"),
            kFloppyDrive},
    KindRow{PartKind::KeyBoard, toBeSaid("keyboard"), toBeSaid("keyboard"), kKeyBoard},
    KindRow{PartKind::Case, toBeSaid("case"), toBeSaid("system unit case"), kCase},
    KindRow{PartKind::Mouse, toBeSaid("mouse"), toBeSaid("mouse"), kMouse},
    KindRow{PartKind::Printer, toBeSaid("printer"), toBeSaid("printer"), kPrinter},
    KindRow{PartKind::Modem, toBeSaid("modem"), toBeSaid("modem"), kModem},
    KindRow{PartKind::Other, toBeSaid("other"), toBeSaid("other upgrade"), {}},
};

// The switch names every kind, so that a kind added to the enum fails to compile (-Wswitch)
// until it is placed here, and then the check below until it has its row.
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
    return false;
}

constexpr bool everyKindInOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        const auto kind = static_cast<PartKind>(i);
        if (kKinds[i].kind != kind || i >= kPartKinds.size() || kPartKinds[i] != kind)
            return false;
        if (isLastKind(kind))
            return i + 1 == kKinds.size() && i + 1 == kPartKinds.size();
    }
    return false;
}
static_assert(everyKindInOrder(), "kKinds and kPartKinds hold every kind once, in enum order");

// A value no kind has (a cast gone wrong) reads as an other part, as a file's unknown kind does.
const KindRow& rowOf(PartKind kind) {
    const auto at = static_cast<std::size_t>(kind);
    return at < kKinds.size() ? kKinds[at] : kKinds.back();
}

} // namespace

std::string_view kindName(PartKind kind) {
    return rowOf(kind).name;
}

const char* partWord(PartKind kind) {
    return rowOf(kind).word;
}

std::span<const KindField> fieldsOf(PartKind kind) {
    return rowOf(kind).fields;
}

std::optional<PartKind> kindNamed(std::string_view word) {
    const auto equal = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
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
