#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zarv::tools {

/// `json` as the commands print it, two blanks a level. Texts a dealer typed need not be valid
/// UTF-8; JSON gets them readable anyway.
[[nodiscard]] inline std::string jsonText(const nlohmann::json& json) {
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace zarv::tools
