/*
 * Draws the card backs at 108x150: one per entry of kGames, then the dated and special backs. Each
 * picture follows the same order. Frame paints the white margin, fills the rounded field and
 * leaves it as the clip, so the pattern or the tiled motifs stay inside it. FrameLine then lifts
 * that clip and strokes the inner line. Whatever is drawn after FrameLine, such as the medallion,
 * is unclipped. Each game's colour, pattern and suit decide its back.
 */
#include "CardBacks.h"

#include <cmath>
#include <string>

#include "GameList.h"
#include "Motifs.h"
#include "Paint.h"
#include "Suits.h"

namespace art {
namespace {

const int kW = 108, kH = 150;  // authored at the largest card size, scaled down
const double kPi = 3.14159265358979;

// The white card margin and the coloured field; returns with the field as clip.
void Frame(cairo_t *cr, Rgb field) {
    // The whole canvas is painted white first. The field is inset 6 px on each side (96x138,
    // corner radius 5), leaving the margin white.
    SetColour(cr, Hex(0xFFFFFF));
    cairo_paint(cr);
    RoundRect(cr, 6, 6, kW - 12, kH - 12, 5);
    SetColour(cr, field);
    cairo_fill_preserve(cr);
    // fill_preserve keeps the path, so the clip is the field itself. It stays in force until
    // FrameLine resets it.
    cairo_clip(cr);
}

void FrameLine(cairo_t *cr, Rgb line) {
    // The clip is reset before stroking so the line is not cut. This also leaves every later
    // drawing unclipped.
    cairo_reset_clip(cr);
    RoundRect(cr, 9.5, 9.5, kW - 19, kH - 19, 3);
    SetColour(cr, line, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void DrawPattern(cairo_t *cr, BackPattern p, Rgb light, Rgb dark) {
    cairo_set_line_width(cr, 1.6);
    // Light is the default colour. Some cases switch to dark for a second layer.
    SetColour(cr, light);
    switch (p) {
    case BackPattern::Lattice:
        // Starting at -kH, each diagonal spans kH across, so both directions cover the whole card.
        // For example, i = -150 runs from (-150, 0) to (0, 150).
        for (int i = -kH; i < kW + kH; i += 12) {
            cairo_move_to(cr, i, 0);
            cairo_line_to(cr, i + kH, kH);
            cairo_move_to(cr, i, kH);
            cairo_line_to(cr, i + kH, 0);
        }
        cairo_stroke(cr);
        for (int y = 0; y < kH + 12; y += 12)
            for (int x = 0; x < kW + 12; x += 12) {
                // The offset alternates between 0 and 6 by cell parity, so the dots form a
                // staggered grid.
                double ox = (x / 12 + y / 12) % 2 ? 0 : 6;
                // A new sub-path for each arc avoids a connecting line from the previous arc's
                // end. All the dots are then filled at once, in dark.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + ox, y, 1.4, 0, 2 * kPi);
            }
        SetColour(cr, dark);
        cairo_fill(cr);
        break;
    case BackPattern::Checks:
        for (int y = 0; y < kH; y += 10)
            for (int x = 0; x < kW; x += 10)
                if ((x / 10 + y / 10) % 2)
                    cairo_rectangle(cr, x, y, 10, 10);
        cairo_fill(cr);
        SetColour(cr, dark);
        for (int y = 5; y < kH; y += 20)
            for (int x = 5; x < kW; x += 20)
                cairo_rectangle(cr, x - 1.5, y - 1.5, 3, 3);
        cairo_fill(cr);
        break;
    case BackPattern::Rings:
        // Radii run from 4 to 95 in steps of 7. The card's corner is about 92.4 px from the
        // centre, so the outermost ring passes beyond it.
        for (int r = 4; r < 100; r += 7) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, kW / 2.0, kH / 2.0, r, 0, 2 * kPi);
        }
        cairo_stroke(cr);
        break;
    case BackPattern::Stripes:
        cairo_set_line_width(cr, 4);
        for (int i = -kH; i < kW + kH; i += 11) {
            cairo_move_to(cr, i, 0);
            cairo_line_to(cr, i + kH, kH);
        }
        cairo_stroke(cr);
        SetColour(cr, dark);
        cairo_set_line_width(cr, 1);
        // Thin dark lines offset by 5 run inside the 7 px gaps between the 4 px light stripes,
        // which are spaced 11 apart.
        for (int i = -kH + 5; i < kW + kH; i += 11) {
            cairo_move_to(cr, i, 0);
            cairo_line_to(cr, i + kH, kH);
        }
        cairo_stroke(cr);
        break;
    case BackPattern::Scales:
        for (int row = 0; row * 8 < kH + 16; ++row)
            for (int x = -16; x < kW + 16; x += 16) {
                double cx = x + (row % 2) * 8, cy = row * 8;
                cairo_new_sub_path(cr);
                // In cairo's downward y, angles 0 to π trace the lower half-circle. Rows sit 8
                // apart, and odd rows shift by half the 16 px step.
                cairo_arc(cr, cx, cy, 8, 0, kPi);
            }
        cairo_stroke(cr);
        break;
    case BackPattern::Weave:
        for (int y = 0; y < kH; y += 8)
            for (int x = 0; x < kW; x += 8) {
                // Cells alternate by parity between a 7x4 horizontal bar and a 4x7 vertical bar.
                bool horizontal = ((x / 8) + (y / 8)) % 2;
                if (horizontal)
                    cairo_rectangle(cr, x + 0.5, y + 2, 7, 4);
                else
                    cairo_rectangle(cr, x + 2, y + 0.5, 4, 7);
            }
        cairo_fill(cr);
        break;
    case BackPattern::Dots:
        for (int y = 0; y < kH + 10; y += 10)
            for (int x = 0; x < kW + 10; x += 10) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + ((y / 10) % 2) * 5, y, 2.6, 0, 2 * kPi);
            }
        cairo_fill(cr);
        break;
    case BackPattern::Stars:
        for (int y = 0; y < kH + 16; y += 16)
            for (int x = 0; x < kW + 16; x += 16) {
                double cx = x + ((y / 16) % 2) * 8, cy = y;
                for (int i = 0; i < 10; ++i) {
                    // Ten points alternating between radius 4.5 and 1.8, starting straight up and
                    // spaced π/5, make a five-pointed star.
                    double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 1.8 : 4.5;
                    if (i == 0)
                        cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                    else
                        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                }
                cairo_close_path(cr);
            }
        cairo_fill(cr);
        break;
    case BackPattern::Waves:
        cairo_set_line_width(cr, 2);
        for (int y = 0; y < kH + 8; y += 8) {
            cairo_move_to(cr, 0, y);
            for (int x = 0; x < kW; x += 12)
                cairo_curve_to(cr, x + 3, y - 4, x + 9, y + 4, x + 12, y);
        }
        cairo_stroke(cr);
        break;
    case BackPattern::Web:
        for (int i = 0; i < 16; ++i) {
            double a = i * kPi / 8;
            cairo_move_to(cr, kW / 2.0, kH / 2.0);
            // Sixteen spokes of length 120 reach past every corner, which is at most about 92.4 px
            // from the centre.
            cairo_line_to(cr, kW / 2.0 + 120 * std::cos(a), kH / 2.0 + 120 * std::sin(a));
        }
        for (int r = 8; r < 100; r += 9) {
            // i runs from 0 to 16 inclusive, so the 17th point repeats the first and closes each
            // 16-sided ring.
            for (int i = 0; i <= 16; ++i) {
                double a = i * kPi / 8, rr = r;
                double x = kW / 2.0 + rr * std::cos(a), y = kH / 2.0 + rr * std::sin(a);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
        }
        // Cairo applies the line width at stroke time, so the width set here covers both the
        // spokes and the rings.
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        break;
    case BackPattern::Bricks:
        for (int row = 0; row * 8 < kH; ++row)
            for (int x = -16; x < kW; x += 16)
                cairo_rectangle(cr, x + (row % 2) * 8 + 1, row * 8 + 1, 14, 6);
        cairo_fill(cr);
        break;
    case BackPattern::Triangles:
        for (int row = 0; row * 12 < kH + 12; ++row)
            for (int x = -12; x < kW + 12; x += 12) {
                // Upward triangles 12 wide and 10 tall sit in rows 12 apart, and odd rows shift by
                // 6.
                double ox = x + (row % 2) * 6, y = row * 12;
                cairo_move_to(cr, ox, y + 10);
                cairo_line_to(cr, ox + 6, y);
                cairo_line_to(cr, ox + 12, y + 10);
                cairo_close_path(cr);
            }
        cairo_fill(cr);
        break;
    }
}

void Medallion(cairo_t *cr, Rgb field, Rgb light, int suit) {
    // The arc is built under a 1.3 vertical scale, then restored before filling. The ellipse keeps
    // its shape, while later line widths are not stretched.
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, kH / 2.0);
    cairo_scale(cr, 1, 1.3);
    cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
    cairo_restore(cr);
    // The white ellipse has radius 22 and the field ellipse radius 18, leaving a white rim of 4 px
    // at the sides and about 5.2 px at the ends.
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, kH / 2.0);
    cairo_scale(cr, 1, 1.3);
    cairo_arc(cr, 0, 0, 18, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, field);
    cairo_fill_preserve(cr);
    SetColour(cr, light);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SetColour(cr, Hex(0xFFFFFF));
    DrawSuit(cr, suit, kW / 2.0, kH / 2.0, 24);
}

