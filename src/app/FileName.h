#pragma once

#include "model/Result.h"

#include <cstddef>

#include <string>
#include <string_view>

namespace zarv {

/// Reduces a typed text to its first blank-delimited word upper-cased, accented letters too (of
/// the first 100 characters; only the space counts as a blank).
std::string firstWordUpper(std::string_view typed);

/// How many characters of a typed name go into a file name.
inline constexpr std::size_t kFileStemChars = 8;

/// The part of `typed` a file name takes: the first 8 characters of `firstWordUpper(typed)`.
std::string fileStemFor(std::string_view typed);

/// The first 8 characters of `firstWordUpper(typed)` followed by `extension` (".REP", ".CFG"),
/// or, for the user, why none was formed: it would leave the current folder or name nothing.
Result<std::string> fileNameFor(std::string_view typed, std::string_view extension);

} // namespace zarv
