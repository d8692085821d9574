/*
 * Draws every picture of the table group and writes each as XPM under table/ in the output folder,
 * with MakeTableArt calling each drawer in turn. Buttons go through ButtonPair, which draws the
 * same frame twice and lets a callback add the content, shifted one pixel when pressed; text
 * labels get a font from FittingFont that shrinks until the ink fits. Help panels share one
 * rounded frame through QuickHelpPanel, and the slot and score frame are built from nested
 * one-pixel rings. The opaque flag given to Save decides whether pixels under half alpha become
 * None.
 */
#include "TableArt.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "Paint.h"
#include "Suits.h"

namespace art {
namespace {

const double kPi = 3.14159265358979;

// A pair of buttons that share one outline, so that the pressed picture has
// exactly the normal one's size and transparent area.
void ButtonPair(const std::string &name, int w, int h, double radius,
                const std::function<void(cairo_t *, bool pressed)> &content) {
    // Each state is drawn from scratch with identical geometry; only the gradient colours and the
    // content shift differ, and <name>.xpm is written before <name>-pressed.xpm.
    for (bool pressed : {false, true}) {
        Canvas c(w, h);
        cairo_t *cr = c.cr();
        // The half-pixel inset puts the one-pixel stroke on pixel centres, so the outline is crisp
        // and lies wholly inside the canvas.
        RoundRect(cr, 0.5, 0.5, w - 1, h - 1, radius);
        cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 0, h);
        unsigned top = pressed ? 0x9AA6B2 : 0xFDFDFD, bottom = pressed ? 0xC9D1D9 : 0xC8CED6;
        cairo_pattern_add_color_stop_rgb(g, 0, Hex(top).r, Hex(top).g, Hex(top).b);
        cairo_pattern_add_color_stop_rgb(g, 1, Hex(bottom).r, Hex(bottom).g, Hex(bottom).b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        SetColour(cr, Hex(0x2C3440));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // save/restore keeps the pressed shift inside the callback's drawing.
        cairo_save(cr);
        if (pressed)
            cairo_translate(cr, 1, 1);
        content(cr, pressed);
        cairo_restore(cr);
        // The outline alone decides the mask: inner pixels are all opaque.
        c.Save(name + (pressed ? "-pressed.xpm" : ".xpm"), false);
    }
}

// Clear pixels between a label's ink and its button's outline.
const int kLabelMargin = 3;

// The largest font up to px whose ink keeps the margin inside a button w wide,
// narrower letters before smaller ones. Hinting rounds each letter's advance
// to whole pixels, so a scaled label would come out as wide as ever: only the
// font can narrow it.
Font FittingFont(cairo_t *cr, const std::string &label, double px, int w) {
    // Room excludes one outline pixel and the margin on each side: a 40-pixel button leaves 40 − 2
    // × 4 = 32 pixels.
    const double room = w - 2 * (1 + kLabelMargin);
    Font f{"DejaVu Sans", true, false, px};
    // Sizes step down one pixel, trying the normal face before the condensed one at each size. If
    // nothing fits above 6 px, the unmeasured 6 px condensed font is returned; a starting px of 6
    // or less comes back unchanged in the normal face.
    for (; f.px > 6; f.px -= 1) {
        for (const char *family : {"DejaVu Sans", "DejaVu Sans Condensed"}) {
            f.family = family;
            double tw, th;
            TextSize(cr, label, f, &tw, &th);
            if (tw <= room)
                return f;
        }
    }
    return f;
}

void LabelButton(const std::string &name, int w, int h, const std::string &label, double px) {
    // Measuring needs a cairo context, so the font is chosen inside the callback; both states get
    // the same font, ink-centred on the button.
    ButtonPair(name, w, h, 5, [&](cairo_t *cr, bool) {
        const Font f = FittingFont(cr, label, px, w);
        SetColour(cr, Hex(0x1B2430));
        InkText(cr, label, f, w / 2.0, h / 2.0);
    });
}

// Tiny pixel-drawn marks (4 x 6): redeal counts left.
void Mark(const std::string &name, const char *rows[6]) {
    // Each '#' adds a one-pixel square to one path, filled in dark red; every other character
    // stays transparent. Each row is read as four characters.
    Canvas c(4, 6);
    cairo_t *cr = c.cr();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            if (rows[y][x] == '#')
                cairo_rectangle(cr, x, y, 1, 1);
    SetColour(cr, Hex(0xB00000));
    cairo_fill(cr);
    c.Save(name, false);
}

void CircleArrow(cairo_t *cr, double cx, double cy, double r, double width, Rgb colour) {
    cairo_set_line_width(cr, width);
    SetColour(cr, colour);
    // The arc runs clockwise on screen from −0.35π to 1.35π, leaving a 0.3π gap at the top; the
    // triangle is built round the arc's start point and sized by the stroke width.
    cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.35);
    cairo_stroke(cr);
    double a = -kPi * 0.35, tx = cx + r * std::cos(a), ty = cy + r * std::sin(a);
    cairo_move_to(cr, tx + width * 1.6, ty - width * 0.2);
    cairo_line_to(cr, tx - width * 1.1, ty - width * 1.6);
    cairo_line_to(cr, tx - width * 0.6, ty + width * 1.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Icon() {
    Canvas c(48, 48);
    cairo_t *cr = c.cr();
    // Two cards turn ±0.28 rad about (24, 26), offset 3 pixels sideways; the heart card is drawn
    // second, so it overlaps the spade.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 24, 26);
        cairo_rotate(cr, i ? 0.28 : -0.28);
        BlankCard(cr, -13 + (i ? 3 : -3), -19, 26, 37, 3.5, Hex(0x333333), 1.2);
        SetColour(cr, i ? Hex(0xC8102E) : Hex(0x151515));
        DrawSuit(cr, i ? kHearts : kSpades, i ? 3 : -3, 0, 17);
        InkText(cr, "A", Font{"DejaVu Sans", true, false, 8}, (i ? 3 : -3) - 8, -13);
        cairo_restore(cr);
    }
    c.Save("table/icon.xpm", false);
}

// One-pixel rings inward from the edge of a w x h canvas, outermost first;
// the last colour fills what is left inside.
void NestedRings(cairo_t *cr, int w, int h, std::initializer_list<unsigned> colours) {
    // Ring i is inset i pixels and filled solid, painting over the middle of the earlier ones;
    // with five colours on 90 x 46 the last fills the 82 x 38 area from (4, 4).
    int i = 0;
    for (unsigned colour : colours) {
        cairo_rectangle(cr, i, i, w - 2 * i, h - 2 * i);
        SetColour(cr, Hex(colour));
        cairo_fill(cr);
        ++i;
    }
}

// The empty-pile slot: only its 4-pixel ring shows, scaled to the card.
void Slot(const std::string &name, int w, int h) {
    Canvas c(w, h);
    cairo_t *cr = c.cr();
    c.Fill(Hex(0x1E6B3A));
    NestedRings(cr, w, h, {0x0F3D20, 0x3E8E5A, 0x2A7346, 0x1A5530, 0x226B3C});
    c.Save(name, true);
}

void ScoreFrame() {
    Canvas c(90, 46);
    cairo_t *cr = c.cr();
    NestedRings(cr, 90, 46, {0x2A3440, 0x8C96A3, 0xC4CCD6, 0x5A6573, 0xFFFFFF});
    c.Save("table/score-frame.xpm", true);
}

// Score digits: 23 x 39, the top row left empty (the box clips it).
void Glyph(const std::string &name, const std::string &text) {
    Canvas c(23, 39);
    cairo_t *cr = c.cr();
    // Clipping row 0 keeps the ink-centred glyph from painting there, however tall it is.
    cairo_rectangle(cr, 0, 1, 23, 38);
    cairo_clip(cr);
    Font f{"DejaVu Sans Mono", true, false, 36};
    cairo_save(cr);
    // Scaling after the translation narrows the glyph to 95% of its width about (11.5, 20.5), not
    // about the canvas corner.
    cairo_translate(cr, 11.5, 20.5);
    cairo_scale(cr, 0.95, 1.0);
    SetColour(cr, Hex(0x1A2A44));
    InkText(cr, text, f, 0, 0);
    cairo_restore(cr);
    c.Save(name, false);
}

// The white disc has alpha 0.9, above the one-half cut, so it stays in the file; the slash runs
// through the centre with the same 4-pixel red stroke as the ring.
void DeadGap() {
    Canvas c(38, 53);
    cairo_t *cr = c.cr();
    cairo_arc(cr, 19, 26.5, 14, 0, 2 * kPi);
    SetColour(cr, Hex(0xFFFFFF), 0.9);
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x9E1B22));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 9.5, 36);
    cairo_line_to(cr, 28.5, 17);
    cairo_stroke(cr);
    c.Save("table/dead-gap.xpm", false);
}

