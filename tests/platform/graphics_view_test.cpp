// Drawing primitives, masks, images and scaling in offscreen views, read
// back from the X server.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/View.h"
#include "platform/WEXDebug.h"
#include "platform/PicturePixbuf.h"
#include "platform/WEXImage.h"
#include "platform/WEXPrivates.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "tests/platform/PixmapFixtureMain.h"

namespace {

bool gHaveDisplay = false;

const guint32 kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

guint32 Pixel(GdkDrawable *d, int x, int y) {
    GdkImage *image = gdk_drawable_get_image(d, x, y, 1, 1);
    guint32 p = image ? gdk_image_get_pixel(image, 0, 0) & 0xFFFFFF : 0xDEADBEEF;
    if (image)
        g_object_unref(image);
    return p;
}

// One character per pixel: K black, W white, R red, B blue, G green, ? other.
std::string Row(GdkDrawable *d, int x, int y, int width) {
    std::string out;
    GdkImage *image = gdk_drawable_get_image(d, x, y, width, 1);
    for (int i = 0; i < width; i++) {
        switch (gdk_image_get_pixel(image, i, 0) & 0xFFFFFF) {
        case kBlack: out += 'K'; break;
        case kWhite: out += 'W'; break;
        case kRed: out += 'R'; break;
        case kBlue: out += 'B'; break;
        case kGreen: out += 'G'; break;
        default: out += '?';
        }
    }
    g_object_unref(image);
    return out;
}

WEXColor Color(guint32 rgb) {
    WEXColor c;
    c.Set(static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257),
          static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257), static_cast<unsigned short>((rgb & 0xFF) * 257));
    return c;
}

// An offscreen view over a freshly allocated image, cleared to green.
class Offscreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
        image.Init(nullptr, 40, 30, 0);
        ClearErrorCode();
        image.AllocateBits();
        ASSERT_EQ(gErrorCode, 0);
        view.SetImage(&image);
        Fill(kGreen);
    }
    void Fill(guint32 rgb) {
        GdkColor c = {0, static_cast<guint16>(((rgb >> 16) & 0xFF) * 257),
                      static_cast<guint16>(((rgb >> 8) & 0xFF) * 257), static_cast<guint16>((rgb & 0xFF) * 257)};
        gdk_colormap_alloc_color(gdk_colormap_get_system(), &c, FALSE, TRUE);
        GdkGC *gc = gdk_gc_new(image.pixmap);
        gdk_gc_set_foreground(gc, &c);
        gdk_draw_rectangle(image.pixmap, gc, TRUE, 0, 0, 40, 30);
        g_object_unref(gc);
    }
    void SetColor(guint32 rgb) {
        WEXColor c = Color(rgb);
        view.SetForeColor(&c);
    }
    guint32 At(int x, int y) { return Pixel(image.pixmap, x, y); }
    std::string RowAt(int y, int x = 0, int width = 10) { return Row(image.pixmap, x, y, width); }

    WEXImage image;
    WEXOffView view;
};

TEST_F(Offscreen, PaintUsesBlackUntilAColourIsSet) {
    WEXRect r(2, 2, 6, 5);
    view.Paint(&r);
    EXPECT_EQ(RowAt(2, 0, 8), "GGKKKKGG");
    EXPECT_EQ(At(3, 5), kGreen);  // bottom edge excluded
    SetColor(kRed);
    WEXRect s(0, 10, 3, 11);
    view.Paint(&s);
    EXPECT_EQ(RowAt(10, 0, 4), "RRRG");
}

TEST_F(Offscreen, FrameRectLeavesTheForegroundWhite) {
    SetColor(kRed);
    WEXRect r(1, 1, 3, 2);
    view.Frame(&r);
    EXPECT_EQ(RowAt(1, 0, 4), "GWWG");
    WEXRect s(5, 5, 7, 6);
    view.Paint(&s);
    EXPECT_EQ(RowAt(5, 4, 4), "GWWG");
}

