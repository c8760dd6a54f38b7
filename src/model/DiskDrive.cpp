#include "model/DiskDrive.h"

#include "model/NumberText.h"

namespace zarv {

void DiskDrive::initialize() {
    name_ = "42 MegaByte Fixed Drive";
    manufacturer_ = "Seagate .....";
    capacity_ = "42-MB";
    diskSize_ = "5.25-in";
    accessTime_ = 28.0;
    exactPrice_ = 0.0;
    isFloppy_ = 0;
}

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

void FixedDrive::initialize() {
    DiskDrive::initialize();
    setIsFloppy(0);
    spareObject1_.reset();
    spareObject2_.reset();
}

void FloppyDrive::initialize() {
    DiskDrive::initialize();
    setIsFloppy(1);
    mediaCapacity_ = "1.44MB";
    setName("Panasonic Floppy Drive");
    setManufacturer("Panasonic Electronics, Inc.");
    setCapacity("1.44MB");
    setDiskSize("3.50-in");
    setAccessTime(48.0);
}

} // namespace zarv
