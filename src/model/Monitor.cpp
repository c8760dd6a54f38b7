#include "model/Monitor.h"

#include "model/NumberText.h"

namespace zarv {

void Monitor::reportOn(ReportLines& lines) const {
    lines.push_back(formatLine(" MONITOR: %-54s Price: $%s", firstChars(name_, 60).c_str(),
                               formatAmount(amount(), 7).c_str()));
    lines.push_back(formatLine("   Manufacturer: %-46s", firstChars(manufacturer_, 45).c_str()));
    lines.push_back(formatLine("     Resolution: %-19s Vertical Frequency: %-10s",
                               firstChars(resolution_, 20).c_str(),
                               firstChars(verticalFrequency_, 10).c_str()));
    lines.push_back(formatLine("      Dot Pitch: %4.2f %21s Screen Size: %-15s",
                               boundedForPrinting(dotPitch_), "",
                               firstChars(screenSize_, 45).c_str()));
    lines.emplace_back();
}

} // namespace zarv
