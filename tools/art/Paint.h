// Drawing helpers shared by every picture: canvases, colours, shapes, text.
#pragma once
#include <cairo.h>
#include <string>

namespace art {

struct Rgb {
    double r, g, b;
};
Rgb Hex(unsigned rgb);
Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
void SetColour(cairo_t *cr, Rgb c, double alpha = 1.0);

// An ARGB image with its drawing context; saved as XPM into the output folder.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;
    cairo_t *cr() const { return cr_; }
    cairo_surface_t *surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Fill(Rgb c);
    // Writes <outdir>/<name>; opaque pictures ignore alpha. Exits on failure.
    void Save(const std::string &name, bool opaque) const;

private:
    int width_, height_;
    cairo_surface_t *surface_;
    cairo_t *cr_;
};

// The folder every Save() writes under (set once by main).
void SetOutputDir(const std::string &dir);
const std::string &OutputDir();

void RoundRect(cairo_t *cr, double x, double y, double w, double h, double r);
// A white card with rounded corners r, outlined in edge.
void BlankCard(cairo_t *cr, double x, double y, double w, double h, double r, Rgb edge, double lineWidth);

enum class Align { Left, Centre, Right };
struct Font {
    std::string family = "DejaVu Sans";
    bool bold = false;
    bool italic = false;
    double px = 12;  // pixel size
};
// Draws one line (or wrapped block when wrapWidth > 0) with its top at y.
// Returns the height of the laid-out text.
double Text(cairo_t *cr, const std::string &text, const Font &font, double x, double y, Align align = Align::Left,
            double wrapWidth = 0);
// Width and ink height of one line of text.
void TextSize(cairo_t *cr, const std::string &text, const Font &font, double *w, double *h);
// Draws text centred on (cx, cy) by its ink box; used for card indices.
void InkText(cairo_t *cr, const std::string &text, const Font &font, double cx, double cy);
// Adds the outline of the same text, placed alike, to the current path.
void InkTextPath(cairo_t *cr, const std::string &text, const Font &font, double cx, double cy);
// Text with an outline, for titles on busy backgrounds.
void OutlinedText(cairo_t *cr, const std::string &text, const Font &font, double x, double y, Align align, Rgb fill,
                  Rgb outline, double width);

}  // namespace art
