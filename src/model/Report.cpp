#include "model/Report.h"

#include <cstdarg>
#include <cstdio>

namespace zarv {

std::string formatLine(const char* format, ...) {
    // A quotation line is at most a few hundred characters, so it is formatted once, on the
    // stack; only a longer one is formatted again at its length.
    char buffer[512];
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string line;
    if (size > 0 && static_cast<std::size_t>(size) < sizeof buffer) {
        line.assign(buffer, static_cast<std::size_t>(size));
    } else if (size > 0) {
        line.resize(static_cast<std::size_t>(size));
        // vsnprintf writes a NUL after the text; the string's own terminator takes it.
        std::vsnprintf(line.data(), line.size() + 1, format, again);
    }
    va_end(again);
    return line;
}

} // namespace zarv
