/*
 * Manages offscreen pixmaps for WEXImage and WEXPicture: they are either allocated empty at the
 * size Init sets, or read from an XPM file found through the pixmap resource table. The owns flag
 * decides whether DisposeBits frees the pixmap, graphics context and mask. StretchBlit checks its
 * arguments, then either reads the source into client memory (differing depths, or the general
 * path switched on) or copies runs of columns and rows on the server. Both paths take the same
 * source-to-destination mapping from SourceSteps.
 */
#include "platform/WEXImage.h"

#include <climits>
#include <cstring>
#include <vector>

#include <gtk/gtk.h>

#include "platform/View.h"
#include "platform/WEXDebug.h"
#include "platform/WEXPrivates.h"
#include "platform/WEXResources.h"
#include "platform/XpmReader.h"
#include "platform/vantu/vantu_paths.h"

WEXImage::WEXImage() : pixmap(nullptr), gc(nullptr), mask(nullptr), owns(0) {}

WEXImage::~WEXImage() { DisposeBits(); }

void WEXImage::Init(void *, short width, short height, short) { bounds.Set(0, 0, width, height); }

// Any previous bits are freed first. A zero or negative size leaves bits NULL, which is reported
// as failure with code -108.
void WEXImage::AllocateBits() {
    DisposeBits();
    int w = bounds.Width(), h = bounds.Height();
    GdkPixmap *bits = nullptr;
    int error = 0;
    if (w > 0 && h > 0) {
        // The server may refuse a large pixmap; GDK still hands back an object.
        // In a batch the refusal is found at the batch's check instead.
        const bool checked = !WEXAllocationsBatched();
        if (checked)
            WEXTrapPush();
        bits = gdk_pixmap_new(WEXBitmapWindow(), w, h, WEXDepth());
        if (checked)
            error = WEXTrapPop();
    }
    if (!bits || error) {
        if (bits) {
            // The id was never made: freeing it is refused in turn.
            WEXTrapPush();
            g_object_unref(bits);
            WEXTrapPop();
        }
        VDebugStr("Couldn't allocate bits");
        SetErrorCode(error ? error : -108);
        return;
    }
    // The graphics context is created only here, so images loaded from a file have none.
    pixmap = bits;
    gc = gdk_gc_new(pixmap);
    owns = 1;
}

void WEXImage::DisposeBits() {
    // Without ownership the pointers are left as they are, because they belong to someone else.
    if (owns) {
        if (gc)
            g_object_unref(gc);
        if (pixmap)
            g_object_unref(pixmap);
        if (mask)
            g_object_unref(mask);
        gc = nullptr;
        pixmap = nullptr;
        mask = nullptr;
    }
    owns = 0;
}

void WEXImage::LoadFromFile(const char *path) {
    DisposeBits();
    // DisposeBits clears these only when it owned them, so pointers that were only borrowed are
    // dropped here as well.
    pixmap = nullptr;
    gc = nullptr;
    mask = nullptr;
    if (path) {
        pixmap = ReadXpmPixmap(WEXBitmapWindow(), WEXColormap(), &mask, path);
    }
    // On failure owns stays 0 and the bounds become empty.
    if (!pixmap) {
        mask = nullptr;
        VDebugStr("error loading image %s", path ? path : "(none)");
        bounds.Set(0, 0, 0, 0);
        return;
    }
    gint w = 0, h = 0;
    gdk_drawable_get_size(pixmap, &w, &h);
    bounds.Set(0, 0, static_cast<short>(w), static_cast<short>(h));
    owns = 1;
}

void WEXImage::Load(short, short id) {
    char path[PATH_MAX];
    if (GetPicturePath(id, path, sizeof path)) {
        LoadFromFile(path);
    } else {
        // An unknown id is a missing file; no path is made up for it.
        LoadFromFile(nullptr);
    }
}

WEXPicture::WEXPicture() { frame.Set(0, 0, 1, 1); }

WEXPicture::~WEXPicture() { DisposeBits(); }

void WEXPicture::Reset() { DisposeBits(); }

void WEXPicture::Load(short id) {
    // The 16 passed here is ignored by WEXImage::Load.
    WEXImage::Load(16, id);
    frame = bounds;
}

void WEXPicture::LoadFromFile(const char *path) {
    WEXImage::LoadFromFile(path);
    frame = bounds;
}

