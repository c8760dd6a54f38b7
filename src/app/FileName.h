#pragma once

#include <string>
#include <string_view>

namespace zarv {

/// Reduces a typed text to its first blank-delimited word with a to z upper-cased (of the first
/// 100 characters; only the space counts as a blank).
std::string firstWordUpper(std::string_view typed);

/// A file name formed from what the user typed, or why none could be formed.
struct [[nodiscard]] FileNameResult {
    std::string name;    ///< the name with its extension; empty when refused
    std::string refusal; ///< the reason, for the user; empty when accepted
    /// True when a name was formed.
    bool ok() const { return refusal.empty(); }
};

/// The first 8 characters of `firstWordUpper(typed)` followed by `extension` (".REP", ".CFG"),
/// refused when that would leave the current folder or name nothing.
FileNameResult fileNameFor(std::string_view typed, std::string_view extension);

} // namespace zarv
