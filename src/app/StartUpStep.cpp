#include "app/StartUpStep.h"

#include <QObject>
#include <QTimer>

#include <utility>

namespace zarv {
namespace {

constexpr int kStartUpAtLatestMs = 2000;

} // namespace

void StartUpStep::afterFirstPaint(std::function<void()> step) {
    step_ = std::move(step);
    // A window that is never exposed (started minimised, on another desktop) still gets its
    // shop details and its file.
    QTimer::singleShot(painted_ ? 0 : kStartUpAtLatestMs, &window_, [this] { finish(); });
}

void StartUpStep::finish() {
    // Taken first: the step may open a box, whose loop paints and runs commands.
    if (const std::function<void()> step = std::exchange(step_, {}))
        step();
}

void StartUpStep::painted() {
    if (painted_)
        return;
    painted_ = true;
    // Queued behind the paint in progress, which ends in the flush to the display.
    if (step_)
        QTimer::singleShot(0, &window_, [this] { finish(); });
}

} // namespace zarv
