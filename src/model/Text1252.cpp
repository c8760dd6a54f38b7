/*
 * Turns UTF-8 into single-byte Windows-1252 text and words the reason when that fails. The check
 * and the conversion both walk the text with one strict decoder, stepping by the length it gives,
 * so they agree on what is well-formed. The conversion stops at the first thing it cannot keep and
 * returns its offset, from which the message is made.
 */
#include "model/Text1252.h"

#include "model/CodePage.h"
#include "model/Said.h"

#include <cstdio>
#include <optional>

namespace zarv {
namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// One code point at `at`, or none for a malformed, overlong or surrogate sequence.
std::optional<Decoded> decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return Decoded{lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        // A continuation byte (0x80 to 0xBF) or one from 0xF8 up cannot start a sequence.
        return std::nullopt;
    }
    // Checked before the loop, which would otherwise read past the end of a text cut off inside a
    // character.
    if (at + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each byte adds six bits: E2 89 A5 goes 0x2, 0x89, 0x2265.
        c = (c << 6) | (next & 0x3F);
    }
    // The least code point that needs each length, indexed by it. C0 80 decodes to 0 in two bytes,
    // below 0x80, so it is refused as overlong.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return Decoded{c, length};
}

} // namespace

std::string Unheld1252::describe() const {
    // Tested before the NUL case, since a malformed text also carries code point 0.
    if (malformed)
        return said("the text is not valid UTF-8 (at byte %1)", {std::to_string(offset + 1)});
    if (codePoint == 0)
        return said("the text holds a NUL character, which a configuration cannot keep");
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    std::string glyph;
    // Shown as itself unless it is a control, which would only confuse the message.
    if (codePoint >= 0x20 && (codePoint < 0x7F || codePoint >= 0xA0)) {
        if (codePoint < 0x800) {
            glyph += static_cast<char>(0xC0 | (codePoint >> 6));
        } else if (codePoint < 0x10000) {
            glyph += static_cast<char>(0xE0 | (codePoint >> 12));
            glyph += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        } else {
            glyph += static_cast<char>(0xF0 | (codePoint >> 18));
            glyph += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            glyph += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        }
        // The low six bits end the sequence whichever branch ran: U+2265 gives E2, 89 and here A5.
        glyph += static_cast<char>(0x80 | (codePoint & 0x3F));
        // The quotes are the glyph's, so that the pattern stays ASCII for xgettext.
        return said("the character %1 (%2) cannot be kept in a configuration (Windows-1252)",
                    {"\xE2\x80\x9C" + glyph + "\xE2\x80\x9D", code});
    }
    return said("the character %1 cannot be kept in a configuration (Windows-1252)", {code});
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = decodeAt(text, at);
        if (!decoded)
            return false;
        at += decoded->length;
    }
    return true;
}

Result<std::string, Unheld1252> utf8To1252(std::string_view utf8) {
    std::string out;
    // Enough for the whole result, as each character takes at least one byte and gives exactly
    // one.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto decoded = decodeAt(utf8, at);
        if (!decoded)
            return Failed{Unheld1252{at, 0, true}};
        // A configuration keeps a text only up to a NUL.
        const auto byte =
            decoded->codePoint == 0 ? std::nullopt : codepage::fromUnicode(decoded->codePoint);
        if (!byte)
            return Failed{Unheld1252{at, decoded->codePoint, false}};
        out.push_back(static_cast<char>(*byte));
        at += decoded->length;
    }
    return out;
}

} // namespace zarv
