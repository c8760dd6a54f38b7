#include "persist/ReportFile.h"

#include <cstdint>
#include <span>

namespace zarv {
namespace {
constexpr std::size_t reportWidth = 80;
}

std::string reportFileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes.append(line, 0, reportWidth);
        bytes.append("\r\n");
    }
    return bytes;
}

Done writeReportFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    const std::string bytes = reportFileBytes(lines);
    return writeFileSafely(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace zarv
