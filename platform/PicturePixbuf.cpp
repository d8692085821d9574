#include "platform/PicturePixbuf.h"

#include <climits>
#include <string>
#include <vector>

#include "platform/RegularFile.h"
#include "platform/WEXImage.h"
#include "platform/XpmReader.h"

GdkPixbuf *LoadPixbuf(short id) {
    char path[PATH_MAX];
    std::string text;
    OurXpm xpm;
    if (!GetPicturePath(id, path, sizeof path) || !ReadRegularFile(path, kPictureFileLimit, &text) ||
        !xpm.Parse(text.data(), text.size()))
        return nullptr;
    GdkPixbuf *pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, xpm.width, xpm.height);
    if (!pixbuf)
        return nullptr;
    guchar *pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    std::vector<uint32_t> row(static_cast<size_t>(xpm.width));
    for (int y = 0; y < xpm.height; y++) {
        if (!xpm.Row(y, row.data())) {
            g_object_unref(pixbuf);
            return nullptr;
        }
        guchar *p = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (uint32_t colour : row) {
            if (colour == OurXpm::kTransparent)
                colour = 0;
            *p++ = static_cast<guchar>(colour >> 16);
            *p++ = static_cast<guchar>(colour >> 8);
            *p++ = static_cast<guchar>(colour);
        }
    }
    return pixbuf;
}
