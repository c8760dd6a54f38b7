#include "app/ScreenPaging.h"

namespace zarv {

namespace {

// A body that reports anything ends with the totals block, an empty line and the closing note.
constexpr std::size_t totalsLines = 5;
constexpr std::size_t linesAfterTotals = 2;

} // namespace

LineRun totalsBlock(const ReportLines& body) {
    if (body.size() < totalsLines + linesAfterTotals)
        return {};
    return {body.size() - linesAfterTotals - totalsLines, totalsLines};
}

std::vector<std::size_t> screenPages(std::size_t lines, int perPage, LineRun kept) {
    // A screen page is a printed page whose lines are one unit apart.
    PageFlow flow(1, perPage);
    std::vector<std::size_t> pages{0};
    for (std::size_t i = 0; i < lines; ++i) {
        if (kept.count > 0 && i == kept.first)
            flow.keepTogether(static_cast<int>(kept.count));
        bool newPage = false;
        (void)flow.place(newPage);
        if (newPage)
            pages.push_back(0);
        ++pages.back();
    }
    if (pages.back() == static_cast<std::size_t>(perPage))
        pages.push_back(0);
    return pages;
}

} // namespace zarv
