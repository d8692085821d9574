// zav_xpm2png IN.xpm OUT.png [SCALE|WxH] [X Y W H]: renders a built picture as
// PNG (optionally a crop; optionally enlarged SCALE times or resized to W x H,
// by repeating or dropping pixels as the program scales); used for docs/.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
    if (argc != 3 && argc != 4 && argc != 8) {
        std::fprintf(stderr, "usage: %s IN.xpm OUT.png [SCALE|WxH] [X Y W H]\n", argv[0]);
        return 2;
    }
    GError *error = nullptr;
    GdkPixbuf *pixbuf = gdk_pixbuf_new_from_file(argv[1], &error);
    if (!pixbuf) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error->message);
        return 1;
    }
    if (argc == 8) {
        GdkPixbuf *crop = gdk_pixbuf_new_subpixbuf(pixbuf, std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                                                   std::atoi(argv[7]));
        g_object_unref(pixbuf);
        pixbuf = gdk_pixbuf_copy(crop);
        g_object_unref(crop);
    }
    int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    if (argc >= 4 && std::strchr(argv[3], 'x')) {
        std::sscanf(argv[3], "%dx%d", &w, &h);
    } else if (argc >= 4 && std::atoi(argv[3]) > 1) {
        w *= std::atoi(argv[3]);
        h *= std::atoi(argv[3]);
    }
    if (w != gdk_pixbuf_get_width(pixbuf) || h != gdk_pixbuf_get_height(pixbuf)) {
        GdkPixbuf *big = gdk_pixbuf_scale_simple(pixbuf, w, h, GDK_INTERP_NEAREST);
        g_object_unref(pixbuf);
        pixbuf = big;
    }
    if (!gdk_pixbuf_save(pixbuf, argv[2], "png", &error, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error->message);
        return 1;
    }
    g_object_unref(pixbuf);
    return 0;
}
