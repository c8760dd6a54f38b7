#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace zarv {

/// Where the dealer's files are: the folder files are written to and the configurations loaded
/// or saved last. Kept with the settings from one run to the next.
class FilePlaces {
public:
    /// How many files "Open Recent" offers.
    static constexpr std::size_t kRecentFiles = 8;

    /// The folder files are written to and the file selection opens in.
    const std::filesystem::path& workingFolder() const { return workingFolder_; }
    /// Makes `folder` (made absolute) the working folder.
    void setWorkingFolder(const std::filesystem::path& folder);
    /// The configurations loaded or saved last, newest first, whole paths.
    const std::vector<std::filesystem::path>& recentFiles() const { return recentFiles_; }
    /// Offers `files` (newest first; the first kRecentFiles) under "Open Recent".
    void setRecentFiles(std::vector<std::filesystem::path> files);
    /// Puts `file` first among the recent files.
    void rememberRecent(const std::filesystem::path& file);

private:
    std::filesystem::path workingFolder_;
    std::vector<std::filesystem::path> recentFiles_;
};

} // namespace zarv
