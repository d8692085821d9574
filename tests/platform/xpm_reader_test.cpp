// The direct reader of the generator's XPM files: which forms it takes (the
// rest goes to the toolkit's reader), and that every picture of the built
// data directory reads to the same pixels and mask both ways (a mask is
// handed out whenever one is asked for, all opaque without the colour None);
// pictures decoded ahead on the worker thread draw the same.
// test-labels: x11
#include <gtest/gtest.h>

#include <dirent.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/PicturesAhead.h"
#include "platform/View.h"
#include "platform/WEXImage.h"
#include "platform/WEXPrivates.h"
#include "platform/XpmReader.h"

namespace {

// Set in main from gtk_init_check; every test that draws skips when it is false.
bool gHaveDisplay = false;

// Builds an XPM text in the generator's layout: the magic comment, a C array, a comment holding a
// quote the parser must pass over, then the values line, colour lines and pixel rows, each quoted
// and followed by a comma.
std::string Xpm(const std::string &values, const std::vector<std::string> &colours,
                const std::vector<std::string> &rows) {
    std::string text = "/* XPM */\nstatic char *image[] = {\n/* a comment with a \" quote */\n\"" + values + "\",\n";
    for (const std::string &c : colours)
        text += "\"" + c + "\",\n";
    for (const std::string &r : rows)
        text += "\"" + r + "\",\n";
    return text + "};\n";
}

// Parse only: Row is never called, so a row with an unknown code still counts as parsed.
bool Parses(const std::string &text) {
    OurXpm xpm;
    return xpm.Parse(text.data(), text.size());
}

// Values "3 2 3 1" are width 3, height 2, three colours and one character a pixel; row "ab." reads
// as 0xFF8000, 0x00FF00 (lower-case hex accepted) and the transparent value for None, which also
// sets hasMask. Row 2 is past the height and fails.
TEST(OurXpm, DecodesOneAndTwoCharactersAPixel) {
    const std::string one = Xpm("3 2 3 1", {"a c #FF8000", "b c #00ff00", ". c None"}, {"ab.", "..a"});
    OurXpm xpm;
    ASSERT_TRUE(xpm.Parse(one.data(), one.size()));
    EXPECT_EQ(xpm.width, 3);
    EXPECT_EQ(xpm.height, 2);
    EXPECT_TRUE(xpm.hasMask);
    uint32_t row[3];
    ASSERT_TRUE(xpm.Row(0, row));
    EXPECT_EQ(row[0], 0xFF8000u);
    EXPECT_EQ(row[1], 0x00FF00u);
    EXPECT_EQ(row[2], OurXpm::kTransparent);
    EXPECT_FALSE(xpm.Row(2, row));

    // Reusing xpm shows a second Parse replaces the first picture's state: with no None colour
    // hasMask is false again, and "$a#a" reads as 0xABCDEF then 0x123456.
    const std::string two = Xpm("2 1 2 2", {"#a c #123456", "$a c #ABCDEF"}, {"$a#a"});
    ASSERT_TRUE(xpm.Parse(two.data(), two.size()));
    EXPECT_FALSE(xpm.hasMask);
    ASSERT_TRUE(xpm.Row(0, row));
    EXPECT_EQ(row[0], 0xABCDEFu);
    EXPECT_EQ(row[1], 0x123456u);
}

TEST(OurXpm, OtherFormsAreLeftToTheToolkit) {
    const std::vector<std::string> ok = {"a c #000000"};
    const struct {
        const char *why;
        std::string text;
    } cases[] = {
        {"no magic comment", "static char *x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};"},
        {"a named colour", Xpm("1 1 1 1", {"a c red"}, {"a"})},
        {"a short colour", Xpm("1 1 1 1", {"a c #000"}, {"a"})},
        {"a mono key too", Xpm("1 1 1 1", {"a c #000000 m black"}, {"a"})},
        {"only a mono key", Xpm("1 1 1 1", {"a m black"}, {"a"})},
        {"three characters a pixel", Xpm("1 1 1 3", {"abc c #000000"}, {"abc"})},
        {"a hot spot", Xpm("1 1 1 1 0 0", ok, {"a"})},
        {"a short row", Xpm("2 1 1 1", ok, {"a"})},
        {"a long row", Xpm("1 1 1 1", ok, {"aa"})},
        {"a missing row", Xpm("1 2 1 1", ok, {"a"})},
        {"a code listed twice", Xpm("1 1 2 1", {"a c #000000", "a c #FFFFFF"}, {"a"})},
        {"no size", Xpm("0 1 1 1", ok, {""})},
        {"an escape", Xpm("1 1 1 1", ok, {"\\a"})},
        {"an open string", "/* XPM */\n\"1 1 1 1\", \"a c #000000\", \"a"},
    };
    // Each text is a form this reader declines, which makes ReadXpmPixmap hand it to the toolkit's
    // reader.
    for (const auto &c : cases)
        EXPECT_FALSE(Parses(c.text)) << c.why;

    // A pixel of a code the colours do not list fails its row.
    const std::string unknown = Xpm("2 1 1 1", ok, {"ab"});
    OurXpm xpm;
    // The unknown code does not stop Parse; only reading its row fails.
    ASSERT_TRUE(xpm.Parse(unknown.data(), unknown.size()));
    uint32_t row[2];
    EXPECT_FALSE(xpm.Row(0, row));
}

// ---- both readers on the built data

void CollectXpm(const std::string &dir, std::vector<std::string> *out) {
    // A path that is not a readable folder ends the recursion here; files that are not XPM are
    // tried as folders and stop this way.
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent *e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        std::string path = dir + "/" + name;
        // Any name containing .xpm is taken, not only names ending in it.
        if (name.find(".xpm") != std::string::npos)
            out->push_back(path);
        else
            CollectXpm(path, out);
    }
    closedir(d);
}

