// Regions in a process that never opens a display (the game rules in tests
// and in the deal solver): no bitmaps, and the bounds of every set operation
// as they are with a display.
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include "platform/WEXRegion.h"
#include "tests/platform/RegionBounds.h"

namespace {

class RegionWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(gdk_display_get_default(), nullptr); }
};

TEST_F(RegionWithoutDisplay, SettingKeepsTheBoundsAndMakesNoBitmap) {
    WEXRegion g, copy;
    WEXRound card;
    card.rect = WEXRect(10, 20, 48, 73);
    card.SetRound(8, 8);
    g.Set(&card);
    ExpectBounds(g, 10, 20, 48, 73);
    EXPECT_EQ(g.mask, nullptr);

    copy.Set(&g);
    ExpectBounds(copy, 10, 20, 48, 73);

    g.Offset(5, -2);
    ExpectBounds(g, 15, 18, 53, 71);
    g.Move(0, 0);
    ExpectBounds(g, 0, 0, 38, 53);
    g.Stipple();
    ExpectBounds(g, 0, 0, 38, 53);

    SetRect(g, 3, 4, 3, 9);  // empty
    ExpectBounds(g, 0, 0, 0, 0);
    copy.Set(&g);
    ExpectBounds(copy, 0, 0, 0, 0);
}

TEST_F(RegionWithoutDisplay, CombiningGivesTheBoundsItGivesWithAMask) {
    WEXRegion a, b, far, empty, result;
    SetRect(a, 0, 0, 3, 2);
    SetRect(b, 4, 1, 6, 3);
    a.Union(&empty);
    ExpectBounds(a, 0, 0, 3, 2);
    a.Union(&b);
    ExpectBounds(a, 0, 0, 6, 3);
    empty.Union(&b);
    ExpectBounds(empty, 4, 1, 6, 3);

    // Subtracting changes only the mask: the bounds stay.
    a.Subtract(&b);
    ExpectBounds(a, 0, 0, 6, 3);

    a.Intersect(&b, &result);
    ExpectBounds(result, 4, 1, 6, 3);
    ExpectBounds(a, 0, 0, 6, 3);
    SetRect(far, 200, 200, 210, 210);
    a.Intersect(&far, &result);  // no overlap: the result is emptied, this stays
    ExpectBounds(result, 0, 0, 0, 0);
    ExpectBounds(a, 0, 0, 6, 3);
    SetRect(b, 2, 2, 8, 8);
    a.Intersect(&b, nullptr);
    ExpectBounds(a, 2, 2, 6, 3);
    a.Intersect(&far, nullptr);
    ExpectBounds(a, 0, 0, 0, 0);
}

}  // namespace
