#pragma once

#include <nlohmann/json.hpp>

namespace zarv {
class Computer;
}

namespace zarv::tools {

/// Every field of the record as JSON: components as objects with their
/// "class", collections as arrays, none as null, texts as UTF-8, doubles
/// exactly (non-finite ones as "NaN", "Infinity", "-Infinity").
[[nodiscard]] nlohmann::ordered_json dumpConfiguration(const Computer& record);

} // namespace zarv::tools
