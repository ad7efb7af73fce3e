/*
 * Checks the arithmetic of a scroll axis with tables: which sizes it keeps for the given ones, and
 * how a wanted position is limited to the picture.
 */
#include <gtest/gtest.h>

#include <climits>

#include "editor/views/ScrollAxis.h"

namespace {

TEST(ScrollAxis, SizesAsTheViewKeepsThem) {
    const struct {
        int total, page, line;
        int keptTotal, keptPage, keptLine;
    } cases[] = {
        {1000, 200, 20, 1000, 200, 20},  {1000, -200, -20, 1000, 200, 20}, {1000, 0, 0, 1000, 100, 10},
        {1000, 300, 0, 1000, 300, 30},   {1000, 0, 7, 1000, 100, 7},       {5, 0, 0, 5, 0, 0},
        {-50, 0, 0, 0, 0, 0},            {100, INT_MIN, 0, 100, INT_MAX, INT_MAX / 10},
    };
    // A zero page becomes a tenth of the total and a zero line a tenth of the kept page, so 1000,
    // 0, 0 gives 100 and 10. Page and line lose their sign, a negative total counts as 0, and
    // INT_MIN, whose negation does not fit an int, becomes INT_MAX.
    for (const auto& c : cases) {
        ScrollAxis axis;
        axis.setSizes(c.total, c.page, c.line);
        EXPECT_EQ(axis.total, c.keptTotal) << c.total << " " << c.page << " " << c.line;
        EXPECT_EQ(axis.page, c.keptPage) << c.total << " " << c.page << " " << c.line;
        EXPECT_EQ(axis.line, c.keptLine) << c.total << " " << c.page << " " << c.line;
    }
}

TEST(ScrollAxis, PositionsStayInsideThePicture) {
    const struct {
        int total, visible, position, wanted, result;
    } cases[] = {
        {1000, 400, 0, 300, 300},  {1000, 400, 0, 900, 600},      {1000, 400, 100, -20, 0},
        {1000, 400, 0, INT_MAX, 600}, {1000, 400, 600, 0, 0},     {300, 400, 0, 50, 0},  // all visible: no bar, no move
        {400, 400, 0, 10, 0},       {1000, 0, 0, 2000, 1000},
    };
    // The limit is total - visible, but not below 0: 1000 - 400 = 600 cuts 900 to 600. The wanted
    // value is absolute, so the old position does not enter the result.
    for (const auto& c : cases) {
        ScrollAxis axis;
        axis.setSizes(c.total, 0, 0);
        axis.position = c.position;
        EXPECT_EQ(axis.clamp(c.wanted, c.visible), c.result)
            << "total " << c.total << " visible " << c.visible << " wanted " << c.wanted;
    }
}

} // namespace
