// Clip shapes held as 1-bit masks with their bounds; the set operations
// combine masks with the toolkit's raster functions.
#pragma once

#include <gdk/gdk.h>

#include "platform/WEXGeometry.h"

typedef struct _GtkWidget GtkWidget;
struct WEXOval;

class WEXRegion {
public:
    WEXRegion();
    ~WEXRegion();
    WEXRegion(const WEXRegion &) = delete;
    WEXRegion &operator=(const WEXRegion &) = delete;

    static void SetWindow(GtkWidget *w);

    int Width() const { return bounds.rect.Width(); }
    int Height() const { return bounds.rect.Height(); }
    void SetEmpty();
    void Reset();  // keeps the bitmap for reuse

    void Set(WEXRect *r);
    void Set(WEXRound *r);
    void Set(WEXRegion *g);
    void Set(WEXOval *);
    void Set(WEXPolygon *);

    void Offset(short dh, short dv);
    void Move(short h, short v);
    void Union(WEXRegion *g);
    void Intersect(WEXRegion *g, WEXRegion *result);  // result NULL means this
    void Subtract(WEXRegion *g);
    void Xor(WEXRegion *);
    void Stipple();  // the checker counted from the bounds' top-left
    // The checker counted from the point (h, v), as if the region reached it:
    // a part of a larger region keeps the larger region's checker.
    void Stipple(short h, short v);
    void VerifyPixmap(int w, int h, unsigned char clear);  // no bitmap without a display

    // Pixel (0, 0) is the bounds' top-left; 1 means inside. There is none
    // without a display, where a region is its bounds.
    GdkBitmap *mask;
    int maskWidth;  // of the bitmap; without a display, of the one it would be
    int maskHeight;
    WEXRound bounds;

    static GtkWidget *winWindow;
    static GdkGC *maskgc;
    static GdkGC *GCset_bit0;
    static GdkGC *GCset_bit1;
    static GdkColor mask_bit0;
    static GdkColor mask_bit1;

private:
    bool Held() const;  // set at least once: a mask, or without a display its size
};
