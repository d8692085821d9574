// zav_montage OUT.png COLUMNS FILE...: lays built pictures side by side on a
// table-green sheet (transparent parts show the green), for docs/.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png COLUMNS FILE...\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that is not a number, and at least one picture a row is kept.
    int columns = std::max(1, std::atoi(argv[2]));
    std::vector<GdkPixbuf *> pictures;
    for (int i = 3; i < argc; ++i) {
        GError *error = nullptr;
        GdkPixbuf *p = gdk_pixbuf_new_from_file(argv[i], &error);
        if (!p) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error->message);
            return 1;
        }
        pictures.push_back(p);
    }
    // Rows of COLUMNS pictures, each as wide as it is, each row as high as its
    // tallest picture.
    const int gap = 8;
    // sheetH starts with the top margin, and each row adds its height and the gap below it. A row
    // is a gap before each picture plus one after the last: widths 100 and 50 give 174.
    int sheetW = 0, sheetH = gap;
    std::vector<int> rowTop, rowHeight;
    for (size_t i = 0; i < pictures.size(); i += columns) {
        int w = gap, h = 0;
        for (size_t k = i; k < pictures.size() && k < i + columns; ++k) {
            w += gdk_pixbuf_get_width(pictures[k]) + gap;
            h = std::max(h, gdk_pixbuf_get_height(pictures[k]));
        }
        rowTop.push_back(sheetH);
        rowHeight.push_back(h);
        sheetW = std::max(sheetW, w);
        sheetH += h + gap;
    }
    // The sheet has no alpha channel, so gdk_pixbuf_composite blends each picture over the fill
    // and transparent pixels show the green.
    GdkPixbuf *sheet = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, sheetW, sheetH);
    gdk_pixbuf_fill(sheet, 0x1E6B3AFF);
    int x = gap;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Every COLUMNS pictures, a new row starts at the left margin.
        if (i % columns == 0)
            x = gap;
        GdkPixbuf *p = pictures[i];
        int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
        // Each picture is centred vertically in its row.
        int y = rowTop[i / columns] + (rowHeight[i / columns] - h) / 2;
        // Offset x, y with scale 1 draws the picture unscaled at that place; an overall alpha of
        // 255 leaves the picture's own alpha in charge.
        gdk_pixbuf_composite(p, sheet, x, y, w, h, x, y, 1, 1, GDK_INTERP_NEAREST, 255);
        x += w + gap;
        // Each picture is released once drawn.
        g_object_unref(p);
    }
    GError *error = nullptr;
    if (!gdk_pixbuf_save(sheet, argv[1], "png", &error, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error->message);
        return 1;
    }
    g_object_unref(sheet);
    return 0;
}
