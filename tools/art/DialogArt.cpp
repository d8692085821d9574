/*
 * Renders the dialog artwork with cairo and saves each picture as an .xpm file under dialogs/.
 * MakeDialogArt is the only exported function and calls the file-local painters in a fixed order.
 * Each painter makes its own Canvas, draws on it and saves it, so the images share only the
 * constants kPi, kNavy and kGold. Tile paints the framed gradient ground reused by Status,
 * Caption, Hand, Banner and the plain mascot picture. FannedCards is shared by Splash and
 * SidePicture. Within each picture the ground goes first and text last, because cairo paints each
 * shape over what is already there.
 */
#include "DialogArt.h"

#include <cmath>
#include <string>

#include "Mascot.h"
#include "Paint.h"
#include "Suits.h"

namespace art {
namespace {

const double kPi = 3.14159265358979;
const Rgb kNavy = Hex(0x1F3A68), kGold = Hex(0xF2C14E);

// A header: a word in large letters with a suit row, on transparent ground.
void Header(const std::string &name, int w, int h, const std::string &text) {
    Canvas c(w, h);
    cairo_t *cr = c.cr();
    // The y offset centres a line taken as 1.25 times the font size: for h = 50, px = 31 and y =
    // (50 − 38.75) / 2 ≈ 5.6.
    double px = h * 0.62;
    OutlinedText(cr, text, Font{"DejaVu Serif", true, false, px}, w / 2.0, (h - px * 1.25) / 2, Align::Centre, kNavy,
                 Hex(0xFFFFFF), 4);
    double tw, th;
    TextSize(cr, text, Font{"DejaVu Serif", true, false, px}, &tw, &th);
    // Two suits go on each side of the word: suits 0 and 1 on the left, 3 and 2 on the right. They
    // sit 16 and 36 px beyond the text's half width.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 2; ++i) {
            int suit = side < 0 ? i : 3 - i;
            double x = w / 2.0 + side * (tw / 2 + 16 + i * 20);
            // A symbol within 8 px of either canvas edge is skipped, so a long word can lose its
            // outer suits.
            if (x < 8 || x > w - 8)
                continue;
            // The larger white suit goes first, and the smaller coloured one is drawn over it,
            // which leaves a white rim 0.08·h wide.
            SetColour(cr, Hex(0xFFFFFF));
            DrawSuit(cr, suit, x, h / 2.0, h * 0.42);
            SetColour(cr, IsRed(suit) ? Hex(0xC8102E) : Hex(0x151515));
            DrawSuit(cr, suit, x, h / 2.0, h * 0.34);
        }
    }
    c.Save(name, false);
}

// A square portrait tile: a soft coloured ground in a thin frame.
void Tile(Canvas &c, Rgb top, Rgb bottom) {
    cairo_t *cr = c.cr();
    // This gradient runs vertically from top at y = 0 to bottom at the canvas height.
    cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 0, c.height());
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The half-pixel offset centres the 1 px stroke on the outermost pixels, so the frame stays
    // one pixel wide.
    cairo_rectangle(cr, 0.5, 0.5, c.width() - 1, c.height() - 1);
    SetColour(cr, Hex(0x55606E));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Badge(cairo_t *cr, double x, double y, double r, Rgb fill, const std::string &text) {
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    SetColour(cr, fill);
    // fill_preserve keeps the circle path, so the following stroke outlines the same circle.
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    InkText(cr, text, Font{"DejaVu Sans", true, false, r * 1.5}, x, y);
}

void Status(const std::string &name, MascotMood mood, Rgb top, Rgb bottom, const std::string &badge, Rgb badgeColour,
            bool masked) {
    Canvas c(64, 64);
    cairo_t *cr = c.cr();
    // A masked status keeps a transparent ground, and Save receives the opposite flag.
    if (!masked)
        Tile(c, top, bottom);
    DrawMascot(cr, 32, 35, 52, mood);
    // An empty badge string draws no badge at all.
    if (!badge.empty())
        Badge(cr, 52, 13, 10, badgeColour, badge);
    c.Save(name, !masked);
}

void Caption(const std::string &name, const std::string &text, Rgb colour) {
    Canvas c(200, 30);
    // The ground is two tints of the caption colour mixed with white. The text is centred at (100,
    // 15), the middle of the 200×30 canvas.
    Tile(c, Mix(colour, Hex(0xFFFFFF), 0.85), Mix(colour, Hex(0xFFFFFF), 0.65));
    SetColour(c.cr(), colour);
    InkText(c.cr(), text, Font{"DejaVu Sans", true, false, 16}, 100, 15);
    c.Save(name, true);
}

