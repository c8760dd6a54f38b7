#pragma once

#include "persist/SafeFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zarv {

/// The bytes of a report file: each line cut to 80 characters and ended by CR LF.
std::string reportFileBytes(const std::vector<std::string>& lines);

/// Writes the report file `path` whole; an older file is replaced only once every byte is on
/// disk, and kept as it was when writing fails.
Done writeReportFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

} // namespace zarv
