/*
 * Writes the two lines that open a part's block in a report, leaving the rest to the part's class.
 */
#include "model/Component.h"

#include "model/NumberText.h"

namespace zarv {

void Component::openBlock(ReportLines& lines, const char* heading, Cut name, const char* maker,
                          std::size_t makerChars) const {
    lines.push_back(textLine(heading, name, {formatAmount(amount(), 7)}));
    lines.push_back(textLine(maker, {manufacturer_, makerChars}));
}

} // namespace zarv
