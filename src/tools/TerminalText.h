#pragma once

#include "model/Failure.h"

#include <string>
#include <string_view>

namespace zarv::tools {

/// The Windows-1252 text with its control characters in caret notation, as `cat -v` shows
/// them, so that a terminal shows them instead of obeying them: ESC as "^[", DEL as "^?", and
/// the five bytes the code page leaves undefined (C1 controls once decoded) as "M-^A" and so on.
[[nodiscard]] std::string caretNotation(std::string_view text1252);

/// What `shownOnTerminal` does with line breaks and tabs.
enum class Breaks { Shown, Kept };

/// The UTF-8 text as zarv-cfg prints it: on a terminal with its control characters in caret
/// notation (C1 controls as "M-^A" and so on), line breaks and tabs too unless `breaks` keeps
/// them; elsewhere as it is.
[[nodiscard]] std::string shownOnTerminal(std::string_view utf8, bool terminal,
                                          Breaks breaks = Breaks::Shown);

/// A failure as zarv-cfg prints it, UTF-8 as all it prints: on a terminal with its control
/// characters (but line breaks and tabs) in caret notation, as a file name may hold them.
[[nodiscard]] std::string terminalText(const Failure& failure, bool terminal);

/// Characters a terminal gives the UTF-8 text, one a code point.
[[nodiscard]] std::size_t columnsOf(std::string_view utf8);

} // namespace zarv::tools