TEST_F(Offscreen, LinePolygonAndRoundFrame) {
    SetColor(kBlue);
    WEXLine line;
    line.Set(0, 0, 9, 0);
    view.Draw(&line);  // always white
    EXPECT_EQ(RowAt(0), "WWWWWWWWWW");
    WEXRect after(0, 1, 2, 2);
    view.Paint(&after);  // the foreground is back
    EXPECT_EQ(RowAt(1, 0, 3), "BBG");

    WEXPolygon triangle;
    triangle.Add(10, 10);
    triangle.Add(20, 10);
    triangle.Add(10, 20);
    view.Paint(&triangle);
    EXPECT_EQ(At(11, 11), kBlue);
    EXPECT_EQ(At(19, 19), kGreen);

    SetColor(kRed);
    WEXRound round;
    round.rect = WEXRect(20, 2, 38, 26);
    round.SetRound(8, 8);
    view.Frame(&round);
    EXPECT_EQ(At(20, 14), kRed);    // left edge
    EXPECT_EQ(At(37, 14), kRed);    // right edge, one inside
    EXPECT_EQ(At(29, 2), kRed);     // top edge
    EXPECT_EQ(At(29, 25), kRed);    // bottom edge, one inside
    EXPECT_EQ(At(29, 14), kGreen);  // not filled
    EXPECT_EQ(At(20, 2), kGreen);   // the corner is rounded off
}

TEST_F(Offscreen, AnEmptyMaskClipsNothing) {
    // A mask set and then replaced by an empty one, as a mode 34/35 pair
    // leaves a view that was unclipped before: its old bitmap must not stay.
    SetColor(kRed);
    WEXRect clip(2, 0, 4, 30);
    view.SetMask(&clip);
    WEXRegion empty;
    view.SetMask(&empty);
    WEXRect all(0, 0, 40, 30);
    view.Paint(&all);
    EXPECT_EQ(RowAt(0, 0, 6), "RRRRRR");
    EXPECT_EQ(At(39, 29), kRed);
}

TEST_F(Offscreen, ClipStack) {
    SetColor(kRed);
    WEXRect clip(2, 0, 4, 30);
    view.SetMask(&clip);
    WEXRect all(0, 0, 40, 30);
    view.Paint(&all);
    EXPECT_EQ(RowAt(0, 0, 6), "GGRRGG");

    // Push and pop: back at depth 0 drawing is unclipped.
    WEXRegion pushed;
    WEXRect inner(0, 5, 1, 6);
    pushed.Set(&inner);
    view.PushMask(&pushed);
    SetColor(kBlue);
    view.Paint(&all);
    EXPECT_EQ(RowAt(5, 0, 4), "BGRR");
    view.PopMask();
    view.Paint(&all);
    EXPECT_EQ(RowAt(10, 0, 4), "BBBB");
}

TEST_F(Offscreen, PaintRegionFillsItsBoundsThroughThePushedMask) {
    SetColor(kBlue);
    WEXRegion card;
    WEXRound r;
    r.rect = WEXRect(0, 0, 20, 20);
    r.SetRound(10, 10);
    card.Set(&r);
    view.Paint(&card);  // no mask pushed: the whole rectangle
    EXPECT_EQ(At(0, 0), kBlue);

    Fill(kGreen);
    view.PushMask(&card);
    view.Paint(&card);
    view.PopMask();
    EXPECT_EQ(At(0, 0), kGreen);
    EXPECT_EQ(At(10, 10), kBlue);
    EXPECT_EQ(At(25, 25), kGreen);
}

TEST_F(Offscreen, TiledPatternFillsPolygons) {
    WEXPattern tile;
    tile.Load(101);
    ASSERT_TRUE(tile.tiled);
    view.SetPattern(&tile);
    WEXPolygon square;
    square.Add(0, 0);
    square.Add(4, 0);
    square.Add(4, 2);
    square.Add(0, 2);
    view.Paint(&square);
    EXPECT_EQ(RowAt(0, 0, 5), "RBRBG");
    EXPECT_EQ(RowAt(1, 0, 5), "BRBRG");
    // Paint(WEXRect *) goes back to solid filling.
    WEXRect r(0, 3, 2, 4);
    view.Paint(&r);
    EXPECT_EQ(RowAt(3, 0, 3), "KKG");
}

