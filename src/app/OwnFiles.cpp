#include "app/OwnFiles.h"

#include "platform/Boxes.h"

#include <string>
#include <system_error>

namespace zarv {

namespace fs = std::filesystem;

bool OwnFiles::owns(Kind kind, const fs::path& file) const {
    const auto& own = files_[static_cast<std::size_t>(kind)];
    std::error_code unknown;
    // The same file however it is named, and never one that is gone.
    return own && fs::equivalent(*own, file, unknown);
}

void OwnFiles::remember(Kind kind, const fs::path& file) {
    std::error_code unknown;
    // Absolute, so that it names the same file wherever the program's folder is later.
    fs::path absolute = fs::absolute(file, unknown);
    files_[static_cast<std::size_t>(kind)] = unknown ? file : std::move(absolute);
}

void OwnFiles::forget() {
    files_.fill(std::nullopt);
}

bool mayWrite(QWidget* owner, const OwnFiles& own, OwnFiles::Kind kind, const fs::path& file,
              std::string_view name) {
    std::error_code unknown;
    // A folder in the way cannot be replaced; writing says why.
    if (!fs::exists(file, unknown) || fs::is_directory(file, unknown) || own.owns(kind, file))
        return true;
    return askYesNo(owner, std::string(name) + " already exists. Do you want to replace it?");
}

} // namespace zarv
