/*
 * Writes the quotation lines for the parts that have fields of their own. Each reportOn lets
 * OtherParts::reportOn run first and then hands one line with the extra fields to
 * appendAttributeLine, so that line follows what the base wrote.
 */
#include "model/PartsWithExtras.h"

#include "model/NumberText.h"

namespace zarv {

void Case::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    // The cut is wider than the padding: a power supply text of 36 characters overruns its 28
    // columns and moves Size Type 8 places right.
    appendAttributeLine(lines, textLine("   Power Supply: %-28s Size Type: %-10s",
                                        {powerSupply_, 36}, {sizeType_, 10}));
}

void KeyBoard::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    // The YES line has one blank more than the NO line; quotations have always looked so.
    appendAttributeLine(lines, softTouch_ != 0 ? "      Soft Touch: YES" : "     Soft Touch: NO");
}

void Modem::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    appendAttributeLine(lines, formatLine("          Speed: %-29s Internal: %-5s",
                                          firstChars(speed_, 45).c_str(), flagText(internal_)));
}

void Mouse::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    appendAttributeLine(
        lines, textLine("     Resolution: %-32s Speed: %-20s", {resolution_, 45}, {speed_, 45}));
}

void PrinterDevice::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    appendAttributeLine(
        lines, textLine("   Printer Head: %-32s Speed: %-20s", {printerHead_, 45}, {speed_, 45}));
}

} // namespace zarv