TEST_F(Offscreen, OnePixel) {
    WEXColor red = Color(kRed);
    view.Set1Pixel(3, 4, &red);
    EXPECT_EQ(RowAt(4, 2, 3), "GRG");
    EXPECT_EQ(view.Get1Pixel(3, 4), 0);
}

// A 4 x 4 source whose columns read R B W K and whose rows carry the row
// number in green.
class Stretch : public Offscreen {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped())
            return;
        source.Init(nullptr, 4, 4, 0);
        source.AllocateBits();
        WEXOffView s;
        s.SetImage(&source);
        const guint32 columns[4] = {kRed, kBlue, kWhite, kBlack};
        for (short y = 0; y < 4; y++)
            for (short x = 0; x < 4; x++) {
                WEXColor c = Color(columns[x] ^ (y * 0x000100));
                s.Set1Pixel(x, y, &c);
            }
    }
    WEXImage source;
};

TEST_F(Stretch, RepeatsSkipsAndCopies) {
    // 2 x 2 to 4 x 4: each source pixel becomes a 2 x 2 block.
    StretchBlit(image.pixmap, image.gc, source.pixmap, 0, 0, 2, 2, 10, 10, 4, 4);
    EXPECT_EQ(RowAt(10, 10, 4), "RRBB");
    EXPECT_EQ(RowAt(11, 10, 4), "RRBB");
    EXPECT_EQ(At(10, 12), kRed | 0x100);
    EXPECT_EQ(At(13, 13), kBlue | 0x100);

    // 4 x 4 to 2 x 2: source columns and rows 0 and 2.
    StretchBlit(image.pixmap, image.gc, source.pixmap, 0, 0, 4, 4, 0, 0, 2, 2);
    EXPECT_EQ(RowAt(0, 0, 3), "RWG");
    EXPECT_EQ(At(0, 1), kRed | 0x200);
    EXPECT_EQ(At(1, 1), kWhite ^ 0x200);

    // Equal sizes copy unchanged; note top before left.
    StretchBlit(image.pixmap, image.gc, source.pixmap, 1, 0, 4, 2, 20, 5, 4, 2);
    EXPECT_EQ(At(5, 20), kRed | 0x100);
    EXPECT_EQ(At(8, 21), kBlack | 0x200);
    EXPECT_EQ(RowAt(20, 5, 4).substr(1, 2), "??");

    // A source rectangle outside the drawable draws nothing.
    Fill(kGreen);
    StretchBlit(image.pixmap, image.gc, source.pixmap, 100, 100, 4, 4, 0, 0, 8, 8);
    EXPECT_EQ(RowAt(0, 0, 8), "GGGGGGGG");
}

TEST_F(Stretch, DrawImageScalesUnlessMode3) {
    WEXRect src(0, 0, 2, 2), dst(10, 10, 14, 14);
    view.Draw(&source, 0, &src, &dst);
    EXPECT_EQ(RowAt(10, 10, 5), "RRBBG");
    Fill(kGreen);
    view.Draw(&source, 3, &src, &dst);
    EXPECT_EQ(RowAt(10, 10, 5), "RBGGG");
    EXPECT_EQ(RowAt(12, 10, 5), "GGGGG");

    // Another drawable copied at source size.
    WEXRect from(0, 0, 3, 1), to(1, 20, 10, 21);
    view.Draw(static_cast<GdkDrawable *>(source.pixmap), 0, &from, &to);
    EXPECT_EQ(RowAt(20, 0, 5), "GRBWG");
    view.Draw(static_cast<GdkDrawable *>(nullptr), 0, &from, &to);  // ignored
}

