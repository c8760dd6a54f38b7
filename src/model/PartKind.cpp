#include "model/PartKind.h"

#include <algorithm>
#include <cctype>

namespace zarv {

std::string_view kindName(PartKind kind) {
    switch (kind) {
    case PartKind::MotherBoard:
        return "motherboard";
    case PartKind::Monitor:
        return "monitor";
    case PartKind::FixedDrive:
        return "fixed drive";
    case PartKind::FloppyDrive:
        return "floppy drive";
    case PartKind::KeyBoard:
        return "keyboard";
    case PartKind::Case:
        return "case";
    case PartKind::Mouse:
        return "mouse";
    case PartKind::Printer:
        return "printer";
    case PartKind::Modem:
        return "modem";
    case PartKind::Other:
        return "other";
    }
    return "other";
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