// Builds dir/pixmaps/name. On any failure the buffer is left an empty string, and a name that
// would be cut short is refused rather than shortened.
bool GetPicturePath(short id, char *buffer, size_t size) {
    if (!buffer || size == 0)
        return false;
    buffer[0] = 0;
    char *name = nullptr;
    if (!GetPixmapResource(id, &name) || !name)
        return false;
    const char *dir = vantu_hascdrompath() ? vantu_getcdrompath() : vantu_getdatapath();
    if (!dir)
        return false;
    int n = g_snprintf(buffer, size, "%s/pixmaps/%s", dir, name);
    if (n < 0 || static_cast<size_t>(n) >= size) {
        buffer[0] = 0;
        return false;
    }
    return true;
}

void LoadPixmap(GtkWidget *, int id, GdkPixmap **pixmap, GdkBitmap **mask) {
    *pixmap = nullptr;
    if (mask)
        *mask = nullptr;
    char path[PATH_MAX];
    if (!GetPicturePath(static_cast<short>(id), path, sizeof path))
        return;
    *pixmap = ReadXpmPixmap(WEXBitmapWindow(), gdk_colormap_get_system(), mask, path);
}

GdkPixmap *LoadPixmap(GtkWidget *w, int id) {
    GdkPixmap *pixmap = nullptr;
    LoadPixmap(w, id, &pixmap, nullptr);
    return pixmap;
}

// The source index that each destination index takes under the error
// stepping: enlarging repeats, shrinking skips.
std::vector<int> SourceSteps(int srcLength, int dstLength) {
    std::vector<int> steps(static_cast<size_t>(dstLength));
    // e is an error term starting at srcLength - dstLength. Each destination index advances s once
    // for every dstLength the error covers. For example, 2 to 4 gives [0, 0, 1, 1], and 4 to 2
    // gives [0, 2].
    int e = srcLength - dstLength, s = 0;
    for (int d = 0; d < dstLength; d++) {
        steps[static_cast<size_t>(d)] = s;
        while (e >= 0) {
            s++;
            e -= dstLength;
        }
        e += srcLength;
    }
    return steps;
}

namespace {

// Set by tests to force the client-side path.
bool sGeneralPictureCode = false;

// Reads the source into the client, steps through it there and draws the
// result: the general way, for drawables of different depths.
void StretchThroughClient(GdkDrawable *dst, GdkGC *gc, GdkDrawable *src, int srcTop, int srcLeft, int srcWidth,
                          int srcHeight, int dstTop, int dstLeft, int dstWidth, int dstHeight) {
    // A failed read raises an X error, which the trap catches, and any image handed back anyway is
    // discarded.
    WEXTrapPush();
    GdkImage *s = gdk_drawable_get_image(src, srcLeft, srcTop, srcWidth, srcHeight);
    if (WEXTrapPop() && s) {
        g_object_unref(s);
        s = nullptr;
    }
    if (!s)
        return;
    GdkVisual *visual =
        gWEXWindow && gWEXWindow->window ? gtk_widget_get_visual(gWEXWindow->window) : gdk_visual_get_system();
    // When the window's visual does not match the source image's depth, the source drawable's own
    // visual is taken, so that the destination image has a matching format.
    if (visual->depth != s->depth)
        visual = gdk_drawable_get_visual(src);
    GdkImage *d = visual ? gdk_image_new(GDK_IMAGE_FASTEST, visual, dstWidth, dstHeight) : nullptr;
    if (!d) {
        g_object_unref(s);
        return;
    }
    const int bytes = s->bits_per_pixel / 8;
    // Equal pixel size and byte order allow raw byte copies. Otherwise, or below one byte per
    // pixel, each pixel goes through get and put.
    const bool sameLayout = bytes > 0 && s->bits_per_pixel == d->bits_per_pixel && s->byte_order == d->byte_order;
    const guint8 *sbits = static_cast<const guint8 *>(s->mem);
    guint8 *dbits = static_cast<guint8 *>(d->mem);
    const std::vector<int> columns = SourceSteps(srcWidth, dstWidth), rows = SourceSteps(srcHeight, dstHeight);
    for (int dy = 0; dy < dstHeight; dy++) {
        const int sy = rows[static_cast<size_t>(dy)];
        for (int dx = 0; dx < dstWidth; dx++) {
            const int sx = columns[static_cast<size_t>(dx)];
            if (sameLayout)
                memcpy(dbits + static_cast<size_t>(dy) * d->bpl + static_cast<size_t>(dx) * bytes,
                       sbits + static_cast<size_t>(sy) * s->bpl + static_cast<size_t>(sx) * bytes, bytes);
            else
                gdk_image_put_pixel(d, dx, dy, gdk_image_get_pixel(s, sx, sy));
        }
    }
    gdk_draw_image(dst, gc, d, 0, 0, dstLeft, dstTop, dstWidth, dstHeight);
    g_object_unref(d);
    g_object_unref(s);
}

// Copies the stepped columns (or rows) of src to dst: one copy for each run
// of destination columns whose sources follow one another.
void CopySteps(GdkDrawable *dst, GdkGC *gc, GdkDrawable *src, int srcLeft, int srcTop, int dstLeft, int dstTop,
               const std::vector<int> &steps, int across, bool columns) {
    const int n = static_cast<int>(steps.size());
    for (int d = 0; d < n;) {
        // A run extends while the sources stay consecutive: steps [0, 0, 1, 1] give runs [0], [0,
        // 1] and [1], which makes three copies.
        int run = 1;
        while (d + run < n && steps[static_cast<size_t>(d + run)] == steps[static_cast<size_t>(d)] + run)
            run++;
        const int s = steps[static_cast<size_t>(d)];
        if (columns)
            gdk_draw_drawable(dst, gc, src, srcLeft + s, srcTop, dstLeft + d, dstTop, run, across);
        else
            gdk_draw_drawable(dst, gc, src, srcLeft, srcTop + s, dstLeft, dstTop + d, across, run);
        d += run;
    }
}

}  // namespace

