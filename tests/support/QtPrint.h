/*
 * Prints values in failed checks in a readable form, such as (74, 34, 74 x 34) for a rectangle.
 * GoogleTest finds PrintTo through the argument's namespace, so each overload stands in the
 * namespace of its type.
 */
#pragma once

#include "platform/Dialog.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// Readable GoogleTest messages for the Qt and platform values GUI tests compare.

inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << " x " << s.height();
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zarv {
// Any value other than Accepted prints as Cancelled.
inline void PrintTo(Outcome outcome, std::ostream* os) {
    *os << (outcome == Outcome::Accepted ? "Accepted" : "Cancelled");
}
} // namespace zarv
