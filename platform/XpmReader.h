// Reads XPM picture files into pixmaps. The files that the data generator
// writes (one or two characters a pixel, colours "#RRGGBB" or "None") are
// read here directly into the pixels of a true-colour display with 8 bits a
// channel: the toolkit's reader is general and slow on many-coloured
// pictures. Every other file, and every file while the general picture code
// is on, goes through the toolkit's reader. Both give the same pixels, black
// where the colour is None, and the same mask: whenever one is asked for,
// opaque everywhere but at the colour None.
#pragma once

#include <gdk/gdk.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The pixmap of the file for drawables like `like` (NULL when it cannot be
// read or is no regular file of a picture's size), and its mask into *mask when mask is not NULL.
GdkPixmap *ReadXpmPixmap(GdkDrawable *like, GdkColormap *colormap, GdkBitmap **mask, const char *path);

// Draws an opaque file of the generator's form that is exactly width x
// height straight into dst at (left, top) through gc, as reading it into a
// pixmap and copying that would, without the pixmap. False, with nothing
// drawn, for any other file and while the general picture code is on.
bool ReadXpmInto(GdkDrawable *dst, GdkGC *gc, int left, int top, int width, int height, const char *path);

// The same for an opaque file of the generator's form that is wider than
// tall, of any size: scaled to width x height as StretchBlit scales it, with
// neither a pixmap of its own nor a scratch pixmap on the server.
bool ReadWideXpmInto(GdkDrawable *dst, GdkGC *gc, int left, int top, int width, int height, const char *path);

// Memory for decoded pixels, asked of the kernel in one piece and faulted
// in at once: on a virtual machine a fault a page costs more than the
// decoding.
class PixelMemory {
public:
    PixelMemory() = default;
    ~PixelMemory();
    PixelMemory(const PixelMemory &) = delete;
    PixelMemory &operator=(const PixelMemory &) = delete;

    bool Allocate(size_t count);  // false when there is no memory
    uint32_t *data() const { return pixels_; }

private:
    uint32_t *pixels_ = nullptr;
    size_t bytes_ = 0;
};

// A file of the generator's form decoded whole: rows of 0xRRGGBB values,
// OurXpm::kTransparent for None.
struct DecodedXpm {
    int width = 0, height = 0;
    bool hasMask = false;  // the colours include None
    PixelMemory pixels;
};

// Reads and decodes the file; false for any other form, an unreadable file
// or a row that fails. Touches no toolkit state: the decoding-ahead thread
// calls it.
bool DecodeXpmFile(const char *path, DecodedXpm *out);

// The text of an XPM file in the generator's form, checked and ready to be
// decoded row by row.
class OurXpm {
public:
    static constexpr uint32_t kTransparent = 0xFF000000u;  // a pixel of the colour None

    // False, with nothing decided, for any other form.
    bool Parse(const char *text, size_t size);
    // Row y as 0xRRGGBB values (kTransparent for None) into out[0..width).
    // False for a pixel of a code that the colours do not list.
    bool Row(int y, uint32_t *out) const;

    int width = 0, height = 0;
    bool hasMask = false;  // the colours include None

private:
    static constexpr uint32_t kUnlisted = 0xFFFFFFFFu;  // a code the colours do not list

    int charsPerPixel_ = 0;
    std::vector<uint32_t> colourOf_;  // code -> colour or kUnlisted
    std::vector<const char *> rows_;
};
