#include "model/MotherBoard.h"

namespace zarv {

void MotherBoard::reportOn(ReportLines& lines) const {
    lines.push_back(formatLine(" MOTHERBOARD: %-50s Price: $%s", firstChars(type_, 64).c_str(),
                               formatAmount(amount(), 7).c_str()));
    lines.push_back(formatLine("   Manufacturer: %-46s", firstChars(manufacturer_, 64).c_str()));
    lines.push_back(formatLine("    Clock Speed: %-23s Landmark Speed: %-4s",
                               firstChars(clockSpeed_, 10).c_str(),
                               firstChars(landmarkSpeed_, 10).c_str()));
    lines.push_back(formatLine("            RAM: %-20s Max. RAM on Board: %-4s",
                               firstChars(ram_, 10).c_str(), firstChars(maxRam_, 10).c_str()));
    lines.push_back(formatLine("           BIOS: %-18s No. of Math. Socket: %-2d",
                               firstChars(bios_, 45).c_str(), mathSockets_));
    lines.push_back(formatLine("          Cache: %-10s %10s No. of Exp. Slot: %-2d",
                               firstChars(cache_, 10).c_str(), "", expansionSlots_));
    lines.emplace_back();
}

} // namespace zarv
