#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Windows-1252, the code page of every text a configuration holds.
namespace zarv::codepage {

/// The Unicode code point of a byte. The five bytes the code page leaves undefined (0x81, 0x8D,
/// 0x8F, 0x90, 0x9D) give the C1 control of the same number, so that they survive a round trip.
[[nodiscard]] char32_t toUnicode(unsigned char byte);

/// The byte of a code point, or none when the code page lacks it.
[[nodiscard]] std::optional<unsigned char> fromUnicode(char32_t c);

/// The capital of a Windows-1252 letter, accented ones included ("\xFC" gives "\xDC", "\x9C"
/// gives "\x8C"); any other byte, and a letter without a single capital (sharp s), as it is.
[[nodiscard]] char toUpper(char byte);

/// The Windows-1252 text as UTF-8.
[[nodiscard]] std::string toUtf8(std::string_view text1252);

} // namespace zarv::codepage
