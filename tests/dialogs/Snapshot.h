#pragma once

#include "model/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace zarv::test {

/// Every stored value of a component, by field name, numbers written exactly.
using Snapshot = std::vector<std::pair<std::string, std::string>>;

/// The snapshot of a motherboard, drive, monitor or part sold in a quantity.
Snapshot snapshot(const Component& component);

/// `before` with the named fields given new values.
Snapshot changed(Snapshot before, const Snapshot& changes);

/// A text of `length` characters with Windows-1252 letters beyond ASCII in it.
std::string longText(char lead, std::size_t length);

} // namespace zarv::test