void WEXUseGeneralPictureCode(bool on) { sGeneralPictureCode = on; }
bool WEXGeneralPictureCode() { return sGeneralPictureCode; }

void StretchBlit(GdkDrawable *dst, GdkGC *gc, GdkDrawable *src, int srcTop, int srcLeft, int srcWidth, int srcHeight,
                 int dstTop, int dstLeft, int dstWidth, int dstHeight) {
    // Nothing is drawn for NULL arguments or a non-positive size.
    if (!dst || !gc || !src || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    // The server refuses a source that is not wholly inside the drawable.
    gint width = 0, height = 0;
    gdk_drawable_get_size(src, &width, &height);
    if (srcLeft < 0 || srcTop < 0 || srcLeft + srcWidth > width || srcTop + srcHeight > height)
        return;
    // Server copies need equal depths, so other depths, or the forced general path, go through the
    // client.
    if (sGeneralPictureCode || gdk_drawable_get_depth(src) != gdk_drawable_get_depth(dst)) {
        StretchThroughClient(dst, gc, src, srcTop, srcLeft, srcWidth, srcHeight, dstTop, dstLeft, dstWidth, dstHeight);
        return;
    }
    // On the server, without a round trip: the columns into a scratch pixmap
    // of the source's height, then its rows through gc (so gc's clip applies).
    const std::vector<int> columns = SourceSteps(srcWidth, dstWidth), rows = SourceSteps(srcHeight, dstHeight);
    // A copy within one drawable must not read what it has already written.
    if (srcHeight == dstHeight && src != dst) {
        // Only one axis changes, so a single pass goes straight into dst.
        CopySteps(dst, gc, src, srcLeft, srcTop, dstLeft, dstTop, columns, srcHeight, true);
        return;
    }
    if (srcWidth == dstWidth && src != dst) {
        CopySteps(dst, gc, src, srcLeft, srcTop, dstLeft, dstTop, rows, dstWidth, false);
        return;
    }
    // The scratch pixmap is destination width by source height, and depth -1 takes src's depth.
    // The first pass uses a plain graphics context, so it is never clipped. Only the second pass
    // draws through the caller's gc.
    GdkPixmap *scratch = gdk_pixmap_new(src, dstWidth, srcHeight, -1);
    GdkGC *plain = gdk_gc_new(scratch);
    CopySteps(scratch, plain, src, srcLeft, srcTop, 0, 0, columns, srcHeight, true);
    CopySteps(dst, gc, scratch, 0, 0, dstLeft, dstTop, rows, dstWidth, false);
    g_object_unref(plain);
    g_object_unref(scratch);
}

void SyncPaletteTable() {}
