// Regions as 1-bit masks and patterns, read back from the X server.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "platform/View.h"
#include "platform/WEXPattern.h"
#include "platform/WEXRegion.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "tests/platform/PixmapFixtureMain.h"
#include "tests/platform/RegionBounds.h"

namespace {

// main sets this from gtk_init_check; without a display every Regions test skips.
bool gHaveDisplay = false;

class Regions : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
    }
};

// The mask bit at (x, y) counted from the region's top-left.
int Bit(const WEXRegion &g, int x, int y) {
    // Reads one pixel of the 1-bit mask from the X server, or -1 if the image cannot be fetched.
    GdkImage *image = gdk_drawable_get_image(g.mask, x, y, 1, 1);
    int bit = image ? static_cast<int>(gdk_image_get_pixel(image, 0, 0)) : -1;
    if (image)
        g_object_unref(image);
    return bit;
}

// The bits of a region's bounds as text rows, '#' for set.
std::string Bits(const WEXRegion &g) {
    std::string out;
    // Fetches the whole mask once and prints it row by row, so masks can be compared as strings.
    GdkImage *image = gdk_drawable_get_image(g.mask, 0, 0, g.Width(), g.Height());
    for (int y = 0; y < g.Height(); y++) {
        for (int x = 0; x < g.Width(); x++)
            out += gdk_image_get_pixel(image, x, y) ? '#' : '.';
        out += '\n';
    }
    g_object_unref(image);
    return out;
}

TEST_F(Regions, SetRectReusesALargeEnoughBitmap) {
    WEXRegion g;
    // An empty rectangle resets the bounds to all zeros instead of keeping its corners.
    SetRect(g, 3, 4, 3, 9);  // empty
    ExpectBounds(g, 0, 0, 0, 0);
    SetRect(g, 0, 0, 10, 10);
    SetRect(g, 0, 0, 20, 5);  // wider but lower: a new bitmap of exactly that size
    EXPECT_EQ(g.maskWidth, 20);
    EXPECT_EQ(g.maskHeight, 5);
    // The 20x5 bitmap is kept because a 5x5 rectangle fits in it, and the reused mask still reads
    // all set across the new bounds.
    GdkBitmap *kept = g.mask;
    SetRect(g, 7, 8, 12, 13);
    EXPECT_EQ(g.mask, kept);
    ExpectBounds(g, 7, 8, 12, 13);
    EXPECT_EQ(Bits(g), "#####\n#####\n#####\n#####\n#####\n");

    g.Offset(5, -2);  // the bounds move, the mask is relative to them
    ExpectBounds(g, 12, 6, 17, 11);
    // Move puts the top-left at the given point and keeps the size.
    g.Move(0, 0);
    ExpectBounds(g, 0, 0, 5, 5);
    EXPECT_EQ(Bit(g, 4, 4), 1);
    g.Reset();
    ExpectBounds(g, 0, 0, 0, 0);
    // Reset keeps the bitmap for reuse.
    EXPECT_EQ(g.mask, kept);
}

TEST_F(Regions, RoundedCardMask) {
    WEXRegion card;
    WEXRound r;
    r.rect = WEXRect(10, 20, 48, 73);  // 38 x 53, a small card
    r.SetRound(8, 8);
    card.Set(&r);
    ExpectBounds(card, 10, 20, 48, 73);
    // Mask bits count from the bounds' top-left. The corners (0,0), (37,0), (0,52) and (37,52)
    // fall outside the 8x8 rounding, while the edge midpoints and (2,2) fall inside.
    EXPECT_EQ(Bit(card, 0, 0), 0);
    EXPECT_EQ(Bit(card, 37, 0), 0);
    EXPECT_EQ(Bit(card, 0, 52), 0);
    EXPECT_EQ(Bit(card, 37, 52), 0);
    EXPECT_EQ(Bit(card, 19, 26), 1);
    EXPECT_EQ(Bit(card, 19, 0), 1);   // top edge
    EXPECT_EQ(Bit(card, 0, 26), 1);   // left edge
    EXPECT_EQ(Bit(card, 37, 26), 1);  // right edge
    EXPECT_EQ(Bit(card, 2, 2), 1);    // inside the corner arc
}

TEST_F(Regions, UnionGrowsTheBounds) {
    WEXRegion a, b, empty;
    SetRect(a, 0, 0, 3, 2);
    SetRect(b, 4, 1, 6, 3);
    // Union with an empty region leaves the bounds alone. With b the bounds become (0,0,6,3), and
    // each mask is copied at its offset, so the gap column and the two far corners stay clear.
    a.Union(&empty);
    ExpectBounds(a, 0, 0, 3, 2);
    a.Union(&b);
    ExpectBounds(a, 0, 0, 6, 3);
    EXPECT_EQ(Bits(a), "###...\n###.##\n....##\n");

    // An empty region taking a union becomes a copy of the other.
    empty.Union(&b);
    ExpectBounds(empty, 4, 1, 6, 3);
    EXPECT_EQ(Bits(empty), "##\n##\n");
}

