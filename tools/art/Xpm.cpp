#include "Xpm.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace art {
namespace {

// Characters usable in XPM pixel strings: printable, no quote, no backslash.
std::string Alphabet() {
    std::string s;
    for (int c = 35; c < 127; ++c)
        if (c != '\\')
            s += char(c);
    return s;
}

const uint32_t kNone = 0xFF000000u;  // marker: never a real 24-bit colour

// Reads the surface into 24-bit colours (kNone for transparent), with every
// channel rounded to a multiple of `step` so that the palette stays small.
std::vector<uint32_t> Pixels(cairo_surface_t *s, bool opaque, int step) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char *data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> out(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            if (!opaque && a < 128) {
                out[size_t(y) * w + x] = kNone;
                continue;
            }
            unsigned c[3] = {(p >> 16) & 255, (p >> 8) & 255, p & 255};
            for (unsigned &v : c) {
                if (a > 0 && a < 255)
                    v = (v * 255 + a / 2) / a;  // undo premultiplication
                if (v > 255)
                    v = 255;
                if (step > 1) {
                    v = (v + step / 2) / step * step;
                    if (v > 255)
                        v = 255;
                }
            }
            out[size_t(y) * w + x] = (c[0] << 16) | (c[1] << 8) | c[2];
        }
    }
    return out;
}

}  // namespace

bool WriteXpm(cairo_surface_t *surface, const std::string &path, bool opaque) {
    const std::string alpha = Alphabet();
    const size_t base = alpha.size();
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);

    // Exact colours when they fit two characters per pixel; otherwise coarser.
    std::vector<uint32_t> px;
    std::unordered_map<uint32_t, size_t> index;
    for (int step : {1, 4, 8}) {
        px = Pixels(surface, opaque, step);
        index.clear();
        for (uint32_t p : px)
            index.emplace(p, index.size());
        if (index.size() <= base * base || step == 8)
            break;
    }
    int cpp = index.size() <= base ? 1 : index.size() <= base * base ? 2 : 3;

    std::vector<std::string> code(index.size());
    for (auto &[colour, i] : index) {
        std::string c;
        size_t n = i;
        for (int k = 0; k < cpp; ++k, n /= base)
            c += alpha[n % base];
        code[i] = c;
    }
    std::vector<uint32_t> colourOf(index.size());
    for (auto &[colour, i] : index)
        colourOf[i] = colour;

    FILE *f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    // The first double quote of the file opens the values line: the program
    // reads a background's size from there.
    std::fprintf(f, "/* XPM */\nstatic char *image[] = {\n\"%d %d %zu %d\",\n", w, h, index.size(), cpp);
    for (size_t i = 0; i < code.size(); ++i) {
        if (colourOf[i] == kNone)
            std::fprintf(f, "\"%s c None\",\n", code[i].c_str());
        else
            std::fprintf(f, "\"%s c #%06X\",\n", code[i].c_str(), unsigned(colourOf[i]));
    }
    std::string line;
    for (int y = 0; y < h; ++y) {
        line = "\"";
        for (int x = 0; x < w; ++x)
            line += code[index[px[size_t(y) * w + x]]];
        line += y + 1 < h ? "\",\n" : "\"\n";
        std::fputs(line.c_str(), f);
    }
    std::fputs("};\n", f);
    bool ok = std::fclose(f) == 0;
    if (!ok)
        std::perror(path.c_str());
    return ok;
}

}  // namespace art
