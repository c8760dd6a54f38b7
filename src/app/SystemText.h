#pragma once

#include "platform/Text.h"

#include <QString>

#include <string>
#include <string_view>

namespace zarv {

/// A text of the system (a path in the file system's encoding) as Windows-1252 text for the
/// message pane, which holds no other: a character the code page lacks becomes "?". Boxes take
/// a path through `fromPath` and a reason through `toQt(const Failure&)`, whole.
inline std::string fromSystem(std::string_view text) {
    return fromQt(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace zarv
