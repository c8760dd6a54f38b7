#pragma once

#include "model/Report.h"

#include <cstddef>
#include <vector>

namespace zarv {

class Computer;

/// Lines of a printout that share a page: `count` lines from the `first` (none when 0).
struct LineRun {
    std::size_t first = 0;
    std::size_t count = 0;
};

/// Where the totals block (the rule, Sub Total, each tax and Total) lies in a quotation's
/// body lines; nothing in a body that reports nothing.
[[nodiscard]] LineRun totalsBlock(const ReportLines& body);

/// Where the totals block lies in the record's whole quotation, header included; nothing when
/// the record makes no quotation.
[[nodiscard]] LineRun totalsInQuotation(const Computer& record);

/// Runs of lines that share a page where a page can hold them, by their first line; of two that
/// start at one line the longer comes first, to be tried before the shorter.
using KeptRuns = std::vector<LineRun>;

/// What a quotation's body keeps together: each part's block; the last part's block with the
/// totals and the closing note, so that the totals never stand alone on a page; and the totals
/// with the note, or the totals alone.
[[nodiscard]] KeptRuns keptInBody(const Computer& record);
/// The same in the record's whole quotation, header included.
[[nodiscard]] KeptRuns keptInQuotation(const Computer& record);

} // namespace zarv
