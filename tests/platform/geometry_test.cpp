/*
 * Tests the value types of WEXGeometry: rectangles, points, rounded rectangles and polygons.
 * Rectangles hold left, top, right and bottom as shorts. The tests pin down that Union and
 * Intersect make no emptiness check, that InRect includes the top-left edges but not the
 * bottom-right ones, and how a polygon keeps its points and bounds.
 */
#include <gtest/gtest.h>

#include "platform/WEXGeometry.h"

namespace {

WEXRect R(short l, short t, short r, short b) { return WEXRect(l, t, r, b); }

void ExpectRect(const WEXRect &r, short l, short t, short rr, short b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

TEST(Geometry, UnionAndIntersectHaveNoEmptinessTest) {
    WEXRect a = R(10, 10, 20, 20), empty;
    // The default rectangle sits at the origin, so the union stretches to it: (0,0,20,20).
    a.Union(&empty);
    ExpectRect(a, 0, 0, 20, 20);

    WEXRect b = R(0, 0, 5, 5), c = R(10, 10, 20, 20);
    // Without overlap the result is inverted (left 10, top 10, right 5, bottom 5). A later Union
    // still takes in its corner (10,10).
    b.Intersect(&c);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_GT(b.top, b.bottom);
    WEXRect d = R(50, 50, 60, 60);
    d.Union(&b);
    ExpectRect(d, 10, 10, 60, 60);
}

TEST(Geometry, EmptinessAndSizes) {
    EXPECT_TRUE(R(0, 5, 10, 5).IsEmpty());
    WEXRect inverted = R(10, 20, 0, 5);
    // Width and Height are plain differences, negative for an inverted rectangle: 0-10 and 5-20.
    EXPECT_EQ(inverted.Width(), -10);
    EXPECT_EQ(inverted.Height(), -15);
}

TEST(Geometry, InRectHoldsTopLeftExcludesBottomRight) {
    WEXRect r = R(10, 10, 20, 20);
    // clang-format off
    struct { short h, v; bool in; } cases[] = {
        {10, 10, true}, {19, 19, true}, {20, 15, false}, {15, 20, false}, {9, 15, false}};
    for (auto &c : cases) {
        WEXPoint p;
        p.Set(c.h, c.v);
        EXPECT_EQ(p.InRect(&r), c.in) << c.h << "," << c.v;
    }
    // clang-format on
}

TEST(Geometry, SetFromPointsNormalisesMoveAndSizeKeepShape) {
    WEXPoint a, b;
    a.Set(30, 5);
    b.Set(10, 25);
    WEXRect r1, r2;
    // Setting from two points orders the coordinates, so either order gives the same rectangle.
    r1.Set(a, b);
    r2.Set(b, a);
    ExpectRect(r1, 10, 5, 30, 25);
    ExpectRect(r2, 10, 5, 30, 25);

    r1.Move(100, 200);
    ExpectRect(r1, 100, 200, 120, 220);
    // Size sets width and height from the top-left corner.
    r1.Size(7, 9);
    ExpectRect(r1, 100, 200, 107, 209);
}

TEST(Geometry, RoundsCompareByRectangleOnly) {
    WEXRound a, b;
    a.rect = R(1, 2, 3, 4);
    b.rect = R(1, 2, 3, 4);
    a.SetRound(8, 8);
    b.SetRound(12, 12);
    // Equality ignores the oval size.
    EXPECT_TRUE(a == b);
    b.rect.right = 9;
    EXPECT_TRUE(a != b);
}

TEST(Geometry, PolygonGrowsLinearlyAndKeepsOrder) {
    WEXPolygon p;
    for (short i = 0; i < 21; i++)
        p.Add(5 + i, 7 + 2 * i);
    EXPECT_EQ(p.count, 21u);
    // 21 points leave a capacity of 120.
    EXPECT_EQ(p.capacity, 120);
    for (short i = 0; i < 21; i++) {
        EXPECT_EQ(p.points[i].x, 5 + i);
        EXPECT_EQ(p.points[i].y, 7 + 2 * i);
    }
    // Until Reset the bounds take in the origin.
    ExpectRect(p.bounds, 0, 0, 25, 47);
    // After Reset the first point starts the bounds, so they fit the points exactly.
    p.Reset();
    p.Add(5, 7);
    p.Add(9, 3);
    ExpectRect(p.bounds, 5, 3, 9, 7);
}

}  // namespace
