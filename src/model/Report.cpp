#include "model/Report.h"

#include <cstdarg>
#include <cstdio>

namespace zarv {

std::string formatLine(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string line;
    if (size > 0) {
        line.resize(static_cast<std::size_t>(size));
        // vsnprintf writes a NUL after the text; the string's own terminator takes it.
        std::vsnprintf(line.data(), line.size() + 1, format, again);
    }
    va_end(again);
    return line;
}

std::string firstChars(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, count));
}

} // namespace zarv
