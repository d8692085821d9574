// Regions in a process that never opens a display (the game rules in tests
// and in the deal solver): no bitmaps, and the bounds of every set operation
// as they are with a display.
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include "platform/WEXRegion.h"

namespace {

WEXRect Rect(short l, short t, short r, short b) { return WEXRect(l, t, r, b); }

void SetRect(WEXRegion &g, short l, short t, short r, short b) {
    WEXRect rect = Rect(l, t, r, b);
    g.Set(&rect);
}

void ExpectBounds(const WEXRegion &g, const WEXRect &want) {
    EXPECT_EQ(g.bounds.rect.left, want.left);
    EXPECT_EQ(g.bounds.rect.top, want.top);
    EXPECT_EQ(g.bounds.rect.right, want.right);
    EXPECT_EQ(g.bounds.rect.bottom, want.bottom);
}

class RegionWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(gdk_display_get_default(), nullptr); }
};

TEST_F(RegionWithoutDisplay, SettingKeepsTheBoundsAndMakesNoBitmap) {
    WEXRegion g, copy;
    WEXRound card;
    card.rect = Rect(10, 20, 48, 73);
    card.SetRound(8, 8);
    g.Set(&card);
    ExpectBounds(g, card.rect);
    EXPECT_EQ(g.mask, nullptr);

    copy.Set(&g);
    ExpectBounds(copy, card.rect);

    g.Offset(5, -2);
    ExpectBounds(g, Rect(15, 18, 53, 71));
    g.Move(0, 0);
    ExpectBounds(g, Rect(0, 0, 38, 53));
    g.Stipple();
    ExpectBounds(g, Rect(0, 0, 38, 53));

    SetRect(g, 3, 4, 3, 9);  // empty
    ExpectBounds(g, Rect(0, 0, 0, 0));
    copy.Set(&g);
    ExpectBounds(copy, Rect(0, 0, 0, 0));
}

TEST_F(RegionWithoutDisplay, CombiningGivesTheBoundsItGivesWithAMask) {
    WEXRegion a, b, far, empty, result;
    SetRect(a, 0, 0, 3, 2);
    SetRect(b, 4, 1, 6, 3);
    a.Union(&empty);
    ExpectBounds(a, Rect(0, 0, 3, 2));
    a.Union(&b);
    ExpectBounds(a, Rect(0, 0, 6, 3));
    empty.Union(&b);
    ExpectBounds(empty, Rect(4, 1, 6, 3));

    // Subtracting changes only the mask: the bounds stay.
    a.Subtract(&b);
    ExpectBounds(a, Rect(0, 0, 6, 3));

    a.Intersect(&b, &result);
    ExpectBounds(result, Rect(4, 1, 6, 3));
    ExpectBounds(a, Rect(0, 0, 6, 3));
    SetRect(far, 200, 200, 210, 210);
    a.Intersect(&far, &result);  // no overlap: the result is emptied, this stays
    ExpectBounds(result, Rect(0, 0, 0, 0));
    ExpectBounds(a, Rect(0, 0, 6, 3));
    SetRect(b, 2, 2, 8, 8);
    a.Intersect(&b, nullptr);
    ExpectBounds(a, Rect(2, 2, 6, 3));
    a.Intersect(&far, nullptr);
    ExpectBounds(a, Rect(0, 0, 0, 0));
}

}  // namespace