// Each game's back is drawn from its own entry, so that adding a game leaves
// every other game's back as it was.
void GameBackPicture(const GameInfo &g) {
    Canvas c(kW, kH);
    cairo_t *cr = c.cr();
    Rgb field = Hex(g.colour);
    // Light is the game's colour mixed 28% toward white, and dark is the same colour mixed 35%
    // toward black.
    Rgb light = Mix(field, Hex(0xFFFFFF), 0.28), dark = Mix(field, Hex(0x000000), 0.35);
    Frame(cr, field);
    DrawPattern(cr, g.pattern, light, dark);
    FrameLine(cr, Hex(0xFFFFFF));
    Medallion(cr, field, light, g.suit);
    c.Save(std::string("backs/") + g.stem + ".xpm", true);
}

// A back's file stem, field colour and the motif drawn on it.
struct DatedBack {
    const char *file;
    unsigned colour;
    Motif motif;
};

// 25000-25013, in id order.
const DatedBack kDatedBacks[14] = {
    {"halloween", 0x1C1226, Motif::Pumpkin},     {"peace-day", 0x2B4F8C, Motif::Dove},
    {"valentine", 0xF3B6C6, Motif::Heart},       {"mothers-day", 0x8E4A9C, Motif::Flower},
    {"fathers-day", 0x6C8CA8, Motif::Tie},       {"earth-day", 0x0E2B4C, Motif::Globe},
    {"christmas", 0x9E1B22, Motif::Tree},        {"st-patrick", 0x1E6B34, Motif::Shamrock},
    {"lincoln", 0x6E6A5E, Motif::TopHat},        {"washington", 0xE9E0C8, Motif::Cherries},
    {"independence-day", 0x22305C, Motif::Flag}, {"labor-day", 0x8A5A2B, Motif::Gear},
    {"memorial-day", 0x27354A, Motif::Poppy},    {"thanksgiving", 0x7A4A1C, Motif::Leaf},
};

