/*
 * Prints the motherboard's block of a report, in two columns under the name, price and
 * manufacturer, closed by an empty line.
 */
#include "model/MotherBoard.h"

namespace zarv {

void MotherBoard::reportOn(ReportLines& lines) const {
    openBlock(lines, " MOTHERBOARD: %-50s Price: $%s", {type_, 64}, "   Manufacturer: %-46s", 64);
    lines.push_back(textLine("    Clock Speed: %-23s Landmark Speed: %-4s", {clockSpeed_, 10},
                             {landmarkSpeed_, 10}));
    lines.push_back(
        textLine("            RAM: %-20s Max. RAM on Board: %-4s", {ram_, 10}, {maxRam_, 10}));
    lines.push_back(formatLine("           BIOS: %-18s No. of Math. Socket: %-2d",
                               firstChars(bios_, 45).c_str(), mathSockets_));
    // The empty text under %10s only supplies ten blanks, which bring the second column into line
    // with the rows above.
    lines.push_back(formatLine("          Cache: %-10s %10s No. of Exp. Slot: %-2d",
                               firstChars(cache_, 10).c_str(), "", expansionSlots_));
    lines.emplace_back();
}

} // namespace zarv
