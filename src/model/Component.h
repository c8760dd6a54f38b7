#pragma once

#include "model/Money.h"
#include "model/Object.h"
#include "model/Report.h"

namespace zarv {

/// The protocol every priced part of a configuration answers.
///
/// A default-constructed component is blank (every field zero, empty or
/// none), as the file reader needs it; `initialize` gives a new one its
/// defaults. Subclasses run their base's `initialize` and `reportOn` first.
class Component : public Object {
public:
    /// Sets the defaults of a new component.
    virtual void initialize() = 0;
    /// Appends the component's block, ending in one empty line.
    virtual void reportOn(ReportLines& lines) const = 0;
    /// What the component adds to the subtotal, in cents.
    [[nodiscard]] virtual Cents amount() const = 0;
};

} // namespace zarv
