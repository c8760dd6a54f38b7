#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zarv {

/// The kinds of part a configuration holds, as the catalogue sorts them.
enum class PartKind {
    MotherBoard,
    Monitor,
    FixedDrive,
    FloppyDrive,
    KeyBoard,
    Case,
    Mouse,
    Printer,
    Modem,
    Other,
};

inline constexpr std::array kPartKinds = {
    PartKind::MotherBoard, PartKind::Monitor, PartKind::FixedDrive, PartKind::FloppyDrive,
    PartKind::KeyBoard,    PartKind::Case,    PartKind::Mouse,      PartKind::Printer,
    PartKind::Modem,       PartKind::Other};

/// What a kind's own field holds, and so how its text is checked.
enum class FieldType { Text, Decimal, Count, Flag };

/// One of a kind's own fields: its key in files, and its type.
struct KindField {
    std::string_view key;
    FieldType type = FieldType::Text;
};

/// The kind's word in files and on the command line: "motherboard", "fixed drive", ...
[[nodiscard]] std::string_view kindName(PartKind kind);

/// What the dealer calls a part of the kind, in English, NUL-terminated and marked for the
/// catalogue: the kind's word, longer for a case and an other part ("system unit case").
[[nodiscard]] const char* partWord(PartKind kind);

/// The fields a part of `kind` has beside its name, manufacturer and price, in dialog order.
[[nodiscard]] std::span<const KindField> fieldsOf(PartKind kind);

/// The kind a word names, in any case; none for a word that names no kind.
[[nodiscard]] std::optional<PartKind> kindNamed(std::string_view word);

} // namespace zarv
