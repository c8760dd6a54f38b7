#include "tools/TextInput.h"

#include "tools/Messages.h"
#include "tools/Tool.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>

namespace zarv::tools {

Result<std::string> readTextInput(const std::filesystem::path& path, std::istream& in,
                                  std::size_t limit) {
    const bool standard = path == kStandardStream;
    const std::string name = standard ? said(std::string("standard input")) : path.string();
    std::error_code error;
    if (!standard && std::filesystem::is_directory(path, error))
        return Failed{said("cannot read %1: it is a folder", {name})};
    std::ifstream file;
    if (!standard) {
        file.open(path, std::ios::binary);
        if (!file)
            return Failed{said("cannot read %1: %2", {name, std::strerror(errno)})};
    }
    std::istream& from = standard ? in : file;
    std::string text;
    char chunk[64 * 1024];
    try {
        while (text.size() <= limit && (from.read(chunk, sizeof chunk) || from.gcount() > 0))
            text.append(chunk, static_cast<std::size_t>(from.gcount()));
    } catch (const std::bad_alloc&) {
        return Failed{said("cannot read %1: not enough memory", {name})};
    }
    if (from.bad())
        return Failed{said("cannot read %1: it cannot be read", {name})};
    if (text.size() > limit)
        return Failed{said("cannot read %1: it is larger than %2 MiB",
                           {name, std::to_string(limit / (1024 * 1024))})};
    return text;
}

} // namespace zarv::tools
