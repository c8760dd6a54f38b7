#pragma once

#include <functional>

class QObject;

namespace zarv {

/// What start-up may read only once the window is on the screen (the register): it runs once
/// the window's first paint has reached the screen, or before the first command when one comes
/// sooner, or two seconds on when the window is never painted.
class StartUpStep {
public:
    /// Times the step on `window`'s event loop; `window` outlives this.
    explicit StartUpStep(QObject& window) : window_(window) {}

    /// Runs `step` after the first paint (or the first command, or two seconds on).
    void afterFirstPaint(std::function<void()> step);
    /// Whether the step given to `afterFirstPaint` is still to run.
    bool pending() const { return static_cast<bool>(step_); }
    /// Runs the step now when it has not run yet.
    void finish();
    /// Tells of a paint of the window; the first one lets the step run.
    void painted();

private:
    QObject& window_;
    std::function<void()> step_;
    bool painted_ = false;
};

} // namespace zarv