// 30001-30004: the backs that special player names bring.
const DatedBack kSpecialBacks[4] = {
    {"special-star", 0x1F2A5C, Motif::Star},
    {"special-moon", 0x141A33, Motif::Moon},
    {"special-flower", 0x2E6B5A, Motif::Flower},
    {"special-cherries", 0x5C1F3A, Motif::Cherries},
};

void DatedBackPicture(const DatedBack &b) {
    Canvas c(kW, kH);
    cairo_t *cr = c.cr();
    Rgb field = Hex(b.colour);
    Frame(cr, field);
    // Small copies of the motif, faded, then the motif itself in a halo.
    cairo_push_group(cr);
    for (int y = 0; y < kH + 30; y += 30)
        for (int x = 0; x < kW + 30; x += 30)
            DrawMotif(cr, b.motif, x + ((y / 30) % 2) * 15, y, 14);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.3);
    // A halo of radius 38, lighter than the field, sits behind the motif of size 58.
    cairo_arc(cr, kW / 2.0, kH / 2.0, 38, 0, 2 * kPi);
    SetColour(cr, Mix(field, Hex(0xFFFFFF), 0.25), 0.9);
    cairo_fill(cr);
    DrawMotif(cr, b.motif, kW / 2.0, kH / 2.0, 58);
    // FrameLine comes after the motifs because it lifts the clip they were drawn under.
    FrameLine(cr, Hex(0xFFFFFF));
    c.Save(std::string("backs/") + b.file + ".xpm", true);
}

}  // namespace

void MakeCardBacks() {
    // One back per entry of kGames, up to kGameListSize, each written as backs/<stem>.xpm.
    for (size_t i = 0; i < kGameListSize; ++i)
        GameBackPicture(kGames[i]);
    for (const DatedBack &b : kDatedBacks)
        DatedBackPicture(b);
    for (const DatedBack &b : kSpecialBacks)
        DatedBackPicture(b);
}

}  // namespace art
