/*
 * Keeps a region as a bounding rectangle plus a depth-1 bitmap whose pixel (0, 0) stands for the
 * rectangle's top-left corner, with set bits inside the region. Set draws a shape into the bitmap,
 * and Union, Intersect and Subtract combine two bitmaps with raster functions through one shared
 * GC, offsetting each by its bounds. VerifyPixmap makes or grows the bitmap and creates the GCs on
 * first use. Without a display no bitmap is made, and only the bounds are kept.
 */
#include "platform/WEXRegion.h"

#include <algorithm>

#include <glib.h>

#include "platform/WEXPrivates.h"

GtkWidget *WEXRegion::winWindow = nullptr;
GdkGC *WEXRegion::maskgc = nullptr;
GdkGC *WEXRegion::GCset_bit0 = nullptr;
GdkGC *WEXRegion::GCset_bit1 = nullptr;
GdkColor WEXRegion::mask_bit0 = {0, 0, 0, 0};
GdkColor WEXRegion::mask_bit1 = {1, 0, 0, 0};

namespace {

// The overlap of two rectangles; empty when they do not meet.
WEXRect Overlap(const WEXRect &a, const WEXRect &b) {
    // Disjoint rectangles give right < left or bottom < top; callers test the result's width and
    // height before using it.
    WEXRect r;
    r.left = std::max(a.left, b.left);
    r.top = std::max(a.top, b.top);
    r.right = std::min(a.right, b.right);
    r.bottom = std::min(a.bottom, b.bottom);
    return r;
}

// Without a display there are no bitmaps, and nothing to draw through a
// region: a region then keeps its bounds alone, which the set operations
// compute as they do with a mask.
bool Headless() { return gdk_display_get_default() == nullptr; }

}  // namespace

WEXRegion::WEXRegion() : mask(nullptr), maskWidth(0), maskHeight(0) {}

WEXRegion::~WEXRegion() {
    if (mask)
        g_object_unref(mask);
}

bool WEXRegion::Held() const { return mask || (maskWidth > 0 && Headless()); }

void WEXRegion::SetWindow(GtkWidget *w) { winWindow = w; }

void WEXRegion::SetEmpty() { Reset(); }

void WEXRegion::Reset() { bounds.rect.Set(0, 0, 0, 0); }

void WEXRegion::VerifyPixmap(int w, int h, unsigned char clear) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The server turns the whole bitmap into a clip and clears all of it, so
    // a region keeps a bitmap of its own size. No round trip is spent on a
    // bitmap this small: should the server refuse one, the toolkit's error
    // handler ends the program as a failed creation here does.
    const bool headless = Headless();
    // A bitmap too small in either direction is replaced by one of exactly w by h. An old 100 x 10
    // and a request of 20 x 50 give 20 x 50, not the larger of the two.
    if ((!mask && !headless) || maskWidth < w || maskHeight < h) {
        if (mask)
            g_object_unref(mask);
        mask = headless ? nullptr : gdk_pixmap_new(WEXBitmapWindow(), w, h, 1);
        if (!mask && !headless)
            WEXFatal("Failed to create region pixmap.");
        maskWidth = w;
        maskHeight = h;
    }
    if (!mask)
        return;  // no display: the size alone
    // The GCs are made once, from the first bitmap, and serve the bitmaps of every region, since
    // all of them have depth 1.
    if (!maskgc) {
        maskgc = gdk_gc_new(mask);
        GCset_bit0 = gdk_gc_new(mask);
        GCset_bit1 = gdk_gc_new(mask);
        if (!maskgc || !GCset_bit0 || !GCset_bit1)
            WEXFatal("Failed to create mask GC.");
        gdk_gc_set_function(GCset_bit0, GDK_COPY);
        gdk_gc_set_foreground(GCset_bit0, &mask_bit0);
        gdk_gc_set_function(GCset_bit1, GDK_COPY);
        gdk_gc_set_foreground(GCset_bit1, &mask_bit1);
    }
    if (clear)
        gdk_draw_rectangle(mask, GCset_bit0, TRUE, 0, 0, maskWidth, maskHeight);
}

void WEXRegion::Set(WEXRect *r) {
    if (r->IsEmpty()) {
        Reset();
        return;
    }
    VerifyPixmap(r->Width(), r->Height(), 1);
    if (mask)
        gdk_draw_rectangle(mask, GCset_bit1, TRUE, 0, 0, r->Width(), r->Height());
    bounds.rect = *r;
}

