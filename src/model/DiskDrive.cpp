#include "model/DiskDrive.h"

#include "model/NumberText.h"

namespace zarv {

void DiskDrive::reportOn(ReportLines& lines) const {
    const std::string name = firstChars(name_, 60);
    const std::string price = formatAmount(amount(), 7);
    if (isFloppy_ != 0)
        lines.push_back(
            formatLine(" Floppy Disk Drive: %-44s Price: $%s", name.c_str(), price.c_str()));
    else
        lines.push_back(
            formatLine(" Fixed Disk Drive: %-45s Price: $%s", name.c_str(), price.c_str()));
    lines.push_back(formatLine("   Manufacturer: %-36s", firstChars(manufacturer_, 45).c_str()));
    lines.push_back(formatLine("       Capacity: %-28s Disk Size: %-10s",
                               firstChars(capacity_, 20).c_str(),
                               firstChars(diskSize_, 10).c_str()));
    lines.push_back(formatLine("    Access Time: %-4.1f ms", boundedForPrinting(accessTime_)));
    lines.emplace_back();
}

} // namespace zarv
