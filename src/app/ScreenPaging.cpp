#include "app/ScreenPaging.h"

namespace zarv {

std::vector<std::size_t> screenPages(std::size_t lines, int perPage, const KeptRuns& kept) {
    // A screen page is a printed page whose lines are one unit apart.
    PageFlow flow(1, perPage);
    std::vector<std::size_t> pages{0};
    for (std::size_t i = 0; i < lines; ++i) {
        keepRunsAt(flow, kept, i, [](const LineRun& run) { return static_cast<int>(run.count); });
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
