/*
 * Out-of-line operations of the geometry value types: point-in-rectangle tests, rectangle edge
 * arithmetic, and a growable polygon point list that keeps a running bounding rectangle as points
 * are added. Reset must run before the first Add for the polygon's bounds to start from nothing
 * rather than from the origin.
 */
#include "platform/WEXGeometry.h"

#include <algorithm>
#include <cstring>

// Half-open test: for a rectangle from (0, 0) to (10, 10), v = 9 is inside but v = 10 is not,
// since the bottom and right edges are excluded.
bool WEXPoint::InRect(const WEXRect *r) const { return r->top <= v && v < r->bottom && r->left <= h && h < r->right; }

void WEXRect::Set(WEXPoint a, WEXPoint b) {
    top = std::min(a.v, b.v);
    bottom = std::max(a.v, b.v);
    left = std::min(a.h, b.h);
    right = std::max(a.h, b.h);
}

void WEXRect::Offset(short dh, short dv) {
    left += dh;
    right += dh;
    top += dv;
    bottom += dv;
}

void WEXRect::Inset(short dh, short dv) {
    left += dh;
    right -= dh;
    top += dv;
    bottom -= dv;
}

// The far edges shift by the same amount as the top-left corner, so width and height are kept.
void WEXRect::Move(short h, short v) {
    bottom += v - top;
    right += h - left;
    top = v;
    left = h;
}

void WEXRect::Size(short w, short h) {
    bottom = top + h;
    right = left + w;
}

// The point becomes an edge, and a point on the bottom or right edge still tests as outside under
// InRect.
void WEXRect::Expand(short h, short v) {
    top = std::min(top, v);
    bottom = std::max(bottom, v);
    left = std::min(left, h);
    right = std::max(right, h);
}

void WEXRect::Union(const WEXRect *r) {
    top = std::min(top, r->top);
    bottom = std::max(bottom, r->bottom);
    left = std::min(left, r->left);
    right = std::max(right, r->right);
}

void WEXRect::Intersect(const WEXRect *r) {
    top = std::max(top, r->top);
    bottom = std::min(bottom, r->bottom);
    left = std::max(left, r->left);
    right = std::min(right, r->right);
}

WEXPolygon::WEXPolygon() : points(new WEXPolygonPoint[20]), count(0), capacity(20) {}

WEXPolygon::~WEXPolygon() { delete[] points; }

void WEXPolygon::Add(short h, short v) {
    if (count >= static_cast<uint32_t>(capacity)) {
        // Linear growth, as the callers expect from a small point list.
        auto *grown = new WEXPolygonPoint[capacity + 100];
        // The existing points are copied unchanged into the larger array before the old one is
        // freed.
        std::memcpy(grown, points, count * sizeof(WEXPolygonPoint));
        delete[] points;
        points = grown;
        capacity += 100;
    }
    points[count] = {h, v};
    bounds.left = std::min(bounds.left, h);
    bounds.right = std::max(bounds.right, h);
    bounds.top = std::min(bounds.top, v);
    bounds.bottom = std::max(bounds.bottom, v);
    count += 1;
}

void WEXPolygon::Reset() {
    count = 0;
    // Inverted extremes, so the first Add sets every edge to that point: min(32767, h) and
    // max(-32768, h) are both h.
    bounds.Set(32767, 32767, -32768, -32768);
}

void SetRect(Rect *r, int left, int top, int right, int bottom) {
    r->left = left;
    r->top = top;
    r->right = right;
    r->bottom = bottom;
}
