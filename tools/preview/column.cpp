// zav_column OUT.png SHEET.xpm WxH SPACING COLUMN...: draws columns of cards
// from a face sheet as the table shows them, for docs/: the sheet shrunk or
// grown to W x H cards by repeating or dropping pixels, each card inside the
// rounded card outline, the next card SPACING pixels lower. A COLUMN lists its
// cards from the bottom, such as "AS,AC,JS": rank A 2-9 T J Q K, suit S C D H.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kCurve = 8;  // the corner ovals of the card outline
const int kGap = 10;   // table round and between the columns

struct Card {
    int rank, suit;  // column and row of the sheet
};

bool ParseColumn(const std::string &text, std::vector<Card> *cards) {
    std::istringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        const char *ranks = "A23456789TJQK", *suits = "SCDH";
        if (name.size() != 2 || !std::strchr(ranks, name[0]) || !std::strchr(suits, name[1]))
            return false;
        cards->push_back({static_cast<int>(std::strchr(ranks, name[0]) - ranks),
                          static_cast<int>(std::strchr(suits, name[1]) - suits)});
    }
    return !cards->empty();
}

// Where (x, y) of a w x h card lies: 0 outside the rounded outline, 1 on it,
// 2 inside.
int InCard(int x, int y, int w, int h) {
    const double r = kCurve / 2.0;
    double dx = 0, dy = 0;
    if (x < r)
        dx = r - x - 0.5;
    else if (x >= w - r)
        dx = x + 0.5 - (w - r);
    if (y < r)
        dy = r - y - 0.5;
    else if (y >= h - r)
        dy = y + 0.5 - (h - r);
    const double d = dx * dx + dy * dy;
    if (d > r * r)
        return 0;
    const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1 || d > (r - 1) * (r - 1);
    return edge ? 1 : 2;
}

void Put(GdkPixbuf *p, int x, int y, const guchar *rgb) {
    guchar *q = gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p) + x * gdk_pixbuf_get_n_channels(p);
    std::memcpy(q, rgb, 3);
}

}  // namespace

int main(int argc, char **argv) {
    int w = 0, h = 0, spacing = 0;
    if (argc < 6 || std::sscanf(argv[3], "%dx%d", &w, &h) != 2 || (spacing = std::atoi(argv[4])) <= 0) {
        std::fprintf(stderr, "usage: %s OUT.png SHEET.xpm WxH SPACING COLUMN...\n", argv[0]);
        return 2;
    }
    std::vector<std::vector<Card>> columns(argc - 5);
    size_t longest = 0;
    for (int i = 5; i < argc; ++i) {
        if (!ParseColumn(argv[i], &columns[i - 5])) {
            std::fprintf(stderr, "%s: not a column of cards such as AS,KH\n", argv[i]);
            return 2;
        }
        longest = std::max(longest, columns[i - 5].size());
    }
    GError *error = nullptr;
    GdkPixbuf *sheet = gdk_pixbuf_new_from_file(argv[2], &error);
    if (!sheet) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error->message);
        return 1;
    }
    GdkPixbuf *cards = gdk_pixbuf_scale_simple(sheet, 13 * w, 4 * h, GDK_INTERP_NEAREST);
    g_object_unref(sheet);
    const int n = static_cast<int>(columns.size());
    GdkPixbuf *out = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kGap + n * (w + kGap),
                                    2 * kGap + h + static_cast<int>(longest - 1) * spacing);
    gdk_pixbuf_fill(out, 0x1F6B3AFF);  // the green of the table
    const guchar outline[3] = {0, 0, 0};
    for (int c = 0; c < n; ++c)
        for (size_t i = 0; i < columns[c].size(); ++i) {
            const Card &card = columns[c][i];
            const int left = kGap + c * (w + kGap), top = kGap + static_cast<int>(i) * spacing;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int where = InCard(x, y, w, h);
                    if (where == 1)
                        Put(out, left + x, top + y, outline);
                    else if (where == 2)
                        Put(out, left + x, top + y,
                            gdk_pixbuf_get_pixels(cards) + (card.suit * h + y) * gdk_pixbuf_get_rowstride(cards) +
                                (card.rank * w + x) * gdk_pixbuf_get_n_channels(cards));
                }
        }
    g_object_unref(cards);
    if (!gdk_pixbuf_save(out, argv[1], "png", &error, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error->message);
        return 1;
    }
    g_object_unref(out);
    return 0;
}
