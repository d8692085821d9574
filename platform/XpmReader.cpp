#include "platform/XpmReader.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/PicturesAhead.h"
#include "platform/RegularFile.h"
#include "platform/WEXImage.h"

namespace {

// Walks the quoted strings of the file, past comments and C punctuation.
class Strings {
public:
    Strings(const char *text, size_t size) : at_(text), end_(text + size) {}

    // The next string's start and length; false at the end or on a string
    // with an escape or without its closing quote.
    bool Next(const char **start, size_t *length) {
        while (at_ < end_) {
            if (*at_ == '"')
                break;
            if (*at_ == '/' && at_ + 1 < end_ && at_[1] == '*') {
                const char *close = Find(at_ + 2, "*/");
                if (!close)
                    return false;
                at_ = close + 2;
                continue;
            }
            at_++;
        }
        if (at_ >= end_)
            return false;
        const char *begin = ++at_;
        // Whole rows at once: the pictures are megabytes of strings.
        const char *close = static_cast<const char *>(memchr(begin, '"', static_cast<size_t>(end_ - begin)));
        if (!close || memchr(begin, '\\', static_cast<size_t>(close - begin)))
            return false;
        *start = begin;
        *length = static_cast<size_t>(close - begin);
        at_ = close + 1;
        return true;
    }

private:
    const char *Find(const char *from, const char *what) const {
        const size_t n = strlen(what);
        for (const char *p = from; p + n <= end_; p++)
            if (memcmp(p, what, n) == 0)
                return p;
        return nullptr;
    }

    const char *at_;
    const char *end_;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "c #RRGGBB" or "c None" after the code: the colour, or false.
bool ParseColour(const char *s, size_t n, uint32_t *colour) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && (s[i] == ' ' || s[i] == '\t'))
            i++;
    };
    skipBlanks();
    if (i + 1 >= n || s[i] != 'c' || (s[i + 1] != ' ' && s[i + 1] != '\t'))
        return false;
    i++;
    skipBlanks();
    size_t start = i;
    while (i < n && s[i] != ' ' && s[i] != '\t')
        i++;
    const size_t length = i - start;
    skipBlanks();
    if (i != n)
        return false;  // another key follows
    if (length == 4 && g_ascii_strncasecmp(s + start, "None", 4) == 0) {
        *colour = OurXpm::kTransparent;
        return true;
    }
    if (length != 7 || s[start] != '#')
        return false;
    uint32_t value = 0;
    for (size_t k = 1; k < 7; k++) {
        int d = HexDigit(s[start + k]);
        if (d < 0)
            return false;
        value = value << 4 | static_cast<uint32_t>(d);
    }
    *colour = value;
    return true;
}

// The direct path: a true-colour visual with 8 bits a channel.
bool DirectVisual(GdkVisual *v) {
    return v && v->type == GDK_VISUAL_TRUE_COLOR && v->red_prec == 8 && v->green_prec == 8 && v->blue_prec == 8 &&
           (v->depth == 24 || v->depth == 32);
}

// The file's text, mapped and read in at once (page by page would cost a
// fault a page); empty when it cannot be read or is no picture file.
class MappedFile {
public:
    explicit MappedFile(const char *path) {
        int fd = OpenRegularFile(path, kPictureFileLimit);
        if (fd < 0)
            return;
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            void *p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const char *>(p);
                size_ = static_cast<size_t>(st.st_size);
            }
        }
        close(fd);
    }
    ~MappedFile() {
        if (data_)
            munmap(const_cast<char *>(data_), size_);
    }
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    const char *data_ = nullptr;
    size_t size_ = 0;
};

// The file's pixels: those decoded ahead when the file was handed to the
// worker, else decoded here. Null for any other form.
std::unique_ptr<DecodedXpm> Decoded(const char *path) {
    if (std::unique_ptr<DecodedXpm> ahead = TakeDecodedAhead(path))
        return ahead;
    auto decoded = std::make_unique<DecodedXpm>();
    if (!DecodeXpmFile(path, decoded.get()))
        return nullptr;
    return decoded;
}

