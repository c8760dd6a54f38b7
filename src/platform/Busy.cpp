#include "platform/Busy.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace zarv {
namespace {

// One program, one thread: the open periods are counted here so that nested
// periods grab once and a suspension can lift them all.
int openPeriods = 0;
int suspensions = 0;

// Made on first use, so that nothing runs before main.
QPointer<QWidget>& grabber() {
    static QPointer<QWidget> widget;
    return widget;
}

void grab() {
    if (grabber() && grabber()->isVisible())
        grabber()->grabMouse();
}

void release() {
    if (grabber())
        grabber()->releaseMouse();
}

} // namespace

BusyPeriod::BusyPeriod(QWidget* owner) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (openPeriods++ == 0) {
        grabber() = owner;
        if (suspensions == 0)
            grab();
    }
}

BusyPeriod::~BusyPeriod() {
    if (--openPeriods == 0) {
        if (suspensions == 0)
            release();
        grabber() = nullptr;
    }
    QApplication::restoreOverrideCursor();
}

bool BusyPeriod::active() {
    return openPeriods > 0 && suspensions == 0;
}

BusyPeriod::Suspension::Suspension() {
    if (openPeriods > 0 && suspensions == 0) {
        release();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ++suspensions;
}

BusyPeriod::Suspension::~Suspension() {
    if (--suspensions == 0 && openPeriods > 0) {
        QApplication::restoreOverrideCursor();
        grab();
    }
}

} // namespace zarv
