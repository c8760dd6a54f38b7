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

/// How many lines each screen page shows of `lines` lines at `perPage` a page, the lines of
/// each run of `kept` on one page whenever a page can hold it. A full last page is followed by
/// an empty one.
[[nodiscard]] std::vector<std::size_t> screenPages(std::size_t lines, int perPage,
                                                   const KeptRuns& kept);

} // namespace zarv