// Sends the pixels to dst at (left, top) through gc, a strip at a time
// through one small image whose memory is used again and again, and the
// opaque pixels into inside (when not empty: one bit a pixel, the leftmost of
// each 8 in the lowest bit). With steps, destination pixel (x, y) is source
// pixel (columns[x], rows[y]) of an opaque picture, as StretchBlit scales.
// False when no image can be made.
bool PutRows(const DecodedXpm &xpm, GdkVisual *visual, GdkDrawable *dst, GdkGC *gc, int left, int top,
             std::vector<uint8_t> *inside, const std::vector<int> *columns = nullptr,
             const std::vector<int> *rows = nullptr) {
    const int outWidth = columns ? static_cast<int>(columns->size()) : xpm.width;
    const int outHeight = rows ? static_cast<int>(rows->size()) : xpm.height;
    const int stripRows = std::max(1, std::min(outHeight, 65536 / outWidth));
    GdkImage *strip = gdk_image_new(GDK_IMAGE_NORMAL, visual, outWidth, stripRows);
    if (!strip)
        return false;
    // The display's own order of 32-bit pixels lets rows go straight into the image.
    const bool straight =
        strip->bpp == 4 && strip->byte_order == (G_BYTE_ORDER == G_LITTLE_ENDIAN ? GDK_LSB_FIRST : GDK_MSB_FIRST);
    // An opaque picture for pixels laid out as 0xRRGGBB needs no conversion.
    const bool asDecoded =
        straight && !xpm.hasMask && visual->red_shift == 16 && visual->green_shift == 8 && visual->blue_shift == 0;
    const size_t width = static_cast<size_t>(xpm.width);
    const size_t maskRow = (width + 7) / 8;
    std::vector<uint32_t> stepped(columns ? columns->size() : 0);
    for (int first = 0; first < outHeight; first += stripRows) {
        const int count = std::min(stripRows, outHeight - first);
        for (int r = 0; r < count; r++) {
            const int y = rows ? (*rows)[static_cast<size_t>(first + r)] : first + r;
            const uint32_t *in = xpm.pixels.data() + static_cast<size_t>(y) * width;
            if (columns) {
                for (size_t x = 0; x < stepped.size(); x++)
                    stepped[x] = in[(*columns)[x]];
                in = stepped.data();
            }
            uint32_t *out =
                reinterpret_cast<uint32_t *>(static_cast<guint8 *>(strip->mem) + static_cast<size_t>(r) * strip->bpl);
            if (asDecoded) {
                memcpy(out, in, static_cast<size_t>(outWidth) * sizeof *in);
                continue;
            }
            for (int x = 0; x < outWidth; x++) {
                uint32_t rgb = in[x];
                const bool clear = rgb == OurXpm::kTransparent;
                if (clear)
                    rgb = 0;
                if (xpm.hasMask && !inside->empty() && !clear)
                    (*inside)[static_cast<size_t>(y) * maskRow + static_cast<size_t>(x / 8)] |=
                        static_cast<uint8_t>(1 << (x & 7));
                const uint32_t pixel = (((rgb >> 16) & 0xFF) << visual->red_shift) |
                                       (((rgb >> 8) & 0xFF) << visual->green_shift) |
                                       ((rgb & 0xFF) << visual->blue_shift);
                if (straight)
                    out[x] = pixel;
                else
                    gdk_image_put_pixel(strip, x, r, pixel);
            }
        }
        gdk_draw_image(dst, gc, strip, 0, 0, left, top + first, outWidth, count);
    }
    g_object_unref(strip);
    return true;
}

GdkPixmap *ReadDirectly(GdkDrawable *like, GdkColormap *colormap, GdkBitmap **mask, const char *path) {
    GdkVisual *visual = gdk_colormap_get_visual(colormap);
    if (!DirectVisual(visual))
        return nullptr;
    std::unique_ptr<DecodedXpm> decoded = Decoded(path);
    if (!decoded)
        return nullptr;
    const DecodedXpm &xpm = *decoded;
    // The toolkit hands out a mask whenever one is asked for: all opaque
    // for a file without the colour None.
    const size_t maskRow = static_cast<size_t>((xpm.width + 7) / 8);
    std::vector<uint8_t> inside;
    if (mask)
        inside.assign(maskRow * static_cast<size_t>(xpm.height), xpm.hasMask ? 0x00 : 0xFF);
    GdkPixmap *pixmap = gdk_pixmap_new(like, xpm.width, xpm.height, visual->depth);
    gdk_drawable_set_colormap(pixmap, colormap);
    GdkGC *gc = gdk_gc_new(pixmap);
    const bool ok = PutRows(xpm, visual, pixmap, gc, 0, 0, &inside);
    g_object_unref(gc);
    if (!ok) {
        g_object_unref(pixmap);
        return nullptr;
    }
    if (mask)
        *mask =
            gdk_bitmap_create_from_data(like, reinterpret_cast<const gchar *>(inside.data()), xpm.width, xpm.height);
    return pixmap;
}

}  // namespace

