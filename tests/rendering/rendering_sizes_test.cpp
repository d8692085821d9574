// The seven window sizes: the nearest size to a request and the largest size a screen holds.
#include <gtest/gtest.h>

#include "rendering/WindowSizes.h"

namespace {

TEST(WindowSizes, ClosestSizeToARequest) {
    struct Case {
        short w, h, size;
    };
    // clang-format off
    const Case cases[] = {
        {700, 350, 2},    // distance 74; size 3 gives 114, size 1 gives 240
        {636, 370, 2},    // equally far from 2 and 3: the lower size
        {508, 302, 1},    {1460, 850, 7}, {5000, 5000, 7}, {0, 1, 1},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(GetClosestSize(c.w, c.h), c.size) << c.w << " x " << c.h;
}

TEST(WindowSizes, LargestSizeTheScreenHolds) {
    struct Case {
        int w, h;
        short size;
        short tableW, tableH;
    };
    const Case cases[] = {
        {1600, 1200, 7, 1460, 850}, {1024, 768, 5, 1000, 625}, {800, 600, 4, 800, 500},
        {640, 480, 3, 636, 400},    {635, 1000, 1, 508, 302},  {1000, 339, 1, 508, 302},
    };
    for (const Case &c : cases) {
        int screen[4] = {0, 0, c.w, c.h};
        WEXRect result;
        short size = 0;
        CalculatePerfectDocumentSize(screen, &result, &size);
        EXPECT_EQ(size, c.size) << c.w << " x " << c.h;
        EXPECT_EQ(result.Width(), c.tableW);
        EXPECT_EQ(result.Height(), c.tableH);
        EXPECT_EQ(result.left, 0);
    }
}

TEST(WindowSizes, DimensionsFollowTheSizeAndOddSizesChangeNothing) {
    short saved = gWindowSize;
    gWindowSize = 6;
    SetSizeGlobals();
    EXPECT_EQ(gWindowWidth, 1210);
    EXPECT_EQ(gCardHeight, 125);
    EXPECT_EQ(GetColumnSpacing(), 26);
    gWindowSize = 9;
    SetSizeGlobals();
    EXPECT_EQ(gWindowWidth, 1210);
    EXPECT_EQ(GetColumnSpacing(), 33);
    WEXPoint d = DimensionsOfWindowSize(1);
    EXPECT_EQ(d.h, 508);
    EXPECT_EQ(d.v, 302);
    gWindowSize = saved;
    SetSizeGlobals();
}

}  // namespace
