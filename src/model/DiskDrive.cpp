/*
 * Appends a drive's block to the quotation, choosing the heading by the floppy flag alone.
 */
#include "model/DiskDrive.h"

#include "model/NumberText.h"

namespace zarv {

void DiskDrive::reportOn(ReportLines& lines) const {
    // The paddings differ so the prices line up: 20 characters plus 44, or 19 plus 45.
    openBlock(lines,
              isFloppy_ != 0 ? " Floppy Disk Drive: %-44s Price: $%s"
                             : " Fixed Disk Drive: %-45s Price: $%s",
              {name_, 60}, "   Manufacturer: %-36s", 45);
    lines.push_back(
        textLine("       Capacity: %-28s Disk Size: %-10s", {capacity_, 20}, {diskSize_, 10}));
    lines.push_back(formatLine("    Access Time: %-4.1f ms", boundedForPrinting(accessTime_)));
    lines.emplace_back();
}

} // namespace zarv
