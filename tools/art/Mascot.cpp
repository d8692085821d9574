/*
 * Draws the owl mascot as vector paths with cairo, in a local 100-unit frame centred on (cx, cy)
 * and scaled to the requested size. Parts are painted back to front: tufts, body, wings, belly and
 * its feather marks, feet, eye discs, eyes, brows, beak. Each later part covers the earlier ones.
 * The mood changes only the eyes, the brows and the beak's depth; the rest of the owl is identical
 * for every mood.
 */
#include "Mascot.h"

#include <algorithm>

#include "Paint.h"

namespace art {

void DrawMascot(cairo_t *cr, double cx, double cy, double size, MascotMood mood) {
    const double pi = 3.14159265358979;
    Rgb brown = Hex(0x7A4E2D), dark = Hex(0x3B2414), belly = Hex(0xEBCB97), beak = Hex(0xF0A030);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // In these units the owl runs from the tuft tips at y -50 to the bottoms of the feet at y 51,
    // so a size of 80 gives a picture about 80 pixels high.
    cairo_scale(cr, size / 100.0, size / 100.0);  // draw on a 100-unit owl
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // Ear tufts, body, wings.
    cairo_move_to(cr, -34, -30);
    // The two tuft triangles are separate subpaths filled together; cairo_fill closes each one.
    cairo_line_to(cr, -38, -50);
    cairo_line_to(cr, -16, -38);
    cairo_move_to(cr, 34, -30);
    cairo_line_to(cr, 38, -50);
    cairo_line_to(cr, 16, -38);
    SetColour(cr, dark);
    cairo_fill(cr);
    cairo_save(cr);
    // The ellipse is built under a temporary 1 x 1.25 scale, giving a body from y -45 to 50. The
    // scale is undone before stroking, so the 2.5 outline keeps an even width instead of being
    // stretched vertically.
    cairo_scale(cr, 1, 1.25);
    cairo_arc(cr, 0, 2, 38, 0, 2 * pi);
    cairo_restore(cr);
    SetColour(cr, brown);
    cairo_fill_preserve(cr);
    SetColour(cr, dark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The wings are painted after the body's outline, so they cover its sides.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 30, -5);
        cairo_curve_to(cr, side * 48, 10, side * 44, 35, side * 30, 44);
        cairo_curve_to(cr, side * 28, 25, side * 26, 10, side * 30, -5);
        SetColour(cr, dark);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 1, 1.2);
    cairo_arc(cr, 0, 16, 22, 0, 2 * pi);
    cairo_restore(cr);
    SetColour(cr, belly);
    cairo_fill(cr);
    SetColour(cr, Mix(belly, brown, 0.5));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 3; ++i)
        for (int j = -1; j <= 1; ++j) {
            // Three staggered rows of three feather marks, 10 units apart down from y 14, with odd
            // rows shifted right by 5. For example, row 0 sits at x -12.5, -2.5 and 7.5, and row 1
            // at -7.5, 2.5 and 12.5.
            double x = j * 10 + (i % 2) * 5 - 2.5, y = 14 + i * 10;
            cairo_move_to(cr, x - 4, y);
            cairo_curve_to(cr, x - 2, y + 3, x + 2, y + 3, x + 4, y);
            cairo_stroke(cr);
        }
    // Feet.
    SetColour(cr, beak);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 12, 47);
        cairo_scale(cr, 1.6, 1);
        cairo_arc(cr, 0, 0, 4, 0, 2 * pi);
        cairo_restore(cr);
        cairo_fill(cr);
    }

    // Face: two eye discs, the beak.
    for (int side : {-1, 1}) {
        cairo_arc(cr, side * 15, -18, 14, 0, 2 * pi);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        SetColour(cr, dark);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    for (int side : {-1, 1}) {
        double ex = side * 15, ey = -18;
        // Wink closes only the side 1 eye; Happy and Proud close both; every other mood keeps both
        // eyes open.
        bool closed = (mood == MascotMood::Wink && side == 1) || mood == MascotMood::Happy || mood == MascotMood::Proud;
        SetColour(cr, dark);
        if (closed) {  // a smiling closed eye
            cairo_set_line_width(cr, 3.5);
            cairo_arc(cr, ex, ey + 4, 7, pi * 1.15, pi * 1.85);
            cairo_stroke(cr);
            continue;
        }
        // For open pupils, Sad drops them 4 units, Worried raises them 3, and the rest sit 1
        // lower. Worried also pulls them 2 units toward the middle instead of 1.5.
        double py = mood == MascotMood::Sad ? 4 : mood == MascotMood::Worried ? -3 : 1;
        double px = mood == MascotMood::Worried ? -side * 2 : side * -1.5;
        cairo_arc(cr, ex + px, ey + py, 6.5, 0, 2 * pi);
        cairo_fill(cr);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_arc(cr, ex + px + 2, ey + py - 2.5, 2, 0, 2 * pi);
        cairo_fill(cr);
    }
    // Brows tell the mood.
    SetColour(cr, dark);
    cairo_set_line_width(cr, 3.5);
    for (int side : {-1, 1}) {
        double inner = side * 5, outer = side * 27;
        // Sad and Worried draw brows with the inner end higher (y -37 against -31), and Stern
        // draws the reverse. Neutral, Happy, Wink and Proud draw no brows.
        switch (mood) {
        case MascotMood::Sad:
        case MascotMood::Worried:
            cairo_move_to(cr, inner, -37);
            cairo_line_to(cr, outer, -31);
            cairo_stroke(cr);
            break;
        case MascotMood::Stern:
            cairo_move_to(cr, inner, -30);
            cairo_line_to(cr, outer, -38);
            cairo_stroke(cr);
            break;
        default: break;
        }
    }
    cairo_move_to(cr, -6, -8);
    cairo_line_to(cr, 6, -8);
    // Worried and Sad get a shorter beak, with its tip at y 0 rather than 4.
    cairo_line_to(cr, 0, mood == MascotMood::Worried || mood == MascotMood::Sad ? 0 : 4);
    cairo_close_path(cr);
    SetColour(cr, beak);
    cairo_fill_preserve(cr);
    SetColour(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Restores the caller's matrix and the line join and cap set above.
    cairo_restore(cr);
}

}  // namespace art
