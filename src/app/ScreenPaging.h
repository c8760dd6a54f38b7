#pragma once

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

/// Pages shown for `lines` lines at `perPage` a page; a multiple of `perPage` ends on an empty
/// page.
constexpr int pageCount(int lines, int perPage) {
    return lines / perPage + 1;
}

} // namespace zarv