void WEXRegion::Set(WEXRound *r) {
    if (r->rect.IsEmpty()) {
        Reset();
        return;
    }
    int w = r->rect.Width(), h = r->rect.Height();
    int ow = r->ovalWidth, oh = r->ovalHeight;
    // x2 and y2 place the right and bottom corner ovals. With w 20 and ow 6, x2 is 13, so that arc
    // spans x 13 to 19.
    int x2 = w - ow - 1, y2 = h - oh - 1;
    VerifyPixmap(w, h, 1);
    bounds.rect = r->rect;
    if (!mask)
        return;
    // Each corner arc is drawn as an outline and then filled, so the outline's pixels are set as
    // well as the fill's.
    for (gboolean filled = FALSE; filled <= TRUE; filled++) {
        gdk_draw_arc(mask, GCset_bit1, filled, x2, 0, ow, oh, 0 * 64, 90 * 64);
        gdk_draw_arc(mask, GCset_bit1, filled, 0, 0, ow, oh, 90 * 64, 90 * 64);
        gdk_draw_arc(mask, GCset_bit1, filled, 0, y2, ow, oh, 180 * 64, 90 * 64);
        gdk_draw_arc(mask, GCset_bit1, filled, x2, y2, ow, oh, 270 * 64, 90 * 64);
    }
    // Two bands fill what the corner arcs leave: one cut in by half an oval width at the sides,
    // and one cut in by half an oval height at the top and bottom.
    gdk_draw_rectangle(mask, GCset_bit1, TRUE, ow / 2, 0, w - ow, h);
    gdk_draw_rectangle(mask, GCset_bit1, TRUE, 0, oh / 2, w, h - oh);
}

void WEXRegion::Set(WEXRegion *g) {
    if (g == this)
        return;
    if (g->Width() <= 0 || g->bounds.rect.IsEmpty() || !g->Held()) {
        Reset();
        return;
    }
    VerifyPixmap(g->Width(), g->Height(), 1);
    if (mask) {
        gdk_gc_set_function(maskgc, GDK_COPY);
        gdk_draw_drawable(mask, maskgc, g->mask, 0, 0, 0, 0, g->Width(), g->Height());
    }
    bounds = g->bounds;
}

void WEXRegion::Set(WEXOval *) { WEXFatal("Well whatta ya know!  WEXRegion::Set( oval-type ) _was_ used!\n"); }

void WEXRegion::Set(WEXPolygon *) { g_warning("WEXRegion::Set( <WEXPoly Type> ) not implemented"); }

void WEXRegion::Offset(short dh, short dv) {
    if (Held())
        bounds.rect.Offset(dh, dv);
}

void WEXRegion::Move(short h, short v) {
    if (Held())
        Offset(h - bounds.rect.left, v - bounds.rect.top);
}

void WEXRegion::Union(WEXRegion *g) {
    if (g->Width() <= 0 || g->bounds.rect.IsEmpty() || !g->Held())
        return;
    if (Width() <= 0 || bounds.rect.IsEmpty() || !Held()) {
        Set(g);
        return;
    }
    WEXRect u = bounds.rect;
    u.left = std::min(u.left, g->bounds.rect.left);
    u.top = std::min(u.top, g->bounds.rect.top);
    u.right = std::max(u.right, g->bounds.rect.right);
    u.bottom = std::max(u.bottom, g->bounds.rect.bottom);
    if (!mask) {
        bounds.rect = u;
        return;
    }
    if (u.left != bounds.rect.left || u.top != bounds.rect.top || u.right != bounds.rect.right ||
        u.bottom != bounds.rect.bottom) {
        // mask is cleared before VerifyPixmap so that a new bitmap is made, rather than the old
        // one being cleared in place while its bits are still to be copied.
        GdkBitmap *old = mask;
        mask = nullptr;
        VerifyPixmap(u.Width(), u.Height(), 1);
        gdk_gc_set_function(maskgc, GDK_COPY);
        // Bounds (10, 10)-(30, 20) and g's (0, 15)-(5, 25) give u (0, 10)-(30, 25). The old bits
        // land at (10, 0), and g's are ORed in at (0, 5).
        gdk_draw_drawable(mask, maskgc, old, 0, 0, bounds.rect.left - u.left, bounds.rect.top - u.top, Width(),
                          Height());
        g_object_unref(old);
    }
    gdk_gc_set_function(maskgc, GDK_OR);
    gdk_draw_drawable(mask, maskgc, g->mask, 0, 0, g->bounds.rect.left - u.left, g->bounds.rect.top - u.top, g->Width(),
                      g->Height());
    gdk_gc_set_function(maskgc, GDK_COPY);
    bounds.rect = u;
}

