#include "platform/Printing.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarv {
namespace {

struct Placed {
    int top;
    bool newPage;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> flow(int step, int height, int lines) {
    PageFlow pages(step, height);
    std::vector<Placed> placed;
    for (int i = 0; i < lines; ++i) {
        bool newPage = false;
        const int top = pages.place(newPage);
        placed.push_back({top, newPage});
    }
    return placed;
}

TEST(PageFlow, StartsANewPageBeforeALineThatWouldPassThePage) {
    // Five lines of 20 fill a page of 100 exactly; the sixth starts the next page.
    EXPECT_EQ(flow(20, 100, 7), (std::vector<Placed>{{0, false},
                                                     {20, false},
                                                     {40, false},
                                                     {60, false},
                                                     {80, false},
                                                     {0, true},
                                                     {20, false}}));
    // A line that fills the last page leaves no empty page behind: nothing follows it.
    EXPECT_EQ(flow(20, 100, 5).back(), (Placed{80, false}));
    EXPECT_EQ(flow(20, 90, 5)[4], (Placed{0, true}));
}

TEST(PageFlow, OddPagesAndStepsStillMoveOn) {
    // A line taller than the page gets a page of its own instead of none.
    EXPECT_EQ(flow(150, 100, 3), (std::vector<Placed>{{0, false}, {0, true}, {0, true}}));
    // A resolution under five dots per inch gives a step of 0; lines still move down.
    EXPECT_EQ(flow(0, 2, 3), (std::vector<Placed>{{0, false}, {1, false}, {0, true}}));
}

} // namespace
} // namespace zarv
