#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace zarv {

class Object;

/// What the reader needs to know of one class a configuration holds.
struct ClassInfo {
    /// The name written after a "c" tag.
    std::string_view name;
    /// Makes a blank object (every field zero, empty or none).
    std::unique_ptr<Object> (*make)();
    /// The class's place in the registry and in StoredClasses.
    std::size_t place;
};

/// Every class a configuration file can hold, in lookup order: the order of StoredClasses.
[[nodiscard]] std::span<const ClassInfo> classRegistry();

/// The class registered exactly as `name`, or none.
[[nodiscard]] const ClassInfo* findClass(std::string_view name);

/// The first class whose name equals `name` ignoring ASCII case, or none.
[[nodiscard]] const ClassInfo* findClassIgnoringCase(std::string_view name);

} // namespace zarv
