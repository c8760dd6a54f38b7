#pragma once

#include "model/Report.h"

#include <cstddef>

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

/// Where the totals block lies in the record's whole quotation, header included.
[[nodiscard]] LineRun totalsInQuotation(const Computer& record);

} // namespace zarv