TEST_F(Regions, IntersectKeepsTheShape) {
    WEXRegion card, big, far, result;
    WEXRound r;
    r.rect = WEXRect(10, 10, 30, 40);
    r.SetRound(6, 6);
    card.Set(&r);
    SetRect(big, 0, 0, 100, 100);
    // A covering rectangle changes neither the bounds nor the rounded corners.
    card.Intersect(&big, nullptr);
    ExpectBounds(card, 10, 10, 30, 40);
    EXPECT_EQ(Bit(card, 0, 0), 0);
    EXPECT_EQ(Bit(card, 10, 15), 1);

    // No overlap: the separate result is emptied, this stays.
    SetRect(result, 1, 1, 5, 5);
    SetRect(far, 200, 200, 210, 210);
    card.Intersect(&far, &result);
    ExpectBounds(result, 0, 0, 0, 0);
    ExpectBounds(card, 10, 10, 30, 40);

    // A partial overlap written into this region.
    WEXRegion a, b;
    SetRect(a, 0, 0, 4, 4);
    SetRect(b, 2, 3, 8, 8);
    a.Intersect(&b, nullptr);
    // The overlap of (0,0,4,4) and (2,3,8,8) is (2,3,4,4): two columns wide and one row high.
    ExpectBounds(a, 2, 3, 4, 4);
    EXPECT_EQ(Bits(a), "##\n");
    a.Intersect(&far, nullptr);
    ExpectBounds(a, 0, 0, 0, 0);
}

TEST_F(Regions, SubtractClearsWhatTheOtherHolds) {
    WEXRegion a, b, far, cover;
    SetRect(a, 0, 0, 6, 2);
    SetRect(b, 3, 1, 10, 5);
    // Subtract keeps this region's bounds and clears only the overlapping bits, so b clears row 1
    // from column 3.
    a.Subtract(&b);
    ExpectBounds(a, 0, 0, 6, 2);
    EXPECT_EQ(Bits(a), "######\n###...\n");

    SetRect(far, 50, 50, 60, 60);
    a.Subtract(&far);
    EXPECT_EQ(Bits(a), "######\n###...\n");

    // A covering card shape clears all but its corners.
    WEXRound r;
    r.rect = WEXRect(0, 0, 10, 10);
    r.SetRound(6, 6);
    cover.Set(&r);
    SetRect(a, 0, 0, 10, 10);
    // Taking the rounded shape from the full square leaves only the corner bits set.
    a.Subtract(&cover);
    EXPECT_EQ(Bit(a, 0, 0), 1);
    EXPECT_EQ(Bit(a, 9, 9), 1);
    EXPECT_EQ(Bit(a, 5, 5), 0);
    EXPECT_EQ(Bit(a, 5, 0), 0);
    // A cover larger than the region clears every bit.
    SetRect(cover, -5, -5, 20, 20);
    a.Subtract(&cover);
    EXPECT_EQ(Bits(a).find('#'), std::string::npos);
}

TEST_F(Regions, StippleLeavesACheckerboard) {
    WEXRegion source, g;
    SetRect(source, 5, 5, 9, 8);
    g.Set(&source);
    // Stipple clears every other bit, with the top-left bit clear, and leaves the source the mask
    // was copied from untouched.
    g.Stipple();
    EXPECT_EQ(Bits(g), ".#.#\n#.#.\n.#.#\n");
    EXPECT_EQ(Bits(source), "####\n####\n####\n");
}

TEST_F(Regions, CopySetsBoundsWithOvals) {
    WEXRegion a, b;
    WEXRound r;
    r.rect = WEXRect(2, 2, 12, 12);
    r.SetRound(4, 4);
    a.Set(&r);
    a.bounds.SetRound(4, 4);
    // Copying a region takes its mask and also its bounds, oval size included.
    b.Set(&a);
    EXPECT_EQ(b.bounds.ovalWidth, 4);
    EXPECT_EQ(Bits(b), Bits(a));
    WEXRegion empty;
    b.Set(&empty);
    ExpectBounds(b, 0, 0, 0, 0);
}

TEST_F(Regions, PatternLevelsAndTiles) {
    struct Case {
        // Each setter is called through a member pointer and gives one grey level to red, green
        // and blue alike.
        void (WEXPattern::*set)();
        unsigned short level;
    } cases[] = {{&WEXPattern::SetWhite, 0},
                 {&WEXPattern::SetGray25, 150},
                 {&WEXPattern::SetGray50, 200},
                 {&WEXPattern::SetGray75, 225},
                 {&WEXPattern::SetBlack, 255}};
    for (const Case &c : cases) {
        WEXPattern p;
        (p.*c.set)();
        EXPECT_EQ(p.color.red, c.level);
        EXPECT_EQ(p.color.green, c.level);
        EXPECT_EQ(p.color.blue, c.level);
        EXPECT_FALSE(p.tiled);
    }

    WEXPattern p;
    p.SetGray50();
    // Resource 101 loads as a 2x2 tile.
    p.Load(101);
    ASSERT_TRUE(p.tiled);
    ASSERT_NE(p.tile, nullptr);
    gint w = 0, h = 0;
    gdk_drawable_get_size(p.tile, &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    p.color.Set(10, 20, 30);
    p.Reset();  // a tiled pattern drops its tile and keeps its colour
    EXPECT_FALSE(p.tiled);
    EXPECT_EQ(p.tile, nullptr);
    EXPECT_EQ(p.color.red, 10);
    EXPECT_EQ(p.color.green, 20);
    EXPECT_EQ(p.color.blue, 30);
    p.Reset();  // an untiled one goes back to level 0
    EXPECT_EQ(p.color.red, 0);
    EXPECT_EQ(p.color.blue, 0);

    // A resource that fails to load leaves the pattern untiled and its colour at level 0, even
    // right after SetGray75.
    for (short missing : {102, 999}) {
        p.SetGray75();
        p.Load(missing);
        EXPECT_FALSE(p.tiled);
        EXPECT_EQ(p.color.red, 0);
    }
}

}  // namespace

// main records whether a display was found, so that the Regions fixture can skip without one.
int main(int argc, char **argv) { return RunWithPixmapFixtures(argc, argv, &gHaveDisplay); }