void EdgeTiles() {
    // Card edges of a squared stack: thin light and dark lines.
    Canvas left(8, 8), bottom(8, 8);
    // Even columns (left tile) or rows (bottom tile) are light and odd ones dark, so tiling
    // repeats a 2-pixel stripe.
    for (int i = 0; i < 8; ++i) {
        Rgb colour = i % 2 ? Hex(0x9AA3AD) : Hex(0xF4F6F8);
        cairo_rectangle(left.cr(), i, 0, 1, 8);
        SetColour(left.cr(), colour);
        cairo_fill(left.cr());
        cairo_rectangle(bottom.cr(), 0, i, 8, 1);
        SetColour(bottom.cr(), colour);
        cairo_fill(bottom.cr());
    }
    left.Save("table/edge-left.xpm", true);
    bottom.Save("table/edge-bottom.xpm", true);
}

void QuickHelpPanel(const std::string &name, int w, int h, const std::string &title,
                    const std::function<void(cairo_t *)> &body) {
    Canvas c(w, h);
    cairo_t *cr = c.cr();
    RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 8);
    // Alpha 0.85 is above the one-half cut, so the panel is written as solid colour and only the
    // corners outside the outline become None.
    SetColour(cr, Hex(0x0B2E18), 0.85);
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xE8D9A8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SetColour(cr, Hex(0xF2C14E));
    Text(cr, title, Font{"DejaVu Sans", true, false, 11}, w / 2.0, 4, Align::Centre);
    body(cr);
    c.Save(name, false);
}

