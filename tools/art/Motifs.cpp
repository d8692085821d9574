/*
 * Draws small emblem pictures with cairo. DrawMotif picks one by its Motif value and paints it in
 * a 100-unit frame centred on (cx, cy), scaled to the requested size. The helpers build or paint
 * paths: Circle adds a closed disc, StarPath a pointed star, and Outline fills the current path
 * and then strokes it in a second colour. Each case builds its paths and paints them in turn, so
 * the order inside a case decides what covers what. A single save and restore wrap the whole call,
 * so the caller's matrix and line settings come back unchanged.
 */
#include "Motifs.h"

#include <cmath>

#include "Paint.h"
#include "Suits.h"

namespace art {
namespace {

const double kPi = 3.14159265358979;

// Starting a new subpath stops cairo_arc from joining the arc to the current point with a straight
// line, so several circles can share one path.
void Circle(cairo_t *cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void StarPath(cairo_t *cr, double cx, double cy, double r, int points = 5) {
    for (int i = 0; i < points * 2; ++i) {
        double a = -kPi / 2 + i * kPi / points, rr = i % 2 ? r * 0.42 : r;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// fill_preserve keeps the path for the stroke. The stroke then clears it, so the next shape starts
// from an empty path.
void Outline(cairo_t *cr, Rgb fill, Rgb line, double width) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void DrawMotif(cairo_t *cr, Motif m, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100.0, size / 100.0);  // every motif is drawn 100 units high
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rgb dark = Hex(0x2A1A0E);
    switch (m) {
    case Motif::Pumpkin: {
        // Three lobes, with the centre one drawn last and slightly narrower (0.9) so that it
        // overlaps the two side lobes.
        for (double dx : {-24.0, 24.0, 0.0}) {
            cairo_save(cr);
            cairo_translate(cr, dx, 8);
            cairo_scale(cr, dx == 0 ? 0.9 : 1.0, 1.0);
            Circle(cr, 0, 0, 38);
            cairo_restore(cr);
            Outline(cr, Hex(0xF28C1E), Hex(0xA2480A), 3);
        }
        cairo_rectangle(cr, -5, -42, 10, 16);
        Outline(cr, Hex(0x4E7A2A), Hex(0x2F4A18), 2);
        // The two triangular eyes and the mouth gather into one path and are filled once, in the
        // dark colour.
        SetColour(cr, dark);
        for (int side : {-1, 1}) {
            cairo_move_to(cr, side * 20, -6);
            cairo_line_to(cr, side * 8, 8);
            cairo_line_to(cr, side * 30, 8);
            cairo_close_path(cr);
        }
        cairo_move_to(cr, -26, 20);
        cairo_curve_to(cr, -10, 36, 10, 36, 26, 20);
        cairo_curve_to(cr, 10, 28, -10, 28, -26, 20);
        cairo_fill(cr);
        break;
    }
    case Motif::Dove: {  // an olive branch under a dove
        // Painted in layers: the body, then the raised wing over it, the beak, the branch stem and
        // three leaves along the stem.
        cairo_move_to(cr, -45, 5);
        cairo_curve_to(cr, -20, -10, 10, -5, 30, -25);
        cairo_curve_to(cr, 38, -33, 48, -30, 46, -22);
        cairo_curve_to(cr, 40, -18, 35, -10, 30, 0);
        cairo_curve_to(cr, 20, 25, -20, 30, -45, 5);
        cairo_close_path(cr);
        Outline(cr, Hex(0xFFFFFF), Hex(0x8090A0), 2.5);
        cairo_move_to(cr, -10, 0);
        cairo_curve_to(cr, -5, -40, 10, -45, 20, -48);
        cairo_curve_to(cr, 15, -30, 10, -10, 5, 5);
        Outline(cr, Hex(0xF0F4F8), Hex(0x8090A0), 2.5);
        cairo_move_to(cr, 46, -26);
        cairo_line_to(cr, 54, -22);
        cairo_line_to(cr, 45, -19);
        SetColour(cr, Hex(0xF0A030));
        cairo_fill(cr);
        SetColour(cr, Hex(0x4E7A2A));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 20, 10);
        cairo_curve_to(cr, 30, 25, 35, 35, 30, 45);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 27 + i * 2, 20 + i * 9);
            // Leaves alternate their tilt (-0.8, 0.8, -0.8 radians) and are flattened into 7 by
            // 3.15 ellipses in the rotated frame.
            cairo_rotate(cr, i % 2 ? 0.8 : -0.8);
            cairo_scale(cr, 1, 0.45);
            Circle(cr, 0, 0, 7);
            cairo_restore(cr);
            cairo_fill(cr);
        }
        break;
    }
    case Motif::Heart:
        SetColour(cr, Hex(0xE0283C));
        DrawSuit(cr, kHearts, 0, 0, 90);
        // A highlight: a 9 by 5.4 ellipse up and to the left of the heart's centre.
        SetColour(cr, Hex(0xFFFFFF), 0.45);
        cairo_save(cr);
        cairo_translate(cr, -22, -22);
        cairo_scale(cr, 1, 0.6);
        Circle(cr, 0, 0, 9);
        cairo_restore(cr);
        cairo_fill(cr);
        break;
    case Motif::Flower: {
        // Six petals, one every 60 degrees. Each is a 22-radius circle narrowed to 0.62 of its
        // width and centred 26 units out. The centre disc goes on last to cover the petals' inner
        // ends.
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * kPi / 3);
            cairo_translate(cr, 0, -26);
            cairo_scale(cr, 0.62, 1);
            Circle(cr, 0, 0, 22);
            cairo_restore(cr);
            Outline(cr, Hex(0xF7A8C8), Hex(0xC2557F), 2.5);
        }
        Circle(cr, 0, 0, 15);
        Outline(cr, Hex(0xF9D24A), Hex(0xC99A10), 2.5);
        break;
    }
    case Motif::Tie: {
        cairo_move_to(cr, -10, -46);
        cairo_line_to(cr, 10, -46);
        cairo_line_to(cr, 7, -32);
        cairo_line_to(cr, -7, -32);
        cairo_close_path(cr);
        Outline(cr, Hex(0x1F4E9C), Hex(0x0E2550), 2.5);
        cairo_move_to(cr, -7, -32);
        cairo_line_to(cr, 7, -32);
        cairo_line_to(cr, 18, 30);
        cairo_line_to(cr, 0, 48);
        cairo_line_to(cr, -18, 30);
        cairo_close_path(cr);
        Outline(cr, Hex(0x2F6BC8), Hex(0x0E2550), 2.5);
        SetColour(cr, Hex(0xF2C14E));
        cairo_set_line_width(cr, 4);
        // Four slanting stripes, 14 apart, each rising 8 units from left to right, gathered into
        // one path and stroked once.
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, -12, -18 + i * 14);
            cairo_line_to(cr, 12, -26 + i * 14);
        }
        cairo_stroke(cr);
        break;
    }
    case Motif::Globe: {
        Circle(cr, 0, 0, 45);
        Outline(cr, Hex(0x2C7BD0), Hex(0x133E6E), 3);
        // The clip limits the continents to a disc of radius 44. Save and restore confine the clip
        // to these three fills.
        cairo_save(cr);
        Circle(cr, 0, 0, 44);
        cairo_clip(cr);
        SetColour(cr, Hex(0x3FA34D));
        cairo_move_to(cr, -40, -20);
        cairo_curve_to(cr, -20, -40, 0, -30, -5, -10);
        cairo_curve_to(cr, -10, 5, -25, 0, -20, 20);
        cairo_curve_to(cr, -35, 15, -45, 0, -40, -20);
        cairo_fill(cr);
        cairo_move_to(cr, 10, -35);
        cairo_curve_to(cr, 30, -40, 45, -20, 35, 0);
        cairo_curve_to(cr, 30, 20, 15, 30, 12, 10);
        cairo_curve_to(cr, 5, -5, 0, -25, 10, -35);
        cairo_fill(cr);
        cairo_move_to(cr, -10, 30);
        cairo_curve_to(cr, 0, 25, 10, 35, 0, 45);
        cairo_curve_to(cr, -10, 45, -15, 35, -10, 30);
        cairo_fill(cr);
        cairo_restore(cr);
        SetColour(cr, Hex(0xFFFFFF), 0.35);
        cairo_set_line_width(cr, 1.5);
        // Meridians: the 45-radius circle is squeezed horizontally to half-widths of 15 and 30
        // while keeping its full height. The equator line follows.
        for (double r : {15.0, 30.0}) {
            cairo_save(cr);
            cairo_scale(cr, r / 45, 1);
            Circle(cr, 0, 0, 45);
            cairo_restore(cr);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, -45, 0);
        cairo_line_to(cr, 45, 0);
        cairo_stroke(cr);
        break;
    }
    case Motif::Tree: {
        for (int i = 0; i < 3; ++i) {
            // Three tiers, each 32 high, with tops at -45, -23 and -1 and half-widths of 22, 30
            // and 38. The lowest tier's base at y 31 meets the top of the trunk.
            double top = -45 + i * 22, half = 22 + i * 8;
            cairo_move_to(cr, 0, top);
            cairo_line_to(cr, half, top + 32);
            cairo_line_to(cr, -half, top + 32);
            cairo_close_path(cr);
            Outline(cr, Hex(0x2E8B3E), Hex(0x14501E), 2.5);
        }
        cairo_rectangle(cr, -7, 31, 14, 16);
        Outline(cr, Hex(0x7A4E2D), Hex(0x3B2414), 2);
        // The star sits on the top tier's tip at y -46.
        StarPath(cr, 0, -46, 11);
        Outline(cr, Hex(0xF9D24A), Hex(0xB88A00), 1.5);
        // Colours and positions pair up by index.
        const unsigned baubles[] = {0xE0283C, 0xF2C14E, 0x3B7DD8, 0xE0283C, 0xF2C14E};
        const double pos[][2] = {{-8, -14}, {10, -4}, {-14, 14}, {12, 22}, {-2, 6}};
        for (int i = 0; i < 5; ++i) {
            Circle(cr, pos[i][0], pos[i][1], 4);
            SetColour(cr, Hex(baubles[i]));
            cairo_fill(cr);
        }
        break;
    }
    case Motif::Shamrock: {
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // Three leaves at -120, 0 and 120 degrees about the centre. Each is a heart drawn
            // twice, a larger one first and then a smaller one on top, so the first shows as a
            // rim.
            cairo_rotate(cr, (i - 1) * 2 * kPi / 3);
            SetColour(cr, Hex(0x1F7A35));
            DrawSuit(cr, kHearts, 0, -24, 46, true);
            SetColour(cr, Hex(0x3DB85C));
            DrawSuit(cr, kHearts, 0, -24, 38, true);
            cairo_restore(cr);
        }
        SetColour(cr, Hex(0x1F7A35));
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, 0, 5);
        cairo_curve_to(cr, 5, 25, 12, 38, 22, 48);
        cairo_stroke(cr);
        break;
    }
    case Motif::TopHat: {
        // The brim, an ellipse 96 wide and about 21 high at y 36, is drawn first so the crown (y
        // -46 to 34) covers its back. A band from y 16 to 26 goes on last.
        cairo_save(cr);
        cairo_translate(cr, 0, 36);
        cairo_scale(cr, 1, 0.22);
        Circle(cr, 0, 0, 48);
        cairo_restore(cr);
        Outline(cr, Hex(0x222222), Hex(0x000000), 2);
        cairo_rectangle(cr, -28, -46, 56, 80);
        Outline(cr, Hex(0x2A2A2A), Hex(0x000000), 2);
        cairo_rectangle(cr, -28, 16, 56, 10);
        SetColour(cr, Hex(0x8B1A1A));
        cairo_fill(cr);
        break;
    }
    case Motif::Cherries: {
        SetColour(cr, Hex(0x4E7A2A));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, -18, 18);
        cairo_curve_to(cr, -15, -10, 0, -35, 10, -45);
        cairo_stroke(cr);
        cairo_move_to(cr, 20, 22);
        cairo_curve_to(cr, 18, -5, 14, -30, 10, -45);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 22, -42);
        cairo_rotate(cr, -0.5);
        cairo_scale(cr, 1, 0.45);
        Circle(cr, 0, 0, 18);
        cairo_restore(cr);
        Outline(cr, Hex(0x5FA83A), Hex(0x2F5A18), 2);
        for (double x : {-18.0, 20.0}) {
            Circle(cr, x, 30, 18);
            Outline(cr, Hex(0xC4142A), Hex(0x6E0A16), 2.5);
            Circle(cr, x - 6, 23, 4);
            SetColour(cr, Hex(0xFFFFFF), 0.6);
            cairo_fill(cr);
        }
        break;
    }
    case Motif::Flag: {
        cairo_rectangle(cr, -48, -32, 96, 64);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
        SetColour(cr, Hex(0xB22234));
        for (int i = 0; i < 7; ++i)
            cairo_rectangle(cr, -48, -32 + i * 64.0 / 6.5, 96, 64 / 13.0);
        cairo_fill(cr);
        // The canton covers the first 40 units of width and 34.5 of height. Its 16 stars sit in a
        // 4 x 4 grid, 10 apart across and 8 down, with odd rows shifted by 5.
        cairo_rectangle(cr, -48, -32, 40, 34.5);
        SetColour(cr, Hex(0x3C3B6E));
        cairo_fill(cr);
        SetColour(cr, Hex(0xFFFFFF));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                StarPath(cr, -43 + c * 10 + (r % 2) * 5, -27 + r * 8, 2.8);
                cairo_fill(cr);
            }
        cairo_rectangle(cr, -48, -32, 96, 64);
        SetColour(cr, Hex(0x555555));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    }
    case Motif::Gear: {
        int teeth = 10;
        // Twenty segments, each 18 degrees wide, alternate between radius 45 (even i, the tooth
        // tops) and 34 (odd i, the gaps). The line_to that starts each segment draws a tooth
        // flank.
        for (int i = 0; i < teeth * 2; ++i) {
            double a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth, r = i % 2 ? 34 : 45;
            if (i == 0)
                cairo_move_to(cr, r * std::cos(a0), r * std::sin(a0));
            else
                cairo_line_to(cr, r * std::cos(a0), r * std::sin(a0));
            cairo_line_to(cr, r * std::cos(a1), r * std::sin(a1));
        }
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        // The hole runs the opposite way round from the outline, so under cairo's default winding
        // fill rule it is left unfilled.
        cairo_arc_negative(cr, 0, 0, 14, 2 * kPi, 0);
        Outline(cr, Hex(0xB8BEC6), Hex(0x4A525C), 3);
        break;
    }
    case Motif::Poppy: {
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            // Four petals at 45, 135, 225 and 315 degrees, each a 25-radius disc 22 units out. The
            // centre disc then covers the point where they meet.
            cairo_rotate(cr, i * kPi / 2 + kPi / 4);
            Circle(cr, 0, -22, 25);
            cairo_restore(cr);
            Outline(cr, Hex(0xD7192C), Hex(0x7E0C18), 2.5);
        }
        Circle(cr, 0, 0, 12);
        SetColour(cr, Hex(0x1A1A1A));
        cairo_fill(cr);
        break;
    }
    case Motif::Leaf: {
        cairo_move_to(cr, 0, -48);
        cairo_curve_to(cr, 40, -30, 45, 20, 0, 40);
        cairo_curve_to(cr, -45, 20, -40, -30, 0, -48);
        Outline(cr, Hex(0xD9731E), Hex(0x8A3D0A), 2.5);
        SetColour(cr, Hex(0x8A3D0A));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 0, -40);
        cairo_line_to(cr, 0, 50);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2);
        // Three pairs of side veins, each rising 12 units as it runs 20 units out from the midrib,
        // all stroked in one pass.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 0, -20 + i * 18);
            cairo_line_to(cr, 20, -32 + i * 18);
            cairo_move_to(cr, 0, -20 + i * 18);
            cairo_line_to(cr, -20, -32 + i * 18);
        }
        cairo_stroke(cr);
        break;
    }
    case Motif::Star:
        // Centred 4 units low so the shape balances: the top point reaches y -46 and the two lower
        // points about y 44.
        StarPath(cr, 0, 4, 50);
        Outline(cr, Hex(0xF9D24A), Hex(0xB88A00), 3);
        break;
    case Motif::Moon:  // a disc with a smaller one cut out of it
        // Drawing into a group confines CAIRO_OPERATOR_CLEAR to the moon's own surface; without
        // it, clearing would also erase whatever the caller had already painted underneath.
        // Popping the group as the source and painting then lays the finished crescent over the
        // target.
        cairo_push_group(cr);
        Circle(cr, 0, 0, 45);
        Outline(cr, Hex(0xF6E7A8), Hex(0xB8A050), 2.5);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        Circle(cr, 20, -12, 40);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        break;
    }
    cairo_restore(cr);
}

}  // namespace art
