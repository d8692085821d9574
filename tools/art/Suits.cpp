/*
 * Builds the four suit symbols as cairo paths in a unit box centred on the origin, y pointing
 * down, then maps them into place. SuitPath translates to the centre, scales by size and
 * optionally turns half a turn, so size is the symbol's height in pixels. The transform is popped
 * before returning while the path keeps device coordinates, so DrawSuit fills it with whatever
 * source the caller set. Spade and club add the shared stem as an extra subpath overlapping the
 * body.
 */
#include "Suits.h"

#include <cmath>

namespace art {
namespace {

// Each shape lives in a unit box centred on the origin, one unit high.
void Heart(cairo_t *cr) {
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.14, 0.3, -0.5, 0.12, -0.5, -0.16);
    cairo_curve_to(cr, -0.5, -0.42, -0.3, -0.52, -0.2, -0.5);
    cairo_curve_to(cr, -0.08, -0.48, -0.02, -0.4, 0, -0.3);
    cairo_curve_to(cr, 0.02, -0.4, 0.08, -0.48, 0.2, -0.5);
    cairo_curve_to(cr, 0.3, -0.52, 0.5, -0.42, 0.5, -0.16);
    cairo_curve_to(cr, 0.5, 0.12, 0.14, 0.3, 0, 0.5);
    cairo_close_path(cr);
}

void Stem(cairo_t *cr) {
    // DrawSuit fills with the winding rule, under which overlapping subpaths drawn in the same
    // direction add up instead of cancelling.
    cairo_move_to(cr, 0, 0.02);
    cairo_curve_to(cr, 0.02, 0.28, 0.1, 0.44, 0.24, 0.5);
    cairo_line_to(cr, -0.24, 0.5);
    cairo_curve_to(cr, -0.1, 0.44, -0.02, 0.28, 0, 0.02);
    cairo_close_path(cr);
}

void Spade(cairo_t *cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.5, -0.12, 0.5, 0.12);
    cairo_curve_to(cr, 0.5, 0.32, 0.32, 0.4, 0.2, 0.38);
    cairo_curve_to(cr, 0.1, 0.36, 0.03, 0.3, 0, 0.2);
    cairo_curve_to(cr, -0.03, 0.3, -0.1, 0.36, -0.2, 0.38);
    cairo_curve_to(cr, -0.32, 0.4, -0.5, 0.32, -0.5, 0.12);
    cairo_curve_to(cr, -0.5, -0.12, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
    Stem(cr);
}

void Club(cairo_t *cr) {
    // Three full circles of radius 0.235 span x −0.495..0.495 and y −0.49..0.355; new_sub_path
    // before each arc stops a joining line from the previous circle.
    const double r = 0.235, pi = 3.14159265358979;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.255, r, 0, 2 * pi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.26, 0.12, r, 0, 2 * pi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.26, 0.12, r, 0, 2 * pi);
    // move_to starts its own subpath, so the joining trapezoid needs no new_sub_path.
    cairo_move_to(cr, -0.12, -0.05);
    cairo_line_to(cr, 0.12, -0.05);
    cairo_line_to(cr, 0.08, 0.2);
    cairo_line_to(cr, -0.08, 0.2);
    cairo_close_path(cr);
    Stem(cr);
}

void Diamond(cairo_t *cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.14, 0.4, 0);
    cairo_curve_to(cr, 0.26, 0.14, 0.12, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.14, -0.4, 0);
    cairo_curve_to(cr, -0.26, -0.14, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

}  // namespace

// Translate, then scale, then rotate, so the half turn is about the symbol's own centre: size 17
// at (3, 0) puts the tip (0, −0.5) at (3, −8.5), or (3, 8.5) when flipped. new_path drops any
// earlier path, and suits outside 0–2 draw a heart.
void SuitPath(cairo_t *cr, int suit, double cx, double cy, double size, bool flip) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    if (flip)
        cairo_rotate(cr, 3.14159265358979);
    cairo_new_path(cr);
    switch (suit) {
    case kSpades: Spade(cr); break;
    case kClubs: Club(cr); break;
    case kDiamonds: Diamond(cr); break;
    default: Heart(cr); break;
    }
    // Restore pops only the transform; the path built under it remains for the caller.
    cairo_restore(cr);
}

void DrawSuit(cairo_t *cr, int suit, double cx, double cy, double size, bool flip) {
    SuitPath(cr, suit, cx, cy, size, flip);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool IsRed(int suit) { return suit == kDiamonds || suit == kHearts; }

// Entry 0 is padding so rank indexes directly; out-of-range ranks give an empty string.
const char *RankText(int rank) {
    static const char *names[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 1 && rank <= 13 ? names[rank] : "";
}

}  // namespace art
