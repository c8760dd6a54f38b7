#pragma once

// zarv-cfg's own words in the user's language, chosen as the core chooses its own (model/Said.h),
// from the catalogue po/ makes for the domain zarv-cfg.

#include "model/Said.h"

#include <functional>
#include <string>

namespace zarv::tools {

/// The language the variables `variable` reads name for messages ("fr_CA"); empty for English.
[[nodiscard]] std::string messageLanguage(const std::function<std::string(const char*)>& variable);

/// The gettext domain of zarv-cfg's own texts.
inline constexpr const char* kDomain = "zarv-cfg";

/// Makes `said`, and the core's texts, speak the environment's language from now on; a second
/// call changes nothing.
void chooseMessageLanguage();

/// zarv-cfg's own texts in the chosen language: `said("text")`, `said("%1 ...", {value})`.
inline constexpr Speaker said{kDomain};

} // namespace zarv::tools
