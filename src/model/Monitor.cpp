/*
 * Prints the monitor's block of a report, from name and price to screen size, closed by an empty
 * line.
 */
#include "model/Monitor.h"

#include "model/NumberText.h"

namespace zarv {

void Monitor::reportOn(ReportLines& lines) const {
    openBlock(lines, " MONITOR: %-54s Price: $%s", {name_, 60}, "   Manufacturer: %-46s", 45);
    lines.push_back(textLine("     Resolution: %-19s Vertical Frequency: %-10s", {resolution_, 20},
                             {verticalFrequency_, 10}));
    // The empty text under %21s only supplies blanks between the two columns.
    lines.push_back(formatLine("      Dot Pitch: %4.2f %21s Screen Size: %-15s",
                               boundedForPrinting(dotPitch_), "",
                               firstChars(screenSize_, 45).c_str()));
    lines.emplace_back();
}

} // namespace zarv
