#pragma once

#include "model/Report.h"
#include "platform/Printing.h"

#include <vector>

namespace zarv {

/// Top margin of a screen page in pixels.
inline constexpr int pageTopMargin = 4;

/// Lines a screen page holds in a client area `height` pixels high with lines `lineHeight`
/// apart; a window too small for one line still shows one line per page.
constexpr int linesPerPage(int height, int lineHeight) {
    if (lineHeight <= 0)
        return 1;
    const int n = (height - pageTopMargin) / lineHeight;
    return n < 1 ? 1 : n;
}

/// Where the totals block (the rule, Sub Total, G.S.T., P.S.T. and Total) lies in a quotation's
/// body lines; nothing in a body that reports nothing.
[[nodiscard]] LineRun totalsBlock(const ReportLines& body);

/// How many lines each screen page shows of `lines` lines at `perPage` a page, the lines of
/// `kept` on one page whenever a page can hold them. A full last page is followed by an empty
/// one.
[[nodiscard]] std::vector<std::size_t> screenPages(std::size_t lines, int perPage, LineRun kept);

} // namespace zarv