void WEXRegion::Intersect(WEXRegion *g, WEXRegion *result) {
    if (!result)
        result = this;
    // An empty or unheld region leaves result untouched, even when result is another region.
    if (Width() <= 0 || !Held())
        return;
    WEXRect s = Overlap(bounds.rect, g->bounds.rect);
    if (g->Width() < 1 || !g->Held() || s.Width() < 1 || s.Height() < 1) {
        result->Reset();
        return;
    }
    if (mask) {
        int sw = s.Width(), sh = s.Height();
        GdkBitmap *source = mask;
        // The old bitmap is kept as source while this region gets a new one, so that source and
        // destination are never the same bitmap.
        if (result == this) {
            // A fresh bitmap of the shared size, overwritten whole below.
            mask = nullptr;
            VerifyPixmap(sw, sh, 0);
        } else {
            result->VerifyPixmap(sw, sh, 1);
        }
        gdk_gc_set_function(maskgc, GDK_COPY);
        // This region's bits of the overlap are copied to the result's origin and then ANDed with
        // g's bits of it, each taken at its offset from its own bounds.
        gdk_draw_drawable(result->mask, maskgc, source, s.left - bounds.rect.left, s.top - bounds.rect.top, 0, 0, sw,
                          sh);
        gdk_gc_set_function(maskgc, GDK_AND);
        gdk_draw_drawable(result->mask, maskgc, g->mask, s.left - g->bounds.rect.left, s.top - g->bounds.rect.top, 0, 0,
                          sw, sh);
        gdk_gc_set_function(maskgc, GDK_COPY);
        if (result == this)
            g_object_unref(source);
    }
    result->bounds.rect = s;
    result->bounds.ovalWidth = bounds.ovalWidth;
    result->bounds.ovalHeight = bounds.ovalHeight;
}

void WEXRegion::Subtract(WEXRegion *g) {
    // Without a display only the mask would change: the bounds stay.
    if (Width() <= 0 || g->Width() <= 0 || !mask || !g->mask)
        return;
    // A g that misses this region changes nothing, and the bounds are not shrunk even when every
    // bit ends up cleared.
    WEXRect s = Overlap(bounds.rect, g->bounds.rect);
    if (s.Width() < 1 || s.Height() < 1)
        return;
    // Keeps a bit only where g's bit is 0.
    gdk_gc_set_function(maskgc, GDK_AND_INVERT);
    gdk_draw_drawable(mask, maskgc, g->mask, s.left - g->bounds.rect.left, s.top - g->bounds.rect.top,
                      s.left - bounds.rect.left, s.top - bounds.rect.top, s.Width(), s.Height());
    gdk_gc_set_function(maskgc, GDK_COPY);
}

void WEXRegion::Xor(WEXRegion *) { WEXFatal("Well whatta ya know!  WEXRegion::Xor _was_ used!\n"); }

void WEXRegion::Stipple() { Stipple(bounds.rect.left, bounds.rect.top); }

void WEXRegion::Stipple(short h, short v) {
    if (!mask || Width() <= 0 || Height() <= 0)
        return;
    // The checker is made once and kept for the rest of the program; if it cannot be made, nothing
    // is stippled.
    static GdkBitmap *checker = nullptr;
    if (!checker) {
        static const gchar bits[] = {0x01, 0x02};  // pixels (0, 0) and (1, 1)
        checker = gdk_bitmap_create_from_data(WEXBitmapWindow(), bits, 2, 2);
        if (!checker)
            return;
    }
    gdk_gc_set_function(maskgc, GDK_COPY);
    // With the stipple, the rectangle writes 0 only where the checker has a bit, which clears
    // every other pixel of the mask.
    gdk_gc_set_foreground(maskgc, &mask_bit0);
    gdk_gc_set_stipple(maskgc, checker);
    // Only the parity of the origin counts for a 2 x 2 checker.
    gdk_gc_set_ts_origin(maskgc, (h - bounds.rect.left) & 1, (v - bounds.rect.top) & 1);
    gdk_gc_set_fill(maskgc, GDK_STIPPLED);
    gdk_draw_rectangle(mask, maskgc, TRUE, 0, 0, Width(), Height());
    // Fill goes back to solid so that later drawing with the shared GC is not stippled.
    gdk_gc_set_fill(maskgc, GDK_SOLID);
}
