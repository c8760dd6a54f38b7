/*
 * Makes text printable byte by byte, replacing a control or undefined byte with two or four
 * ordinary characters and copying the others.
 */
#include "tools/TerminalText.h"

namespace zarv::tools {

std::string caretNotation(std::string_view text1252) {
    std::string shown;
    shown.reserve(text1252.size());
    for (const char ch : text1252) {
        const auto b = static_cast<unsigned char>(ch);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (b < 0x20 || b == 0x7F) {
            shown += '^';
            // Flipping bit 6 gives the visible partner: 0x1B becomes 0x5B, "[", and 0x7F becomes
            // 0x3F, "?".
            shown += static_cast<char>(b ^ 0x40);
        } else if (undefined) {
            shown += "M-^";
            shown += static_cast<char>((b - 0x80) ^ 0x40);
        } else {
            shown += ch;
        }
    }
    return shown;
}

} // namespace zarv::tools
