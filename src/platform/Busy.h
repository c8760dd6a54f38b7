#pragma once

class QWidget;

namespace zarv {

/// A busy period: wait cursor and the mouse captured by `grabber` until the end of the scope.
///
/// Periods nest; only the outermost one grabs and releases the mouse. Boxes and
/// dialogs opened meanwhile suspend the period so that the user can answer them.
class BusyPeriod final {
public:
    explicit BusyPeriod(QWidget* grabber);
    ~BusyPeriod();
    BusyPeriod(const BusyPeriod&) = delete;
    BusyPeriod& operator=(const BusyPeriod&) = delete;

    /// True while any busy period is open and not suspended.
    static bool active();

    /// Lifts every open busy period (arrow cursor, mouse free) for the length of a scope.
    class Suspension final {
    public:
        Suspension();
        ~Suspension();
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
    };
};

} // namespace zarv