// One reading of a picture: size, pixels in row order and whether a mask came back, so the two
// readers can be compared field by field.
struct Read {
    int width = 0, height = 0;
    std::vector<guint32> pixels;  // 0xRRGGBB; masked-out pixels are 0xFF000000
    bool hasMask = false;
};

Read ReadBothWays(const std::string &path, bool general) {
    // The switch selects the general toolkit reader or the quick one for this call only, and is
    // set back to false at once so later reads take the quick path.
    WEXUseGeneralPictureCode(general);
    GdkBitmap *mask = nullptr;
    GdkPixmap *pixmap = ReadXpmPixmap(WEXBitmapWindow(), WEXColormap(), &mask, path.c_str());
    WEXUseGeneralPictureCode(false);
    Read r;
    if (!pixmap)
        return r;
    gdk_drawable_get_size(pixmap, &r.width, &r.height);
    GdkImage *image = gdk_drawable_get_image(pixmap, 0, 0, r.width, r.height);
    // The mask image is fetched only when a mask came back; a pixel counts as shown where its mask
    // bit is set.
    GdkImage *bits = mask ? gdk_drawable_get_image(mask, 0, 0, r.width, r.height) : nullptr;
    r.hasMask = mask != nullptr;
    for (int y = 0; y < r.height; y++) {
        for (int x = 0; x < r.width; x++) {
            const bool shown = !bits || gdk_image_get_pixel(bits, x, y) != 0;
            // Masked pixels become 0xFF000000, which no 24-bit colour equals, so transparency is
            // compared along with colour.
            r.pixels.push_back(shown ? gdk_image_get_pixel(image, x, y) & 0xFFFFFF : 0xFF000000u);
        }
    }
    g_object_unref(image);
    if (bits)
        g_object_unref(bits);
    g_object_unref(pixmap);
    if (mask)
        g_object_unref(mask);
    return r;
}

