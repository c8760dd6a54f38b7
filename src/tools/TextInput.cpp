/*
 * Reads a file or the given stream into memory up to a limit, and answers a failure naming the
 * input when it is a folder, cannot be opened or read, is too large or exhausts memory.
 */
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
    const std::string name = standard ? said(std::string("standard input")) : pathText(path);
    std::error_code error;
    // An error of this check itself makes it answer false, which leaves the open below to report
    // the trouble.
    if (!standard && std::filesystem::is_directory(path, error))
        return Failed{
            Failure(said("cannot read %1: it is a folder", {name}), FailureKind::InvalidInput)};
    std::ifstream file;
    if (!standard) {
        file.open(path, std::ios::binary);
        if (!file)
            return Failed{
                Failure(said("cannot read %1: %2", {name, errorText(errno)}), kindOfError(errno))};
    }
    std::istream& from = standard ? in : file;
    std::string text;
    char chunk[64 * 1024];
    try {
        // The last, short chunk makes `read` fail, yet `gcount` still tells its bytes. Reading
        // stops once the text passes `limit`, so at most one chunk beyond it is held.
        while (text.size() <= limit && (from.read(chunk, sizeof chunk) || from.gcount() > 0))
            text.append(chunk, static_cast<std::size_t>(from.gcount()));
    } catch (const std::bad_alloc&) {
        return Failed{
            Failure(said("cannot read %1: not enough memory", {name}), FailureKind::Full)};
    }
    // Only `bad` matters, since the fail and end-of-file bits are set at every normal end.
    if (from.bad())
        return Failed{
            Failure(said("cannot read %1: it cannot be read", {name}), FailureKind::Damaged)};
    if (text.size() > limit)
        return Failed{Failure(said("cannot read %1: it is larger than %2 MiB",
                                   {name, std::to_string(limit / (1024 * 1024))}),
                              FailureKind::InvalidInput)};
    return text;
}

} // namespace zarv::tools
