/*
 * Paints the table backgrounds and dice thumbnails with cairo, each on its own Canvas, and saves
 * each to the file name it is given. The 64x64 tiles start from seeded per-pixel noise and are
 * overlaid with shapes that repeat with the tile, so tiling them leaves no seam. Every random
 * value comes from the seeded Random, so repeated runs write the same pictures.
 * MakeBuiltInBackgrounds and MakeExtraBackgrounds are the entry points.
 */
#include "Backgrounds.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Paint.h"
#include "Suits.h"

namespace art {
namespace {

const double kPi = 3.14159265358979;

// A small deterministic generator, so that every build draws the same noise.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed) {}
    double Next() {
        // uint32_t arithmetic wraps modulo 2^32, making this a linear congruential step. The same
        // seed always yields the same sequence.
        state_ = state_ * 1664525u + 1013904223u;
        // Keeps the top 24 bits and divides by 2^24, so the result lies in [0, 1). The largest
        // value is 16777215 / 16777216, which is about 0.99999994.
        return (state_ >> 8) / double(1u << 24);
    }

private:
    uint32_t state_;
};

// Per-pixel noise over a base colour; uncorrelated noise tiles without seams.
void Noise(Canvas &c, Rgb base, double amount, uint32_t seed) {
    Random rnd(seed);
    cairo_t *cr = c.cr();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The offset lies in [-amount/2, amount/2); for example, ±0.03 for an amount of 0.06.
            // The same offset goes to all three channels, so only the brightness varies.
            double n = (rnd.Next() - 0.5) * amount;
            SetColour(cr, {base.r + n, base.g + n, base.b + n});
            // Each pixel is filled as a separate 1x1 rectangle so that it gets its own colour.
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
}

// Draws f at (x, y) and at its wrapped copies, so a tile repeats seamlessly.
template <typename F>
void Wrapped(int size, double x, double y, F f) {
    // Nine copies, offset by one tile size in each direction, so a shape that crosses one edge
    // reappears across the opposite edge.
    for (int dx : {-size, 0, size})
        for (int dy : {-size, 0, size})
            f(x + dx, y + dy);
}

void Felt(const std::string &name, Rgb base, uint32_t seed) {
    Canvas c(64, 64);
    Noise(c, base, 0.06, seed);
    cairo_t *cr = c.cr();
    SetColour(cr, Hex(0x000000), 0.05);
    cairo_set_line_width(cr, 1);
    // Slope-1 lines from (i, 0) to (i+64, 64). Starting at -64 covers the lower-left triangle. The
    // spacing of 4 divides 64, so the lines meet their copies at both tile edges.
    for (int i = -64; i < 64; i += 4) {  // a faint twill
        cairo_move_to(cr, i, 0);
        cairo_line_to(cr, i + 64, 64);
    }
    cairo_stroke(cr);
    c.Save(name, true);
}

void SuitPattern(const std::string &name, Rgb base, int suitA, int suitB) {
    Canvas c(64, 64);
    // The seed depends on suitA, so the two suit patterns get different noise.
    Noise(c, base, 0.04, 7 + suitA);
    cairo_t *cr = c.cr();
    SetColour(cr, Mix(base, Hex(0xFFFFFF), 0.13));
    // The large suits sit at the quarter points (16,16) and (48,48). The small flipped ones in a
    // darker mix sit on the other diagonal, so the repeated tile forms an even lattice.
    DrawSuit(cr, suitA, 16, 16, 16);
    DrawSuit(cr, suitB, 48, 48, 16);
    SetColour(cr, Mix(base, Hex(0x000000), 0.15));
    DrawSuit(cr, suitB, 16, 48, 10, true);
    DrawSuit(cr, suitA, 48, 16, 10, true);
    c.Save(name, true);
}

void Granite(const std::string &name) {
    Canvas c(64, 64);
    Noise(c, Hex(0x74797E), 0.07, 31);
    cairo_t *cr = c.cr();
    Random rnd(99);
    const unsigned flecks[] = {0x2E3236, 0xA8ADB2, 0x8A5A4A, 0xD8DCE0};
    // 140 flecks with radius in [0.4, 1.5). Colours cycle through the four entries by i % 4.
    // Wrapped copies keep flecks near an edge whole across the seam.
    for (int i = 0; i < 140; ++i) {
        double x = rnd.Next() * 64, y = rnd.Next() * 64, r = 0.4 + rnd.Next() * 1.1;
        SetColour(cr, Hex(flecks[i % 4]), 0.5);
        Wrapped(64, x, y, [&](double px, double py) {
            cairo_arc(cr, px, py, r, 0, 2 * kPi);
            cairo_fill(cr);
        });
    }
    c.Save(name, true);
}

void Wood(const std::string &name) {
    Canvas c(64, 64);
    cairo_t *cr = c.cr();
    Random rnd(5);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Grain lines wave with a period that divides the tile.
            double yy = y + 1.6 * std::sin(x * 2 * kPi / 64) + 0.5 * std::sin(x * 6 * kPi / 64);
            // Periods of 16 and 32 in yy divide 64, so rows 64 apart get the same value and the
            // rows join too.
            double v = 0.65 * std::sin(yy * 2 * kPi / 16) + 0.35 * std::sin(yy * 2 * kPi / 32 + 1);
            // With v in [-1, 1] and noise of ±0.06, t stays within [0.09, 0.91]. The noise is
            // folded in here, so Noise is not called.
            double t = 0.5 + 0.35 * v + (rnd.Next() - 0.5) * 0.12;
            SetColour(cr, Mix(Hex(0x8A5A2E), Hex(0xB98350), t));
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    c.Save(name, true);
}

void Clouds(const std::string &name, int w, int h, unsigned top, unsigned bottom, uint32_t seed) {
    Canvas c(w, h);
    cairo_t *cr = c.cr();
    cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, Hex(top).r, Hex(top).g, Hex(top).b);
    cairo_pattern_add_color_stop_rgb(g, 1, Hex(bottom).r, Hex(bottom).g, Hex(bottom).b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Random rnd(seed);
    // cloud % 3 picks the column and cloud / 3 the row. For w = 800 and h = 600, cloud 4 gets cx
    // in [320, 480) and cy in [210, 285). The clouds stay in the top three quarters, 30 px down.
    for (int cloud = 0; cloud < 9; ++cloud) {  // on a jittered 3 x 3 grid, so the sky is evenly dressed
        double cx = (cloud % 3 + 0.2 + rnd.Next() * 0.6) * w / 3,
               cy = (cloud / 3 + 0.2 + rnd.Next() * 0.5) * h * 0.75 / 3 + 30;
        // A size of 35 to 75 px. The puffs spread ±1.5 sizes horizontally but only ±0.3 sizes
        // vertically, so the clouds come out wide and flat.
        double size = 35 + rnd.Next() * 40;
        for (int puff = 0; puff < 14; ++puff) {
            double px = cx + (rnd.Next() - 0.5) * size * 3, py = cy + (rnd.Next() - 0.5) * size * 0.6;
            double r = size * (0.4 + rnd.Next() * 0.5);
            // A radial fade from white at 0.55 alpha to fully transparent at radius r, filled only
            // inside that same circle.
            cairo_pattern_t *p = cairo_pattern_create_radial(px, py, 0, px, py, r);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
            cairo_set_source(cr, p);
            cairo_arc(cr, px, py, r, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    c.Save(name, true);
}

void Hills(const std::string &name) {
    Canvas c(800, 500);
    cairo_t *cr = c.cr();
    cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 0, 500);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.18, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.93, 0.55, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.82, 0.5);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The sun is drawn before the hills. The ridges, whose tops reach as high as y = 275, cover
    // the lower part of the disc, which spans y 240 to 360.
    cairo_arc(cr, 560, 300, 60, 0, 2 * kPi);
    SetColour(cr, Hex(0xFFE3A0), 0.9);
    cairo_fill(cr);
    const unsigned layers[] = {0x5A4470, 0x3E3358, 0x2A2540};
    for (int i = 0; i < 3; ++i) {
        // Ridge bases sit at 330, 385 and 440. Each later, lower ridge is painted over the earlier
        // ones.
        double base = 330 + i * 55;
        cairo_move_to(cr, 0, 500);
        for (int x = 0; x <= 800; x += 20)
            cairo_line_to(cr, x, base - 40 * std::sin(x / (130.0 + i * 40) + i) - 15 * std::sin(x / 47.0 + i * 2));
        cairo_line_to(cr, 800, 500);
        cairo_close_path(cr);
        SetColour(cr, Hex(layers[i]));
        cairo_fill(cr);
    }
    c.Save(name, true);
}

// The thumbnails of the random choices: a die over a sample of the kind.
void Dice(const std::string &name, int kind) {
    Canvas c(64, 64);
    cairo_t *cr = c.cr();
    if (kind == 0) {
        cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 0, 64);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.2, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.85, 0.95);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else if (kind == 1) {
        c.Fill(Hex(0x1E6B3A));
        SetColour(cr, Hex(0x2F8A50));
        // A 4x4 grid of 16 px cells. The suit index (x+y)/16 % 4 steps along each row and column,
        // so equal suits line up on the diagonals.
        for (int y = 0; y < 64; y += 16)
            for (int x = 0; x < 64; x += 16)
                DrawSuit(cr, (x + y) / 16 % 4, x + 8, y + 8, 8);
    } else if (kind == 2) {
        c.Fill(Hex(0x7FB2E5));
        cairo_move_to(cr, 0, 64);
        cairo_line_to(cr, 0, 44);
        cairo_curve_to(cr, 20, 30, 40, 50, 64, 38);
        cairo_line_to(cr, 64, 64);
        SetColour(cr, Hex(0x3C8D2F));
        cairo_fill(cr);
    } else {
        for (int q = 0; q < 4; ++q) {
            const unsigned colours[] = {0x1F5FAE, 0x1E6B3A, 0x7FB2E5, 0x8A5A2E};
            cairo_rectangle(cr, (q % 2) * 32, (q / 2) * 32, 32, 32);
            SetColour(cr, Hex(colours[q]));
            cairo_fill(cr);
        }
    }
    // A 36x36 card at 14 has its centre at 32, the pip centre of the one-pip die.
    BlankCard(cr, 14, 14, 36, 36, 7, Hex(0x333333), 1.5);
    // Row kind holds kind+1 pip centres, and unused entries stay zero. Every call here passes a
    // kind in 0 to 3, which matches the four rows.
    const int pips[4][5][2] = {
        {{32, 32}}, {{23, 23}, {41, 41}}, {{23, 23}, {32, 32}, {41, 41}}, {{23, 23}, {41, 23}, {23, 41}, {41, 41}}};
    int count = kind + 1;
    for (int i = 0; i < count; ++i) {
        cairo_arc(cr, pips[kind][i][0], pips[kind][i][1], 3.6, 0, 2 * kPi);
        // Only kind 3's pips take the second colour.
        SetColour(cr, kind == 3 ? Hex(0xC8102E) : Hex(0x151515));
        cairo_fill(cr);
    }
    c.Save(name, true);
}

}  // namespace

void MakeBuiltInBackgrounds() {
    Felt("backgrounds/ardo-37.xpm", Hex(0x1E6B3A), 37);
    SuitPattern("backgrounds/clubs-spades.xpm", Hex(0x1B5E35), kClubs, kSpades);
    Granite("backgrounds/granite.xpm");
    SuitPattern("backgrounds/hearts-diamonds.xpm", Hex(0x6E1A24), kHearts, kDiamonds);
    Wood("backgrounds/wood.xpm");
    Clouds("backgrounds/clouds.xpm", 800, 600, 0x3C78C8, 0xBFDDF5, 11);
    Dice("gradientdice.xpm", 0);
    Dice("patterndice.xpm", 1);
    Dice("picturedice.xpm", 2);
    Dice("allbackgroundsdice.xpm", 3);
}

void MakeExtraBackgrounds() {
    Felt("Blue Felt.xpm", Hex(0x1F3F7A), 77);
    Hills("Evening Hills.xpm");
}

}  // namespace art