// Every built picture must be in the form OurXpm parses and must read the same through both
// readers, mask flag included; the ASSERT on width ends the test at the first file the general
// reader cannot read.
TEST(XpmReader, EveryBuiltPictureReadsAsTheToolkitReadsIt) {
    if (!gHaveDisplay)
        GTEST_SKIP() << "needs an X display";
    std::vector<std::string> files;
    CollectXpm(ZAV_BUILT_DATA "/pixmaps", &files);
    CollectXpm(ZAV_BUILT_DATA "/Backgrounds", &files);
    ASSERT_GT(files.size(), 50u);
    for (const std::string &path : files) {
        gchar *text = nullptr;
        gsize size = 0;
        ASSERT_TRUE(g_file_get_contents(path.c_str(), &text, &size, nullptr)) << path;
        OurXpm xpm;
        EXPECT_TRUE(xpm.Parse(text, size)) << path << " is not in the generator's form";
        g_free(text);
        // The quick reading first, then the general one, each undoing the switch itself.
        Read quick = ReadBothWays(path, false), general = ReadBothWays(path, true);
        ASSERT_GT(general.width, 0) << path;
        EXPECT_EQ(quick.width, general.width) << path;
        EXPECT_EQ(quick.height, general.height) << path;
        EXPECT_EQ(quick.hasMask, general.hasMask) << path;
        EXPECT_TRUE(quick.pixels == general.pixels) << path;
    }
}

TEST(XpmReader, MissingFilesAndOtherFormsStillRead) {
    if (!gHaveDisplay)
        GTEST_SKIP() << "needs an X display";
    // Sentinel, so the check below proves a failed read resets the mask pointer.
    GdkBitmap *mask = reinterpret_cast<GdkBitmap *>(1);
    EXPECT_EQ(ReadXpmPixmap(WEXBitmapWindow(), WEXColormap(), &mask, "/nonexistent.xpm"), nullptr);
    EXPECT_EQ(mask, nullptr);
    // A named colour: the toolkit's reader takes it.
    const std::string path = std::string(g_get_tmp_dir()) + "/zav-named-colour.xpm";
    // The named colour red goes to the toolkit; None still gives a mask, and the masked pixel
    // reads as the 0xFF000000 marker.
    const std::string text = Xpm("2 1 2 1", {"a c red", "b c None"}, {"ab"});
    ASSERT_TRUE(g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr));
    Read r = ReadBothWays(path, false);
    remove(path.c_str());
    ASSERT_EQ(r.width, 2);
    EXPECT_TRUE(r.hasMask);
    EXPECT_EQ(r.pixels[0], 0xFF0000u);
    EXPECT_EQ(r.pixels[1], 0xFF000000u);
}

