#pragma once

#include <string_view>

namespace zarv {

/// Root of every class a configuration can hold.
class Object {
public:
    virtual ~Object() = default;

    /// The name the class is registered under ("Computer", "MotherBoard", ...).
    virtual std::string_view className() const = 0;

protected:
    Object() = default;
    Object(const Object&) = default;
    Object(Object&&) = default;
    Object& operator=(const Object&) = default;
    Object& operator=(Object&&) = default;
};

} // namespace zarv
