#include "model/PartKind.h"

#include "model/Said.h"

#include <algorithm>
#include <cctype>

namespace zarv {

std::string_view kindName(PartKind kind) {
    switch (kind) {
    case PartKind::MotherBoard:
        return toBeSaid("motherboard");
    case PartKind::Monitor:
        return toBeSaid("monitor");
    case PartKind::FixedDrive:
        return toBeSaid("fixed drive");
    case PartKind::FloppyDrive:
        return toBeSaid("floppy drive");
    case PartKind::KeyBoard:
        return toBeSaid("keyboard");
    case PartKind::Case:
        return toBeSaid("case");
    case PartKind::Mouse:
        return toBeSaid("mouse");
    case PartKind::Printer:
        return toBeSaid("printer");
    case PartKind::Modem:
        return toBeSaid("modem");
    case PartKind::Other:
        return toBeSaid("other");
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