TEST(XpmReader, AnOpaqueFileOfTheRightSizeGoesStraightIntoADrawable) {
    if (!gHaveDisplay)
        GTEST_SKIP() << "needs an X display";
    const std::string dir = g_get_tmp_dir();
    const std::string opaque = dir + "/zav-opaque.xpm", masked = dir + "/zav-masked.xpm";
    const std::string a = Xpm("2 2 2 1", {"a c #FF8000", "b c #0000FF"}, {"ab", "ba"});
    const std::string b = Xpm("2 2 2 1", {"a c #FF8000", "b c None"}, {"ab", "ba"});
    ASSERT_TRUE(g_file_set_contents(opaque.c_str(), a.data(), static_cast<gssize>(a.size()), nullptr));
    ASSERT_TRUE(g_file_set_contents(masked.c_str(), b.data(), static_cast<gssize>(b.size()), nullptr));
    // Depth -1 takes the window's depth; the 4x4 target leaves a border around the 2x2 picture
    // drawn at 1,1.
    GdkPixmap *target = gdk_pixmap_new(WEXBitmapWindow(), 4, 4, -1);
    GdkGC *gc = gdk_gc_new(target);
    // ReadXpmInto returns false without drawing when the asked size differs from the file's, when
    // the picture has a mask, and while the general picture code is on.
    EXPECT_FALSE(ReadXpmInto(target, gc, 1, 1, 3, 2, opaque.c_str()));  // another size
    EXPECT_FALSE(ReadXpmInto(target, gc, 1, 1, 2, 2, masked.c_str()));
    WEXUseGeneralPictureCode(true);
    EXPECT_FALSE(ReadXpmInto(target, gc, 1, 1, 2, 2, opaque.c_str()));
    WEXUseGeneralPictureCode(false);
    ASSERT_TRUE(ReadXpmInto(target, gc, 1, 1, 2, 2, opaque.c_str()));
    GdkImage *image = gdk_drawable_get_image(target, 0, 0, 4, 4);
    // The ab/ba pattern puts 0xFF8000 at 1,1 and 2,2 and blue at 2,1.
    EXPECT_EQ(gdk_image_get_pixel(image, 1, 1) & 0xFFFFFF, 0xFF8000u);
    EXPECT_EQ(gdk_image_get_pixel(image, 2, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(gdk_image_get_pixel(image, 2, 2) & 0xFFFFFF, 0xFF8000u);
    g_object_unref(image);
    g_object_unref(gc);
    g_object_unref(target);
    remove(opaque.c_str());
    remove(masked.c_str());
}

// ---- pictures decoded ahead on the worker thread

GdkImage *ReadInto(const std::string &path, int width, int height, bool *read) {
    // The pixmap and GC are released before returning; the image taken from the pixmap is the
    // caller's to unref.
    GdkPixmap *target = gdk_pixmap_new(WEXBitmapWindow(), width, height, -1);
    GdkGC *gc = gdk_gc_new(target);
    *read = ReadXpmInto(target, gc, 0, 0, width, height, path.c_str());
    GdkImage *image = gdk_drawable_get_image(target, 0, 0, width, height);
    g_object_unref(gc);
    g_object_unref(target);
    return image;
}

// Compares only a's area; callers pass images of the same size.
bool SameImages(GdkImage *a, GdkImage *b) {
    for (int y = 0; y < a->height; y++)
        for (int x = 0; x < a->width; x++)
            if (gdk_image_get_pixel(a, x, y) != gdk_image_get_pixel(b, x, y))
                return false;
    return true;
}

// A wide picture of distinct pixels, read straight in at other sizes, shows
// what the picture read into a pixmap and scaled on the server shows.
TEST(XpmReader, AWidePictureGoesStraightInScaledAsStretchBlitScalesIt) {
    if (!gHaveDisplay)
        GTEST_SKIP() << "needs an X display";
    const std::string dir = g_get_tmp_dir();
    const std::string wide = dir + "/zav-wide.xpm", upright = dir + "/zav-upright.xpm", masked = dir + "/zav-wmask.xpm";
    std::vector<std::string> colours, rows;
    const char codes[] = "abcdefghijklmnopqrstu";
    // 21 colours, codes a to u; 100000 + i*37111 has six digits for every i from 0 to 20 (i=1
    // gives 137111, i=20 gives 842220), read as hex, so no two pixels share a colour.
    for (int i = 0; i < 21; i++)
        colours.push_back(std::string(1, codes[i]) + " c #" + std::to_string(100000 + i * 37111).substr(0, 6));
    // Rows a-g, h-n and o-u make the 7x3 wide picture.
    for (int y = 0; y < 3; y++)
        rows.push_back(std::string(codes + y * 7, 7));
    const std::string w = Xpm("7 3 21 1", colours, rows);
    const std::string u = Xpm("3 7 21 1", colours, {"abc", "def", "ghi", "jkl", "mno", "pqr", "stu"});
    const std::string m = Xpm("3 2 2 1", {"a c #FF8000", "b c None"}, {"aba", "bab"});
    ASSERT_TRUE(g_file_set_contents(wide.c_str(), w.data(), static_cast<gssize>(w.size()), nullptr));
    ASSERT_TRUE(g_file_set_contents(upright.c_str(), u.data(), static_cast<gssize>(u.size()), nullptr));
    ASSERT_TRUE(g_file_set_contents(masked.c_str(), m.data(), static_cast<gssize>(m.size()), nullptr));
    // A null mask pointer asks for no mask; this pixmap is the StretchBlit source for every size
    // below.
    GdkPixmap *picture = ReadXpmPixmap(WEXBitmapWindow(), gdk_colormap_get_system(), nullptr, wide.c_str());
    ASSERT_NE(picture, nullptr);
    struct Size {
        int width, height;
    };
    // Sizes larger, smaller, equal and mixed in each direction.
    for (Size size : {Size{16, 9}, Size{4, 2}, Size{11, 3}, Size{7, 5}, Size{7, 3}, Size{3, 8}}) {
        GdkPixmap *straight = gdk_pixmap_new(WEXBitmapWindow(), size.width + 2, size.height + 2, -1);
        GdkPixmap *stretched = gdk_pixmap_new(WEXBitmapWindow(), size.width + 2, size.height + 2, -1);
        GdkGC *gc = gdk_gc_new(straight);
        // Both targets are filled with the GC's default colour and drawn at 1,1, so the one-pixel
        // border also shows any drawing outside the asked area.
        gdk_draw_rectangle(straight, gc, TRUE, 0, 0, size.width + 2, size.height + 2);
        gdk_draw_rectangle(stretched, gc, TRUE, 0, 0, size.width + 2, size.height + 2);
        ASSERT_TRUE(ReadWideXpmInto(straight, gc, 1, 1, size.width, size.height, wide.c_str())) << size.width;
        // Scales the whole 7x3 source into the same rectangle at 1,1 that the straight read
        // filled.
        StretchBlit(stretched, gc, picture, 0, 0, 7, 3, 1, 1, size.width, size.height);
        GdkImage *a = gdk_drawable_get_image(straight, 0, 0, size.width + 2, size.height + 2);
        GdkImage *b = gdk_drawable_get_image(stretched, 0, 0, size.width + 2, size.height + 2);
        EXPECT_TRUE(SameImages(a, b)) << size.width << "x" << size.height;
        g_object_unref(a);
        g_object_unref(b);
        g_object_unref(gc);
        g_object_unref(straight);
        g_object_unref(stretched);
    }
    // Tiles, masked pictures and the general picture code are left to the usual way.
    GdkPixmap *target = gdk_pixmap_new(WEXBitmapWindow(), 8, 8, -1);
    GdkGC *gc = gdk_gc_new(target);
    // The upright 3x7 picture, the masked one and a missing file are declined, and so is the wide
    // one once the general picture code is on.
    EXPECT_FALSE(ReadWideXpmInto(target, gc, 0, 0, 8, 8, upright.c_str()));
    EXPECT_FALSE(ReadWideXpmInto(target, gc, 0, 0, 8, 8, masked.c_str()));
    EXPECT_FALSE(ReadWideXpmInto(target, gc, 0, 0, 8, 8, (dir + "/zav-nowhere.xpm").c_str()));
    WEXUseGeneralPictureCode(true);
    EXPECT_FALSE(ReadWideXpmInto(target, gc, 0, 0, 8, 8, wide.c_str()));
    WEXUseGeneralPictureCode(false);
    g_object_unref(gc);
    g_object_unref(target);
    g_object_unref(picture);
    for (const std::string &f : {wide, upright, masked})
        remove(f.c_str());
}

TEST(PicturesAhead, ASheetDecodedAheadDrawsAsOneReadInPlace) {
    if (!gHaveDisplay)
        GTEST_SKIP() << "needs an X display";
    // A 624x272 sheet without a mask and a splash picture with one, so both drawing paths meet
    // pictures decoded ahead.
    const std::string sheet = ZAV_BUILT_DATA "/pixmaps/faces/standard-48.xpm";
    const std::string splash = ZAV_BUILT_DATA "/pixmaps/dialogs/splash.xpm";
    bool read = false;
    // Read in place before anything is decoded ahead, so this reading comes from the file.
    GdkImage *inPlace = ReadInto(sheet, 624, 272, &read);
    ASSERT_TRUE(read);
    const Read splashInPlace = ReadBothWays(splash, false);

    // Queues both pictures for the worker thread; the reads below are compared with the in-place
    // ones taken above.
    DecodeAhead(sheet.c_str());
    DecodeAhead(splash.c_str());
    DecodeAhead(sheet.c_str());  // once is enough
    GdkImage *ahead = ReadInto(sheet, 624, 272, &read);
    EXPECT_TRUE(read);
    EXPECT_TRUE(SameImages(inPlace, ahead));
    // With its mask, into a pixmap of its own.
    const Read splashAhead = ReadBothWays(splash, false);
    ASSERT_GT(splashAhead.width, 0);
    EXPECT_TRUE(splashAhead.hasMask);
    EXPECT_TRUE(splashAhead.pixels == splashInPlace.pixels);
    // Each picture is handed out once; the next read is from the file.
    EXPECT_EQ(TakeDecodedAhead(sheet.c_str()), nullptr);
    g_object_unref(inPlace);
    g_object_unref(ahead);
}

TEST(PicturesAhead, ADamagedOrMissingFileFallsBackAsWhenReadInPlace) {
    if (!gHaveDisplay)
        GTEST_SKIP() << "needs an X display";
    const std::string damaged = std::string(g_get_tmp_dir()) + "/zav-damaged-ahead.xpm";
    const std::string text = Xpm("2 2 2 1", {"a c #FF8000", "b c #0000FF"}, {"ab", "bx"});  // x is no colour
    ASSERT_TRUE(g_file_set_contents(damaged.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr));
    const std::string missing = std::string(g_get_tmp_dir()) + "/zav-missing-ahead.xpm";
    bool read = true;
    // The in-place read of the damaged file must draw nothing; the toolkit's reading of it is kept
    // for comparison.
    g_object_unref(ReadInto(damaged, 2, 2, &read));
    EXPECT_FALSE(read);
    const Read toolkitInPlace = ReadBothWays(damaged, false);

    DecodeAhead(damaged.c_str());
    DecodeAhead(missing.c_str());
    // A missing file leaves nothing to take.
    EXPECT_EQ(TakeDecodedAhead(missing.c_str()), nullptr);
    read = true;
    g_object_unref(ReadInto(damaged, 2, 2, &read));
    EXPECT_FALSE(read);  // nothing drawn, as in place
    // Queued again so that ReadBothWays also meets a picture decoded ahead; its result must match
    // the toolkit's reading in place.
    DecodeAhead(damaged.c_str());
    const Read toolkitAhead = ReadBothWays(damaged, false);
    EXPECT_EQ(toolkitAhead.width, toolkitInPlace.width);
    EXPECT_TRUE(toolkitAhead.pixels == toolkitInPlace.pixels);
    remove(damaged.c_str());
}

// Runs last: the worker does not start again.
TEST(PicturesAhead, OnceFinishedFilesAreReadInPlace) {
    const std::string sheet = ZAV_BUILT_DATA "/pixmaps/faces/standard-48.xpm";
    DecodeAhead(sheet.c_str());
    FinishDecodingAhead();  // drops what nobody took
    EXPECT_EQ(TakeDecodedAhead(sheet.c_str()), nullptr);
    // After finishing, queueing has no effect and nothing can be taken, while DecodeXpmFile still
    // decodes the file directly and reports the sheet's 624x272 size.
    DecodeAhead(sheet.c_str());
    EXPECT_EQ(TakeDecodedAhead(sheet.c_str()), nullptr);
    DecodedXpm decoded;
    EXPECT_TRUE(DecodeXpmFile(sheet.c_str(), &decoded));
    EXPECT_EQ(decoded.width, 624);
    EXPECT_EQ(decoded.height, 272);
}

}  // namespace

int main(int argc, char **argv) {
    // Runs before InitGoogleTest so GTK takes its own options out of argv first; without a display
    // it returns false instead of exiting, so the display-free tests still run.
    gHaveDisplay = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (gHaveDisplay) {
        // Made only when a display exists and kept for the whole run.
        WEXWindow *window = new WEXWindow;
        window->Init(0);
    }
    return RUN_ALL_TESTS();
}
