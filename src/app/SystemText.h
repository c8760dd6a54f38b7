#pragma once

#include "platform/Text.h"

#include <QString>

#include <string>
#include <string_view>

namespace zarv {

/// A reason from the system (paths in the file system's encoding, the C library's error text)
/// as Windows-1252 text for a box or the message pane.
inline std::string fromSystem(std::string_view text) {
    return fromQt(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace zarv
