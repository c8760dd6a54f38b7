#pragma once

#include <array>
#include <optional>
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

/// The kind's word in files and on the command line: "motherboard", "fixed drive", ...
[[nodiscard]] std::string_view kindName(PartKind kind);

/// The kind a word names, in any case; none for a word that names no kind.
[[nodiscard]] std::optional<PartKind> kindNamed(std::string_view word);

} // namespace zarv
