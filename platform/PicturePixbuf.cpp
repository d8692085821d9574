/*
 * Finds a picture's file from its resource id, decodes the XPM text in the program, and copies the
 * decoded pixels row by row into a new eight-bit RGB pixbuf with no alpha channel.
 */
#include "platform/PicturePixbuf.h"

#include <climits>

#include "platform/WEXImage.h"
#include "platform/XpmReader.h"

GdkPixbuf *LoadPixbuf(short id) {
    char path[PATH_MAX];
    DecodedXpm xpm;
    if (!GetPicturePath(id, path, sizeof path) || !DecodeXpmFile(path, &xpm))
        return nullptr;
    GdkPixbuf *pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, xpm.width, xpm.height);
    if (!pixbuf)
        return nullptr;
    guchar *pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Pixbuf rows may be padded past width * 3 bytes, so each row starts at y * stride rather than
    // right after the previous row.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const size_t width = static_cast<size_t>(xpm.width);
    for (int y = 0; y < xpm.height; y++) {
        const uint32_t *row = xpm.pixels.data() + static_cast<size_t>(y) * width;
        guchar *p = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (size_t x = 0; x < width; x++) {
            // Transparent pixels become 0, which is black; bits 16-23, 8-15 and 0-7 of each word
            // then give red, green and blue.
            const uint32_t colour = row[x] == OurXpm::kTransparent ? 0 : row[x];
            *p++ = static_cast<guchar>(colour >> 16);
            *p++ = static_cast<guchar>(colour >> 8);
            *p++ = static_cast<guchar>(colour);
        }
    }
    return pixbuf;
}
