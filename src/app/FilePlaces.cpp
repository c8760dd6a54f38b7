/*
 * Keeps the working folder and a list of recent files, newest first, that neither of its setters
 * lets grow past kRecentFiles.
 */
#include "app/FilePlaces.h"

#include <system_error>
#include <utility>

namespace zarv {

void FilePlaces::setWorkingFolder(const std::filesystem::path& folder) {
    std::error_code unknown;
    std::filesystem::path absolute = std::filesystem::absolute(folder, unknown);
    // Resolves dots in the text alone, so "/a/b/../c" becomes "/a/c"; if no absolute path can be
    // formed, the folder is kept as given.
    workingFolder_ = unknown ? folder : absolute.lexically_normal();
}

void FilePlaces::setRecentFiles(std::vector<std::filesystem::path> files) {
    if (files.size() > kRecentFiles)
        files.resize(kRecentFiles);
    recentFiles_ = std::move(files);
}

void FilePlaces::rememberRecent(const std::filesystem::path& file) {
    // Removed first, so a file used again moves to the front instead of appearing twice.
    std::erase(recentFiles_, file);
    recentFiles_.insert(recentFiles_.begin(), file);
    if (recentFiles_.size() > kRecentFiles)
        recentFiles_.resize(kRecentFiles);
}

} // namespace zarv