void Hand(const std::string &name, bool left) {
    Canvas c(32, 32);
    cairo_t *cr = c.cr();
    Tile(c, Hex(0xF4F1E6), Hex(0xDCD6C4));
    // This save is paired with the restore below, so the mirroring covers only the cards and the
    // hand. The letter label is drawn after the restore and so reads the right way round.
    cairo_save(cr);
    if (left) {  // mirror the right hand
        // Translating by 32 and then scaling x by −1 maps each x to 32 − x within the 32 px
        // canvas.
        cairo_translate(cr, 32, 0);
        cairo_scale(cr, -1, 1);
    }
    // A hand holding a fan of two cards.
    for (int i = 0; i < 2; ++i) {
        // Each card saves and restores its own state, so the rotations do not add up from one card
        // to the next.
        cairo_save(cr);
        cairo_translate(cr, 15, 15);
        cairo_rotate(cr, i ? 0.35 : -0.2);
        BlankCard(cr, -6, -11, 12, 17, 2, Hex(0x444444), 0.8);
        SetColour(cr, i ? Hex(0xC8102E) : Hex(0x151515));
        DrawSuit(cr, i ? kHearts : kSpades, 0, -3, 7);
        cairo_restore(cr);
    }
    cairo_move_to(cr, 6, 30);
    cairo_curve_to(cr, 6, 22, 9, 18, 14, 18);
    cairo_line_to(cr, 24, 16);
    cairo_curve_to(cr, 27, 16, 27, 20, 24, 20);
    cairo_line_to(cr, 19, 21);
    cairo_curve_to(cr, 22, 23, 24, 26, 22, 30);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xF2C9A0));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x8A5A3A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    SetColour(cr, kNavy);
    InkText(cr, left ? "L" : "R", Font{"DejaVu Sans", true, false, 9}, left ? 27 : 5, 6);
    c.Save(name, true);
}

void FannedCards(cairo_t *cr, double cx, double cy, double scale) {
    const int ranks[5] = {1, 13, 12, 11, 10};
    const int suits[5] = {kSpades, kHearts, kClubs, kDiamonds, kSpades};
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        // Rotation happens about a pivot 60·scale below (cx, cy). Because of (i − 2), the middle
        // card stays upright and the outer ones tilt by ±0.44 rad.
        cairo_translate(cr, cx, cy + 60 * scale);
        cairo_rotate(cr, (i - 2) * 0.22);
        cairo_translate(cr, 0, -60 * scale);
        double w = 44 * scale, h = 62 * scale;
        BlankCard(cr, -w / 2, -h / 2, w, h, 4 * scale, Hex(0x333333), 1);
        Rgb ink = IsRed(suits[i]) ? Hex(0xC8102E) : Hex(0x151515);
        SetColour(cr, ink);
        InkText(cr, RankText(ranks[i]), Font{"DejaVu Serif", true, false, 13 * scale}, -w / 2 + 8 * scale,
                -h / 2 + 9 * scale);
        DrawSuit(cr, suits[i], -w / 2 + 8 * scale, -h / 2 + 21 * scale, 8 * scale);
        DrawSuit(cr, suits[i], 0, 4 * scale, 22 * scale);
        cairo_restore(cr);
    }
}

void Splash() {
    Canvas c(480, 300);
    cairo_t *cr = c.cr();
    // The radial gradient is centred slightly above the canvas middle and fades outward over a 320
    // px radius.
    cairo_pattern_t *g = cairo_pattern_create_radial(240, 130, 20, 240, 150, 320);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.18, 0.55, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.24, 0.13);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The gold border is inset 6 px from every edge.
    cairo_rectangle(cr, 6, 6, 468, 288);
    SetColour(cr, kGold, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    FannedCards(cr, 345, 120, 1.5);
    DrawMascot(cr, 105, 175, 150, MascotMood::Happy);
    OutlinedText(cr, "ZAV", Font{"DejaVu Serif", true, false, 64}, 340, 190, Align::Centre, kGold, Hex(0x3B2414), 5);
    SetColour(cr, Hex(0xF4F1E6));
    Text(cr, "Twenty-three games of patience", Font{"DejaVu Sans", false, true, 15}, 340, 262, Align::Centre);
    c.Save("dialogs/splash.xpm", true);
}

