#pragma once

#include <ostream>

namespace zarv {
class Computer;
}

namespace zarv::tools {

/// Writes every field of the record to `out` as JSON, indented by two, as it goes: components as
/// objects with their "class", collections as arrays, none as null, texts as UTF-8, doubles
/// exactly (non-finite ones as "NaN", "Infinity", "-Infinity"). Nothing but the nesting is held
/// in memory, however many parts the record has.
void writeJson(const Computer& record, std::ostream& out);

} // namespace zarv::tools
