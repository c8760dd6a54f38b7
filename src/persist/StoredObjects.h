#pragma once

#include "model/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// A text string met where any object may stand (a drive's spare reference).
class StringObject final : public Object {
public:
    StringObject() = default;
    /// A String holding `text`.
    explicit StringObject(std::string text) : text(std::move(text)) {}
    std::string_view className() const override { return "String"; }

    /// The characters before the first NUL.
    std::string text;
};

/// An ordered collection met where any object may stand; elements may be none.
class CollectionObject final : public Object {
public:
    std::string_view className() const override { return "OrdCollect"; }

    /// The elements in file order.
    std::vector<std::unique_ptr<Object>> elements;
};

} // namespace zarv