TEST_F(Offscreen, ImagesAllocateAndRelease) {
    WEXImage a;
    a.Init(nullptr, 100, 50, 0);
    a.AllocateBits();
    ASSERT_NE(a.pixmap, nullptr);
    ASSERT_NE(a.gc, nullptr);
    gint w = 0, h = 0;
    gdk_drawable_get_size(a.pixmap, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    GdkPixmap *first = a.pixmap;
    g_object_add_weak_pointer(G_OBJECT(first), reinterpret_cast<gpointer *>(&first));
    a.AllocateBits();
    EXPECT_EQ(first, nullptr);  // the first pixmap was released

    WEXImage none;
    none.Init(nullptr, 0, 0, 0);
    ClearErrorCode();
    none.AllocateBits();
    EXPECT_EQ(none.pixmap, nullptr);
    EXPECT_EQ(none.owns, 0);
    EXPECT_EQ(gErrorCode, -108);
    ClearErrorCode();
}

// A request the server refuses (no pixmaps of depth 13), as it refuses a
// pixmap it has no memory for.
void SendARefusedRequest() {
    GdkPixmap *bad = gdk_pixmap_new(gdk_get_default_root_window(), 1, 1, 13);
    if (bad)
        g_object_unref(bad);
}

TEST_F(Offscreen, ABatchOfAllocationsIsCheckedOnceForAllOfThem) {
    WEXImage a, b;
    a.Init(nullptr, 30, 20, 0);
    b.Init(nullptr, 30, 20, 0);
    ClearErrorCode();
    WEXBeginAllocations();
    a.AllocateBits();
    EXPECT_EQ(WEXAllocationsRefused(), 0);
    SendARefusedRequest();
    b.AllocateBits();  // not checked by itself: the refusal before it is not taken for its own
    EXPECT_EQ(gErrorCode, 0);
    EXPECT_NE(b.pixmap, nullptr);
    // A check of its own inside the batch leaves the batch's refusal to the batch.
    WEXTrapPush();
    EXPECT_EQ(WEXTrapPop(), 0);
    EXPECT_NE(WEXAllocationsRefused(), 0);
    a.DisposeBits();
    b.DisposeBits();
    WEXEndAllocations();
    // Outside a batch each allocation is checked again, and a new batch starts clean.
    WEXBeginAllocations();
    EXPECT_EQ(WEXAllocationsRefused(), 0);
    WEXEndAllocations();
    SendARefusedRequest();
    a.AllocateBits();
    EXPECT_NE(gErrorCode, 0);
    EXPECT_EQ(a.pixmap, nullptr);
    ClearErrorCode();
}

TEST_F(Offscreen, APictureDecodedAsAPixbufHasThePixelsOfItsPixmap) {
    GdkPixmap *pixmap = LoadPixmap(nullptr, 100);
    ASSERT_NE(pixmap, nullptr);
    GdkPixbuf *read = gdk_pixbuf_get_from_drawable(nullptr, pixmap, gdk_colormap_get_system(), 0, 0, 0, 0, -1, -1);
    GdkPixbuf *decoded = LoadPixbuf(100);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(decoded, nullptr);
    EXPECT_FALSE(gdk_pixbuf_get_has_alpha(decoded));
    ASSERT_EQ(gdk_pixbuf_get_width(decoded), gdk_pixbuf_get_width(read));
    ASSERT_EQ(gdk_pixbuf_get_height(decoded), gdk_pixbuf_get_height(read));
    for (int y = 0; y < gdk_pixbuf_get_height(read); y++)
        EXPECT_EQ(memcmp(gdk_pixbuf_get_pixels(decoded) + y * gdk_pixbuf_get_rowstride(decoded),
                         gdk_pixbuf_get_pixels(read) + y * gdk_pixbuf_get_rowstride(read),
                         static_cast<size_t>(gdk_pixbuf_get_width(read)) * 3),
                  0)
            << "row " << y;  // the transparent corner included: black in both
    g_object_unref(read);
    g_object_unref(decoded);
    g_object_unref(pixmap);
    EXPECT_EQ(LoadPixbuf(9999), nullptr);  // no such picture
}

TEST_F(Offscreen, PicturesWithMasks) {
    WEXPicture p;
    p.Load(100);
    ASSERT_NE(p.pixmap, nullptr);
    EXPECT_NE(p.mask, nullptr);
    EXPECT_EQ(p.bounds.right, 4);
    EXPECT_EQ(p.bounds.bottom, 3);
    EXPECT_EQ(p.frame.right, 4);
    EXPECT_EQ(p.frame.bottom, 3);

    // Only the picture's own pixels are copied; then the view's clip is back.
    WEXRect clip(0, 0, 40, 10);
    view.SetMask(&clip);
    WEXRect at(5, 20, 9, 23);
    view.Draw(&p, 3, &p.frame, &at);
    EXPECT_EQ(RowAt(20, 5, 4), "RRGB");
    EXPECT_EQ(RowAt(21, 5, 4), "RGGB");
    EXPECT_EQ(RowAt(22, 5, 4), "RRBB");
    SetColor(kWhite);
    WEXRect all(0, 0, 40, 30);
    view.Paint(&all);
    EXPECT_EQ(At(0, 9), kWhite);
    EXPECT_EQ(At(0, 10), kGreen);

    // Depth 0 after a pop: unclipped again after the masked copy too.
    WEXRegion any;
    view.PushMask(&any);
    view.PopMask();
    view.Draw(&p, 3, &p.frame, &at);
    SetColor(kBlue);
    view.Paint(&all);
    EXPECT_EQ(At(0, 29), kBlue);

    // Scaled pictures ignore the mask.
    Fill(kGreen);
    WEXRect big(0, 0, 8, 6);
    view.Draw(&p, &big);
    EXPECT_NE(At(4, 2), kGreen);
}

TEST_F(Offscreen, MissingOrUnknownPictures) {
    for (short id : {102, 999}) {
        WEXPicture p;
        p.Load(id);
        EXPECT_EQ(p.pixmap, nullptr);
        EXPECT_EQ(p.bounds.right, 0);
        EXPECT_EQ(p.bounds.bottom, 0);
        EXPECT_EQ(p.frame.right, 0);
        EXPECT_EQ(p.frame.bottom, 0);
        WEXRect dst(0, 0, 10, 10);
        view.Draw(&p, &dst);  // draws nothing, ends nothing
        EXPECT_EQ(At(0, 0), kGreen);
        EXPECT_EQ(LoadPixmap(nullptr, id), nullptr);
    }
    WEXImage file;
    file.LoadFromFile("/nonexistent/picture.xpm");
    EXPECT_EQ(file.pixmap, nullptr);

    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    LoadPixmap(nullptr, 100, &pixmap, &mask);
    ASSERT_NE(pixmap, nullptr);
    EXPECT_NE(mask, nullptr);
    g_object_unref(pixmap);
    g_object_unref(mask);
}

TEST_F(Offscreen, PicturePathPrefersTheCdRom) {
    char path[512];
    ASSERT_TRUE(GetPicturePath(100, path, sizeof path));
    EXPECT_STREQ(path, ZAV_TEST_FIXTURES "/pixmaps/pixmaps/masked.xpm");
    vantu_setcdrompath("/media/cdrom");
    ASSERT_TRUE(GetPicturePath(100, path, sizeof path));
    EXPECT_STREQ(path, "/media/cdrom/pixmaps/masked.xpm");
    vantu_setcdrompath("");
    EXPECT_FALSE(GetPicturePath(100, path, 10));  // does not fit
    EXPECT_FALSE(GetPicturePath(999, path, sizeof path));
}

}  // namespace

int main(int argc, char **argv) { return RunWithPixmapFixtures(argc, argv, &gHaveDisplay); }
