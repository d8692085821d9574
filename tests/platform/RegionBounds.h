// Setting a region to a rectangle and checking its bounds, for the region
// tests with and without a display.
#pragma once

#include <gtest/gtest.h>

#include "platform/WEXRegion.h"

inline void SetRect(WEXRegion &g, short l, short t, short r, short b) {
    WEXRect rect(l, t, r, b);
    g.Set(&rect);
}

inline void ExpectBounds(const WEXRegion &g, short l, short t, short r, short b) {
    EXPECT_EQ(g.bounds.rect.left, l);
    EXPECT_EQ(g.bounds.rect.top, t);
    EXPECT_EQ(g.bounds.rect.right, r);
    EXPECT_EQ(g.bounds.rect.bottom, b);
}
