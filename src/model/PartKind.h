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

/// One of a kind's own fields: its key in files, its type, and what a new part holds in it (a
/// text, or a number for a decimal, a count or a flag).
struct KindField {
    constexpr KindField(std::string_view k, FieldType t, const char* value = "")
        : key(k), type(t), newText(value) {}
    constexpr KindField(std::string_view k, FieldType t, double value)
        : key(k), type(t), newNumber(value) {}

    std::string_view key;
    FieldType type = FieldType::Text;
    const char* newText = "";
    double newNumber = 0.0;
};

/// A number field of a new part, by its name in the file.
struct FieldDefault {
    std::string_view name;
    double number = 0.0;
};

/// The kind's word in files and on the command line: "motherboard", "fixed drive", ...
[[nodiscard]] std::string_view kindName(PartKind kind);

/// What the dealer calls a part of the kind, in English, NUL-terminated and marked for the
/// catalogue: the kind's word, longer for a case and an other part ("system unit case").
[[nodiscard]] const char* partWord(PartKind kind);

/// The fields a part of `kind` has beside its name, manufacturer and price, in dialog order.
[[nodiscard]] std::span<const KindField> fieldsOf(PartKind kind);

/// What a new part of a kind holds beyond its own fields (`fieldsOf`); every field not named
/// here or there is blank.
struct NewPart {
    /// Its name; a motherboard's type.
    const char* name = "";
    const char* manufacturer = "";
    /// Other fields, by name in the file.
    std::span<const FieldDefault> more;
};

/// What a new part of `kind` holds.
[[nodiscard]] const NewPart& newPartOf(PartKind kind);

/// The kind a word names, in any case; none for a word that names no kind.
[[nodiscard]] std::optional<PartKind> kindNamed(std::string_view word);

} // namespace zarv
