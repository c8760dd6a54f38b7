#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// Quotation lines in output order, Windows-1252 bytes, no line terminators.
using ReportLines = std::vector<std::string>;

/// printf-style formatting into a string of any length.
[[nodiscard]] std::string formatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The first `count` characters of `text` as a NUL-terminated copy for a "%s" conversion.
[[nodiscard]] std::string firstChars(std::string_view text, std::size_t count);

} // namespace zarv