void PokerTable() {
    const char *hands[][2] = {{"Royal flush", "100"},    {"Straight flush", "75"}, {"Four of a kind", "50"},
                              {"Full house", "25"},      {"Flush", "20"},          {"Straight", "15"},
                              {"Three of a kind", "10"}, {"Two pairs", "5"},       {"One pair", "2"}};
    QuickHelpPanel("table/poker-points.xpm", 130, 151, "Points", [&](cairo_t *cr) {
        Font f{"DejaVu Sans", false, false, 9.5};
        // Rows are 12.5 pixels apart from y 21; names start at x 7 and points end at x 123, 7
        // pixels inside the 130-pixel width.
        for (int i = 0; i < 9; ++i) {
            SetColour(cr, Hex(0xF4F1E6));
            Text(cr, hands[i][0], f, 7, 21 + i * 12.5);
            SetColour(cr, Hex(0xF2C14E));
            Text(cr, hands[i][1], Font{"DejaVu Sans", true, false, 9.5}, 123, 21 + i * 12.5, Align::Right);
        }
        SetColour(cr, Hex(0xF4F1E6));
        Text(cr, "Goal: 200 points", Font{"DejaVu Sans", true, false, 9.5}, 65, 135, Align::Centre);
    });
}

void CalculationTable() {
    const char *rows[] = {"A 2 3 4 5 6 7 8 9 10 J Q K", "2 4 6 8 10 Q A 3 5 7 9 J K", "3 6 9 Q 2 5 8 J A 4 7 10 K",
                          "4 8 Q 3 7 J 2 6 10 A 5 9 K"};
    QuickHelpPanel("table/calculation-order.xpm", 290, 118, "Building order, suits do not matter", [&](cairo_t *cr) {
        for (int i = 0; i < 4; ++i) {
            SetColour(cr, Hex(0xF2C14E));
            // char('1' + i) turns row 0..3 into the digits of the +1 to +4 labels.
            Text(cr, std::string("+") + char('1' + i), Font{"DejaVu Sans", true, false, 12}, 10, 26 + i * 22);
            SetColour(cr, Hex(0xF4F1E6));
            Text(cr, rows[i], Font{"DejaVu Sans Mono", true, false, 12}, 40, 26 + i * 22);
        }
    });
}