void SidePicture() {
    Canvas c(120, 120);
    cairo_t *cr = c.cr();
    FannedCards(cr, 80, 58, 0.72);
    DrawMascot(cr, 42, 74, 84, MascotMood::Neutral);
    // A mortarboard: the owl knows the rules.
    cairo_move_to(cr, 20, 30);
    cairo_line_to(cr, 42, 22);
    cairo_line_to(cr, 64, 30);
    cairo_line_to(cr, 42, 38);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x1A1A1A));
    cairo_fill(cr);
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 1.5);
    // The tassel hangs from the board's centre at (42, 30).
    cairo_move_to(cr, 42, 30);
    cairo_line_to(cr, 60, 34);
    cairo_line_to(cr, 60, 44);
    cairo_stroke(cr);
    c.Save("dialogs/help-side.xpm", false);
}

void Banner(const std::string &name, int w, int h, const std::string &text) {
    Canvas c(w, h);
    cairo_t *cr = c.cr();
    Tile(c, Hex(0x2A4F86), Hex(0x15294A));
    // Four faint suits run leftward from the right edge, 30 px apart. For w = 200 their centres
    // are at x = 176, 146, 116 and 86.
    for (int i = 0; i < 4; ++i) {
        SetColour(cr, Hex(0xFFFFFF), 0.1);
        DrawSuit(cr, i, w - 24 - i * 30, h / 2.0, h * 0.6);
    }
    // The text is left-aligned at x = 14 and uses the same 1.25 line-height centring as Header.
    OutlinedText(cr, text, Font{"DejaVu Serif", true, false, h * 0.42}, 14, (h - h * 0.42 * 1.25) / 2, Align::Left,
                 kGold, Hex(0x0A1428), 3);
    c.Save(name, true);
}

}  // namespace

void MakeDialogArt() {
    Header("dialogs/header-games.xpm", 400, 50, "Games");
    Header("dialogs/header-playing.xpm", 400, 50, "Playing");
    Header("dialogs/header-music.xpm", 400, 50, "Music");
    Header("dialogs/header-options.xpm", 400, 50, "Options");
    Header("dialogs/header-statistics.xpm", 400, 50, "Statistics");
    Header("dialogs/header-backgrounds.xpm", 400, 50, "Backgrounds");
    Banner("dialogs/banner-backgrounds.xpm", 320, 64, "Backgrounds");
    Banner("dialogs/banner-challenge.xpm", 200, 64, "Challenge");
    Caption("dialogs/caption-cheated.xpm", "Won, with help", Hex(0x8A5A00));
    Caption("dialogs/caption-lost.xpm", "Not this time", Hex(0x7A1F2B));
    Caption("dialogs/caption-won.xpm", "You won!", Hex(0x1E6B3A));
    {
        // The plain mascot picture uses the same blue ground as the neutral status.
        Canvas c(64, 64);
        Tile(c, Hex(0xDDEBF7), Hex(0xB8D0E8));
        DrawMascot(c.cr(), 32, 35, 52, MascotMood::Neutral);
        c.Save("dialogs/mascot.xpm", true);
    }
    Rgb blueTop = Hex(0xDDEBF7), blueBottom = Hex(0xB8D0E8);
    Status("dialogs/status-losing-streak.xpm", MascotMood::Sad, Hex(0xC9CED6), Hex(0x8E97A3), "!", Hex(0x7A1F2B),
           false);
    Status("dialogs/status-lost.xpm", MascotMood::Worried, Hex(0xE9E2D6), Hex(0xCFC3AE), "!", Hex(0xC0392B), false);
    Status("dialogs/status-neutral.xpm", MascotMood::Neutral, blueTop, blueBottom, "?", Hex(0x1F5FAE), false);
    // The empty badge text means Badge is never called here, so the black badge colour is not
    // used.
    Status("dialogs/status-won.xpm", MascotMood::Happy, Hex(0xE3F4DF), Hex(0xBFE3B5), "", Hex(0), false);
    Status("dialogs/status-record.xpm", MascotMood::Proud, Hex(0xFFF3C4), Hex(0xF2D77A), "1", Hex(0xD4A017), false);
    Status("dialogs/status-cheated.xpm", MascotMood::Wink, Hex(0xEDE3F5), Hex(0xD2BFE6), "?", Hex(0x6A2C8A), false);
    // Because this status is masked, Tile is skipped and the two black ground colours are never
    // drawn.
    Status("dialogs/no-cheating.xpm", MascotMood::Stern, Hex(0), Hex(0), "X", Hex(0xC0392B), true);
    SidePicture();
    Splash();
    Hand("dialogs/hand-left.xpm", true);
    Hand("dialogs/hand-right.xpm", false);
}

}  // namespace art
