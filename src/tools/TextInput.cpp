#include "tools/TextInput.h"

#include "tools/Tool.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>

namespace zarv::tools {

Result<std::string> readTextInput(const std::filesystem::path& path, std::istream& in,
                                  std::size_t limit) {
    const bool standard = path == kStandardStream;
    const std::string name = standard ? std::string("standard input") : pathText(path);
    std::error_code error;
    if (!standard && std::filesystem::is_directory(path, error))
        return Failed{
            Failure("cannot read " + name + ": it is a folder", FailureKind::InvalidInput)};
    std::ifstream file;
    if (!standard) {
        file.open(path, std::ios::binary);
        if (!file)
            return Failed{systemFailure("cannot read " + name, errno)};
    }
    std::istream& from = standard ? in : file;
    std::string text;
    char chunk[64 * 1024];
    try {
        while (text.size() <= limit && (from.read(chunk, sizeof chunk) || from.gcount() > 0))
            text.append(chunk, static_cast<std::size_t>(from.gcount()));
    } catch (const std::bad_alloc&) {
        return Failed{Failure("cannot read " + name + ": not enough memory", FailureKind::Full)};
    }
    if (from.bad())
        return Failed{Failure("cannot read " + name + ": it cannot be read", FailureKind::Damaged)};
    if (text.size() > limit)
        return Failed{Failure("cannot read " + name + ": it is larger than " +
                                  std::to_string(limit / (1024 * 1024)) + " MiB",
                              FailureKind::InvalidInput)};
    return text;
}

} // namespace zarv::tools
