/*
 * Makes control characters visible, so that a terminal prints them instead of acting on them, for
 * single-byte Windows-1252 text and for UTF-8.
 */
#include "tools/TerminalText.h"

#include <algorithm>

namespace zarv::tools {

std::string caretNotation(std::string_view text1252) {
    std::string shown;
    shown.reserve(text1252.size());
    for (const char ch : text1252) {
        const auto b = static_cast<unsigned char>(ch);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (b < 0x20 || b == 0x7F) {
            shown += '^';
            // Flipping bit 6 turns a control code into its letter: ESC, 0x1B, gives 0x5B, '[', and
            // DEL, 0x7F, gives 0x3F, '?'.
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

std::string shownOnTerminal(std::string_view utf8, bool terminal, Breaks breaks) {
    if (!terminal)
        return std::string(utf8);
    std::string shown;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Zero at the end of the text, so that a trailing 0xC2 is copied as it is.
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        const bool kept = breaks == Breaks::Kept && (c == '\n' || c == '\t');
        if ((c < 0x20 && !kept) || c == 0x7F) {
            shown += '^';
            shown += static_cast<char>(c ^ 0x40);
        } else if (c == 0xC2 && next >= 0x80 && next < 0xA0) {
            // A C1 control, U+0080 to U+009F.
            shown += "M-^";
            shown += static_cast<char>((next - 0x80) ^ 0x40);
            // The pair's second byte is used up here; otherwise it would be copied as a stray
            // continuation byte.
            ++i;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string terminalText(const Failure& failure, bool terminal) {
    return shownOnTerminal(failure.text, terminal, Breaks::Kept);
}

std::size_t columnsOf(std::string_view utf8) {
    // Continuation bytes look like 10xxxxxx, so counting the others counts code points: the two
    // bytes C3 A9 give 1.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace zarv::tools