bool OurXpm::Parse(const char *text, size_t size) {
    static const char kMagic[] = "/* XPM */";
    if (!text || size < sizeof kMagic - 1 || memcmp(text, kMagic, sizeof kMagic - 1) != 0)
        return false;
    Strings strings(text, size);
    const char *s = nullptr;
    size_t n = 0;
    if (!strings.Next(&s, &n) || n > 64)
        return false;
    char values[65];
    memcpy(values, s, n);
    values[n] = 0;
    int colourCount = 0, extra = 0;
    char end = 0;
    if (sscanf(values, "%d %d %d %d %d %c", &width, &height, &colourCount, &charsPerPixel_, &extra, &end) != 4)
        return false;
    if (width < 1 || height < 1 || width > 16384 || height > 16384 || charsPerPixel_ < 1 || charsPerPixel_ > 2 ||
        colourCount < 1 || colourCount > (charsPerPixel_ == 1 ? 256 : 65536))
        return false;
    colourOf_.assign(charsPerPixel_ == 1 ? 256 : 65536, kUnlisted);
    hasMask = false;
    for (int i = 0; i < colourCount; i++) {
        uint32_t colour = 0;
        if (!strings.Next(&s, &n) || n < static_cast<size_t>(charsPerPixel_) + 1 ||
            !ParseColour(s + charsPerPixel_, n - static_cast<size_t>(charsPerPixel_), &colour))
            return false;
        int code = static_cast<unsigned char>(s[0]);
        if (charsPerPixel_ == 2)
            code = code << 8 | static_cast<unsigned char>(s[1]);
        if (colourOf_[static_cast<size_t>(code)] != kUnlisted)
            return false;  // a code listed twice
        colourOf_[static_cast<size_t>(code)] = colour;
        if (colour == kTransparent)
            hasMask = true;
    }
    rows_.clear();
    const size_t rowLength = static_cast<size_t>(width) * static_cast<size_t>(charsPerPixel_);
    for (int y = 0; y < height; y++) {
        if (!strings.Next(&s, &n) || n != rowLength)
            return false;
        rows_.push_back(s);
    }
    return true;
}

bool OurXpm::Row(int y, uint32_t *out) const {
    if (y < 0 || y >= height)
        return false;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(rows_[static_cast<size_t>(y)]);
    for (int x = 0; x < width; x++) {
        int code = *p++;
        if (charsPerPixel_ == 2)
            code = code << 8 | *p++;
        const uint32_t colour = colourOf_[static_cast<size_t>(code)];
        if (colour == kUnlisted)
            return false;
        out[x] = colour;
    }
    return true;
}

PixelMemory::~PixelMemory() {
    if (pixels_)
        munmap(pixels_, bytes_);
}

bool PixelMemory::Allocate(size_t count) {
    const size_t bytes = count * sizeof(uint32_t);
    void *map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        return false;
    // Older kernels fault the pages in one by one as they are written.
    madvise(map, bytes, MADV_POPULATE_WRITE);
    if (pixels_)
        munmap(pixels_, bytes_);
    pixels_ = static_cast<uint32_t *>(map);
    bytes_ = bytes;
    return true;
}

bool DecodeXpmFile(const char *path, DecodedXpm *out) {
    MappedFile file(path);
    OurXpm xpm;
    if (!file.data_ || !xpm.Parse(file.data_, file.size_))
        return false;
    const size_t width = static_cast<size_t>(xpm.width);
    if (!out->pixels.Allocate(width * static_cast<size_t>(xpm.height)))
        return false;
    for (int y = 0; y < xpm.height; y++)
        if (!xpm.Row(y, out->pixels.data() + static_cast<size_t>(y) * width))
            return false;
    out->width = xpm.width;
    out->height = xpm.height;
    out->hasMask = xpm.hasMask;
    return true;
}

bool ReadXpmInto(GdkDrawable *dst, GdkGC *gc, int left, int top, int width, int height, const char *path) {
    if (WEXGeneralPictureCode() || !dst || !gc || !path)
        return false;
    GdkVisual *visual = gdk_drawable_get_visual(dst);
    if (!DirectVisual(visual))
        return false;
    // Every row is decoded before one pixel is drawn.
    std::unique_ptr<DecodedXpm> xpm = Decoded(path);
    if (!xpm || xpm->width != width || xpm->height != height || xpm->hasMask)
        return false;
    std::vector<uint8_t> noMask;
    return PutRows(*xpm, visual, dst, gc, left, top, &noMask);
}

bool ReadWideXpmInto(GdkDrawable *dst, GdkGC *gc, int left, int top, int width, int height, const char *path) {
    if (WEXGeneralPictureCode() || !dst || !gc || !path || width <= 0 || height <= 0)
        return false;
    GdkVisual *visual = gdk_drawable_get_visual(dst);
    if (!DirectVisual(visual))
        return false;
    std::unique_ptr<DecodedXpm> xpm = Decoded(path);
    if (!xpm || xpm->width <= xpm->height || xpm->hasMask)
        return false;
    const std::vector<int> columns = SourceSteps(xpm->width, width), rows = SourceSteps(xpm->height, height);
    std::vector<uint8_t> noMask;
    return PutRows(*xpm, visual, dst, gc, left, top, &noMask, &columns, &rows);
}

GdkPixmap *ReadXpmPixmap(GdkDrawable *like, GdkColormap *colormap, GdkBitmap **mask, const char *path) {
    if (mask)
        *mask = nullptr;
    if (!path)
        return nullptr;
    if (!WEXGeneralPictureCode()) {
        GdkPixmap *pixmap = ReadDirectly(like, colormap, mask, path);
        if (pixmap)
            return pixmap;
    }
    if (!IsRegularFile(path, kPictureFileLimit))
        return nullptr;
    return gdk_pixmap_colormap_create_from_xpm(like, colormap, mask, nullptr, path);
}
