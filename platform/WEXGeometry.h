// Points, rectangles, rounded rectangles, lines, colours and polygons: the
// value types in which the whole table is measured. Coordinates are 16-bit pixel
// positions, origin top left, vertical axis downwards; a rectangle holds its top
// and left edges and excludes its bottom and right edges.
#pragma once

#include <cstdint>

class WEXRegion;
struct WEXRect;

// Stored vertical first; Set takes the horizontal coordinate first.
struct WEXPoint {
    short v;
    short h;

    WEXPoint() {}  // leaves both unset
    void Set(short hh, short vv) {
        h = hh;
        v = vv;
    }
    void Offset(short dh, short dv) {
        h += dh;
        v += dv;
    }
    bool InRect(const WEXRect *r) const;
    bool InRegion(WEXRegion *) const { return false; }  // never consulted
};

struct WEXRect {
    short top = 0;
    short left = 0;
    short bottom = 0;
    short right = 0;

    WEXRect() {}
    WEXRect(short l, short t, short r, short b) : top(t), left(l), bottom(b), right(r) {}

    void Set(short l, short t, short r, short b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void Set(WEXPoint a, WEXPoint b);  // normalises
    void Offset(short dh, short dv);
    void Inset(short dh, short dv);
    void Move(short h, short v);
    void Size(short w, short h);
    void Expand(short h, short v);
    // No emptiness test in either: an empty operand still moves the edges.
    void Union(const WEXRect *r);
    void Intersect(const WEXRect *r);
    bool IsEmpty() const { return !(top < bottom && left < right); }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// A rectangle with rounded corners; the rectangle comes first so a WEXRound
// serves wherever a WEXRect is read.
struct WEXRound {
    WEXRect rect;
    short ovalHeight = 0;
    short ovalWidth = 0;

    void SetRound(short w, short h) {
        ovalWidth = w;
        ovalHeight = h;
    }
    void Union(const WEXRound *r) { rect.Union(&r->rect); }
    void Intersect(const WEXRound *r) { rect.Intersect(&r->rect); }
    // The oval sizes take no part in comparisons.
    bool operator==(const WEXRound &o) const {
        return rect.top == o.rect.top && rect.left == o.rect.left && rect.bottom == o.rect.bottom &&
               rect.right == o.rect.right;
    }
    bool operator!=(const WEXRound &o) const { return !(*this == o); }
};

struct WEXLine {
    WEXPoint start;
    WEXPoint end;

    void Set(short startH, short startV, short endH, short endV) {
        start.Set(startH, startV);
        end.Set(endH, endV);
    }
};

// Components on the display toolkit's 0..65535 scale.
struct WEXColor {
    unsigned short red;
    unsigned short green;
    unsigned short blue;

    void Set(unsigned short r, unsigned short g, unsigned short b) {
        red = r;
        green = g;
        blue = b;
    }
};

// Points are stored horizontal first (x, y), the opposite order to WEXPoint.
struct WEXPolygonPoint {
    short x;
    short y;
};

class WEXPolygon {
public:
    WEXPolygon();
    ~WEXPolygon();
    WEXPolygon(const WEXPolygon &) = delete;
    WEXPolygon &operator=(const WEXPolygon &) = delete;

    void Add(short h, short v);
    void Reset();

    WEXPolygonPoint *points;
    uint32_t count;
    int32_t capacity;
    WEXRect bounds;  // takes in the origin until the first Reset
};

// Plain rectangle for window-size arithmetic.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

void SetRect(Rect *r, int left, int top, int right, int bottom);
