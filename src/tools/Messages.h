#pragma once

// zarv-cfg's own words in the user's language, chosen as the program chooses its own: the first
// of LC_ALL, LC_MESSAGES and LANG that is set names it, LANGUAGE may name another, and C, POSIX
// and English leave everything in English, byte for byte. The words come from glibc's gettext
// and the catalogue po/ makes.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zarv::tools {

/// The language the variables `variable` reads name for messages ("fr_CA"); empty for English.
[[nodiscard]] std::string messageLanguage(const std::function<std::string(const char*)>& variable);

/// Makes `said` speak the environment's language from now on; a second call changes nothing.
void chooseMessageLanguage();

/// `english` in the chosen language; `english` itself where there is none or no translation.
[[nodiscard]] const char* said(const char* english);
[[nodiscard]] std::string said(const std::string& english);
/// `pattern` in the chosen language with %1, %2 ... replaced by `values`, in one pass.
[[nodiscard]] std::string said(const char* pattern, std::initializer_list<std::string_view> values);

} // namespace zarv::tools