void QuickHelpOff() {
    // The lit version has a gold disc with a dark "?", the unlit one a green disc with a light
    // one; both keep the pale ring.
    for (bool lit : {false, true}) {
        Canvas c(24, 24);
        cairo_t *cr = c.cr();
        cairo_arc(cr, 12, 12, 11, 0, 2 * kPi);
        SetColour(cr, lit ? Hex(0xF2C14E) : Hex(0x2A7346));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0xF4F1E6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        SetColour(cr, lit ? Hex(0x1B2430) : Hex(0xF4F1E6));
        InkText(cr, "?", Font{"DejaVu Sans", true, false, 16}, 12, 12);
        c.Save(lit ? "table/quick-help-off-lit.xpm" : "table/quick-help-off.xpm", false);
    }
}

void Corner() {
    Canvas c(15, 15);
    cairo_t *cr = c.cr();
    c.Fill(Hex(0x1E6B3A));
    SetColour(cr, Hex(0x7FB08F));
    // Three diagonals 4 pixels apart across the bottom-right corner form one path, stroked once.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 14, 3 + i * 4);
        cairo_line_to(cr, 3 + i * 4, 14);
    }
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    c.Save("table/corner.xpm", true);
}

}  // namespace

void MakeTableArt() {
    Icon();
    const char *one[6] = {".#..", "##..", ".#..", ".#..", ".#..", "###."};
    const char *two[6] = {"###.", "...#", "..#.", ".#..", "#...", "####"};
    Mark("table/redeal-1.xpm", one);
    Mark("table/redeal-2.xpm", two);
    Corner();
    // Radius 17 on the 34-pixel canvas makes the outline nearly a circle; the arrow darkens when
    // pressed.
    ButtonPair("table/redeal", 34, 34, 17, [](cairo_t *cr, bool pressed) {
        CircleArrow(cr, 17, 17.5, 9, 3, pressed ? Hex(0x0E3A7A) : Hex(0x1F5FAE));
    });
    Slot("table/slot.xpm", 48, 68);
    PokerTable();
    CalculationTable();
    QuickHelpOff();
    EdgeTiles();
    DeadGap();
    // The pixel sizes are upper limits that FittingFont may lower, e.g. "Give up" has 32 pixels of
    // room.
    LabelButton("table/new-game", 40, 25, "New", 11);
    LabelButton("table/give-up", 40, 25, "Give up", 9);
    LabelButton("table/help", 40, 20, "Help", 10);
    // The label sits low, ink-centred at y 36, under a blue arrow from its tip (18, 6) down to a
    // shaft ending at y 25.
    ButtonPair("table/draw", 36, 50, 6, [](cairo_t *cr, bool) {
        SetColour(cr, Hex(0x1B2430));
        InkText(cr, "Draw", Font{"DejaVu Sans", true, false, 10}, 18, 36);
        cairo_move_to(cr, 18, 6);
        cairo_line_to(cr, 26, 16);
        cairo_line_to(cr, 21, 16);
        cairo_line_to(cr, 21, 25);
        cairo_line_to(cr, 15, 25);
        cairo_line_to(cr, 15, 16);
        cairo_line_to(cr, 10, 16);
        cairo_close_path(cr);
        SetColour(cr, Hex(0x1F5FAE));
        cairo_fill(cr);
    });
    // Digits 0–9, colon and minus all come from the same 23 x 39 glyph drawer.
    for (int d = 0; d <= 9; ++d)
        Glyph("table/digit-" + std::to_string(d) + ".xpm", std::to_string(d));
    Glyph("table/colon.xpm", ":");
    Glyph("table/minus.xpm", "-");
    ScoreFrame();
}

}  // namespace art
