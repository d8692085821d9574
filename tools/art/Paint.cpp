/*
 * Supplies the shared drawing layer. A Canvas owns one ARGB32 cairo image surface and its context,
 * and Save hands that surface to WriteXpm under the folder given to SetOutputDir; until
 * SetOutputDir runs, files land under the current directory. The colour helpers turn 0xRRGGBB
 * integers into channels from 0 to 1 and blend them linearly. Every text helper gets its Pango
 * layout from one private routine. It then places the layout either by its logical box (Text,
 * OutlinedText) or by its ink box (InkText, InkTextPath), and draws it or adds its outline to the
 * current path.
 */
#include "Paint.h"

#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>

#include "Xpm.h"

namespace art {

// Process-wide state read by every Canvas::Save; it starts as the current directory.
static std::string gOutputDir = ".";
void SetOutputDir(const std::string &dir) { gOutputDir = dir; }
const std::string &OutputDir() { return gOutputDir; }

// Splits 0xRRGGBB into channels scaled to 0..1, e.g. 0xC8102E gives r = 200/255 ≈ 0.784, g =
// 16/255 ≈ 0.063, b = 46/255 ≈ 0.180; bits above the low 24 are ignored.
Rgb Hex(unsigned rgb) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }

// Per-channel linear blend with no clamping, so t outside 0..1 extrapolates; Mix of black and
// white at t = 0.25 gives 0.25 in each channel.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void SetColour(cairo_t *cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Members initialise in declaration order, so surface_ exists before cr_ is created on it; copying
// is deleted, so each surface and context has a single owner.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    // The context goes before the surface it draws on.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::Fill(Rgb c) {
    cairo_save(cr_);
    // SOURCE replaces every pixel, alpha included, instead of blending over what was there;
    // save/restore keeps the operator and source from leaking into later drawing.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    SetColour(cr_, c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::Save(const std::string &name, bool opaque) const {
    // A failed write ends the whole program with status 1 instead of returning to the caller.
    if (!WriteXpm(surface_, gOutputDir + "/" + name, opaque))
        std::exit(1);
}

// Four quarter arcs run clockwise on screen from the top-right corner, and cairo joins each arc to
// the previous end with the straight edges; new_sub_path stops a stray line from any existing
// current point.
void RoundRect(cairo_t *cr, double x, double y, double w, double h, double r) {
    const double pi = 3.14159265358979;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// fill_preserve keeps the rounded path so the same outline is stroked over the white fill; the
// stroke is centred on the path, so half of lineWidth lies outside the box.
void BlankCard(cairo_t *cr, double x, double y, double w, double h, double r, Rgb edge, double lineWidth) {
    RoundRect(cr, x, y, w, h, r);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

// The size is absolute pixels converted to Pango units; the layout keeps its own copy of the
// description, so it is freed at once. A wrapWidth of zero or less leaves the width unset, one
// line per text line. The caller must unref the returned layout.
static PangoLayout *Layout(cairo_t *cr, const std::string &text, const Font &font, double wrapWidth) {
    PangoLayout *layout = pango_cairo_create_layout(cr);
    PangoFontDescription *d = pango_font_description_new();
    pango_font_description_set_family(d, font.family.c_str());
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, font.px * PANGO_SCALE);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, int(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

double Text(cairo_t *cr, const std::string &text, const Font &font, double x, double y, Align align, double wrapWidth) {
    PangoLayout *layout = Layout(cr, text, font, wrapWidth);
    // Pango alignment only acts within a set width, so it is used only for wrapped text; a single
    // line is aligned below by shifting x instead.
    if (wrapWidth > 0)
        pango_layout_set_alignment(layout, align == Align::Centre  ? PANGO_ALIGN_CENTER
                                           : align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                   : PANGO_ALIGN_LEFT);
    // The logical box covers full line height and advances, not just ink; returning its height
    // lets callers stack lines by adding it to y.
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    double left = x;
    // For one line, Centre puts the middle of the logical width at x and Right its end: a 60-pixel
    // line with x = 100 starts at 70 or at 40.
    if (wrapWidth <= 0) {
        if (align == Align::Centre)
            left = x - logical.width / 2.0;
        if (align == Align::Right)
            left = x - logical.width;
    }
    // y is the top of the layout, not the baseline, since Pango draws from the layout's top-left
    // corner at the current point.
    cairo_move_to(cr, left, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return logical.height;
}

// Both values come from the ink box in whole pixels, so they can be smaller than the space Text
// actually takes up.
void TextSize(cairo_t *cr, const std::string &text, const Font &font, double *w, double *h) {
    PangoLayout *layout = Layout(cr, text, font, 0);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    *w = ink.width;
    *h = ink.height;
    g_object_unref(layout);
}

// A layout of one line with the current point set so that its ink box is
// centred on (cx, cy).
static PangoLayout *InkCentred(cairo_t *cr, const std::string &text, const Font &font, double cx, double cy) {
    PangoLayout *layout = Layout(cr, text, font, 0);
    PangoRectangle ink;
    // Pango units keep sub-pixel precision here. The ink box is offset from the layout origin, so
    // the origin moves back by offset plus half size: ink x = 1 px, width 8 px, cx = 20 gives x =
    // 20 − (1 + 4) = 15.
    pango_layout_get_extents(layout, &ink, nullptr);
    double x = cx - (ink.x + ink.width / 2.0) / PANGO_SCALE;
    double y = cy - (ink.y + ink.height / 2.0) / PANGO_SCALE;
    cairo_move_to(cr, x, y);
    return layout;
}

void InkText(cairo_t *cr, const std::string &text, const Font &font, double cx, double cy) {
    PangoLayout *layout = InkCentred(cr, text, font, cx, cy);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void InkTextPath(cairo_t *cr, const std::string &text, const Font &font, double cx, double cy) {
    PangoLayout *layout = InkCentred(cr, text, font, cx, cy);
    // Only appends glyph outlines at the current point; the caller chooses fill, stroke or clip,
    // and the path remains after return.
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}

void OutlinedText(cairo_t *cr, const std::string &text, const Font &font, double x, double y, Align align, Rgb fill,
                  Rgb outline, double width) {
    // No wrap width, so alignment is done by shifting left exactly as for a single line in Text.
    PangoLayout *layout = Layout(cr, text, font, 0);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    double left = x;
    if (align == Align::Centre)
        left = x - logical.width / 2.0;
    if (align == Align::Right)
        left = x - logical.width;
    // Stroking first and filling over it hides the inner half of the outline, so only width/2
    // shows outside the letters; round joins stop sharp glyph corners from spiking.
    cairo_save(cr);
    cairo_move_to(cr, left, y);
    pango_cairo_layout_path(cr, layout);
    SetColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace art
