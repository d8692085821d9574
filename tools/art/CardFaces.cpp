#include "CardFaces.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Mascot.h"
#include "Paint.h"
#include "Suits.h"

namespace art {
namespace {

struct FaceStyle {
    Rgb paper;
    Rgb ink[4];     // per suit
    Rgb panel;      // court card panel
    bool bigIndex;  // the alternative faces read from further away
};

FaceStyle Standard(Rgb paper) {
    Rgb black = Hex(0x151515), red = Hex(0xC8102E);
    return {paper, {black, black, red, red}, Mix(Hex(0xFBF0D2), paper, 0.0), false};
}

// Four colours: clubs green and diamonds blue, so all suits tell apart.
FaceStyle FourColour(Rgb paper) {
    return {paper, {Hex(0x151515), Hex(0x11803A), Hex(0x1450C0), Hex(0xC8102E)}, Hex(0xEEF3FA), true};
}

// Pip centres on a unit box (x 0..1 left to right, y 0..1 top to bottom).
struct Pip {
    double x, y;
};
int PipLayout(int rank, Pip out[10]) {
    const double L = 0, C = 0.5, R = 1;
    int n = 0;
    auto add = [&](double x, double y) { out[n++] = {x, y}; };
    switch (rank) {
    case 2:
        add(C, 0);
        add(C, 1);
        break;
    case 3:
        add(C, 0);
        add(C, 0.5);
        add(C, 1);
        break;
    case 4:
        add(L, 0);
        add(R, 0);
        add(L, 1);
        add(R, 1);
        break;
    case 5:
        add(L, 0);
        add(R, 0);
        add(C, 0.5);
        add(L, 1);
        add(R, 1);
        break;
    case 6:
        for (double y : {0.0, 0.5, 1.0}) {
            add(L, y);
            add(R, y);
        }
        break;
    case 7:
        for (double y : {0.0, 0.5, 1.0}) {
            add(L, y);
            add(R, y);
        }
        add(C, 0.25);
        break;
    case 8:
        for (double y : {0.0, 0.5, 1.0}) {
            add(L, y);
            add(R, y);
        }
        add(C, 0.25);
        add(C, 0.75);
        break;
    case 9:
        for (double y : {0.0, 1 / 3.0, 2 / 3.0, 1.0}) {
            add(L, y);
            add(R, y);
        }
        add(C, 0.5);
        break;
    case 10:
        for (double y : {0.0, 1 / 3.0, 2 / 3.0, 1.0}) {
            add(L, y);
            add(R, y);
        }
        add(C, 1 / 6.0);
        add(C, 5 / 6.0);
        break;
    }
    return n;
}

// The box the pips of the 2 to 10 of a sheet fill, on whole pixels so that
// the paper between pips stays paper: between the two index columns, and
// from below the top of the index to as far above the bottom of the other.
struct PipField {
    double left, top, width, height, size;
    // The centre of a pip at `at` on the unit box.
    double X(const Pip &at) const { return left + size / 2 + std::floor((width - size) * at.x); }
    double Y(const Pip &at) const { return top + size / 2 + std::round((height - size) * at.y); }
};

// The outline of a pip centred on the origin, as points at most a quarter
// pixel apart.
std::vector<std::pair<double, double>> PipOutline(cairo_t *cr, int suit, double size, bool flip) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_tolerance(cr, 0.05);
    SuitPath(cr, suit, 0, 0, size, flip);
    cairo_path_t *path = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    cairo_restore(cr);
    std::vector<std::pair<double, double>> points;
    double x = 0, y = 0, startX = 0, startY = 0;
    auto lineTo = [&](double toX, double toY) {
        const int steps = 1 + static_cast<int>(4 * std::hypot(toX - x, toY - y));
        for (int i = 1; i <= steps; ++i)
            points.emplace_back(x + (toX - x) * i / steps, y + (toY - y) * i / steps);
        x = toX;
        y = toY;
    };
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t *d = &path->data[i];
        if (d->header.type == CAIRO_PATH_MOVE_TO) {
            x = startX = d[1].point.x;
            y = startY = d[1].point.y;
            points.emplace_back(x, y);
        } else if (d->header.type == CAIRO_PATH_LINE_TO) {
            lineTo(d[1].point.x, d[1].point.y);
        } else if (d->header.type == CAIRO_PATH_CLOSE_PATH) {
            lineTo(startX, startY);
        }
    }
    cairo_path_destroy(path);
    return points;
}

// The largest pips, one size on every 2 to 10 of a sheet as on printed cards,
// that keep `gap` pixels of paper between any two in every suit: pips whose
// squares stand that far apart keep it, as the squares lie on whole pixels;
// pips aslant of each other keep more than `gap` between their outlines.
double PipSize(cairo_t *cr, PipField f, double gap) {
    for (f.size = std::floor((f.width - gap) / 2); f.size > 1; --f.size) {
        std::set<std::tuple<double, double, bool, bool>> aslant;
        for (int rank = 2; rank <= 10; ++rank) {
            Pip pips[10];
            const int n = PipLayout(rank, pips);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    const double dx = std::abs(f.X(pips[j]) - f.X(pips[i])), dy = f.Y(pips[j]) - f.Y(pips[i]);
                    if (dy >= 0 && i != j && std::max(dx, dy) < f.size + gap)
                        aslant.insert({dx, dy, pips[i].y > 0.5, pips[j].y > 0.5});
                }
        }
        auto clear = [&] {
            for (int suit = 0; suit < 4; ++suit) {
                const std::vector<std::pair<double, double>> outlines[2] = {PipOutline(cr, suit, f.size, false),
                                                                            PipOutline(cr, suit, f.size, true)};
                for (auto [dx, dy, flipA, flipB] : aslant)
                    for (auto [ax, ay] : outlines[flipA])
                        for (auto [bx, by] : outlines[flipB])
                            if (std::max(std::abs(bx + dx - ax), std::abs(by + dy - ay)) <= gap)
                                return false;
            }
            return true;
        };
        if (clear())
            break;
    }
    return f.size;
}

Font IndexFont(int rank, double px) {
    Font f{"DejaVu Sans", true, false, px};
    if (rank >= 11)
        f.family = "DejaVu Serif";
    return f;
}

// The ink size of a letter rank's index ("A", "J", "Q", "K").
void IndexInk(cairo_t *cr, int rank, double px, double *w, double *h) {
    TextSize(cr, RankText(rank), IndexFont(rank, px), w, h);
}

// The rows the digits fill in the corner once drawn, in the current user
// space: the outline's top and foot snapped to whole pixels, as hinting and
// the glyph's whole-pixel origin snap the drawn digits.
void DigitRows(cairo_t *cr, double px, double *top, double *foot) {
    double left, right;
    cairo_new_path(cr);
    InkTextPath(cr, "2", IndexFont(2, px), 0, 0);
    cairo_fill_extents(cr, &left, top, &right, foot);
    cairo_new_path(cr);
    for (double *y : {top, foot}) {
        double dx = 0, dy = *y;
        cairo_user_to_device(cr, &dx, &dy);
        dy = std::round(dy);
        cairo_device_to_user(cr, &dx, &dy);
        *y = dy;
    }
}

// The width of the digits' upright strokes: the stem of the "1" halfway up.
double StemWidth(cairo_t *cr, double px) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);  // text outside the clip is left out of the path
    cairo_new_path(cr);
    InkTextPath(cr, "1", IndexFont(10, px), 0, 0);
    double widest = 0, run = 0;
    const double step = 0.01;
    for (double x = -px; x <= px; x += step) {
        run = cairo_in_fill(cr, x, 0) ? run + step : 0;
        widest = std::max(widest, run);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    return widest;
}

// The ten's index in the top corner, on whole pixels of the card so that
// its "1" stands in full ink: a "1" of a flag and a stem as thick as the
// digits' strokes, whole columns of paper, and a "0" as wide as the glyph or
// as the room from `left` to `right` leaves it, the whole centred on the
// column as far as it stays in that room. Where the room is short, the flag
// and then the stem give up pixels (the stem keeps two, and at most one
// fewer than the digits' stroke) before the "0" is narrowed below three
// quarters of its width. The bottom corner's ten is the same turned about the
// card's centre, so on whole pixels too.
struct TenLayout {
    double start;                  // the flag's left edge
    double flag, stem, gap, zero;  // widths
};

TenLayout LayOutTen(cairo_t *cr, double px, double w, double centre, double left, double right) {
    TenLayout t;
    const double stroke = std::round(StemWidth(cr, px)), thinnest = std::max(2.0, stroke - 1);
    t.stem = std::max(2.0, stroke);
    t.flag = std::max(1.0, std::round(t.stem / 2));
    // Paper that stays paper where the program shrinks a sheet to the
    // smallest cards, 38 pixels wide: the shrinking drops fewer columns in a
    // row than this.
    t.gap = std::ceil(w / 38);
    double natural, h;
    TextSize(cr, "0", IndexFont(10, px), &natural, &h);
    const double first = std::ceil(left - 1e-6), last = std::floor(right + 1e-6);
    auto zero = [&] { return std::min(natural, last - first - t.flag - t.stem - t.gap); };
    while (zero() < 0.75 * natural && (t.flag > 1 || t.stem > thinnest)) {
        if (t.flag > 1)
            --t.flag;
        else
            --t.stem;
    }
    t.zero = zero();
    const double width = t.flag + t.stem + t.gap + t.zero;
    t.start = std::clamp(std::round(centre - width / 2), first, last - width);
    return t;
}

// A rank in the corner, centred on (cx, cy); `icx` is the top corner's
// column centre. The ten is drawn as `ten` lays it out; a letter is narrowed
// by `narrow`, and one that reaches below the digits' foot (`fit`) is drawn
// from its outline pressed into the digits' rows.
void RankIndex(cairo_t *cr, int rank, double cx, double cy, double px, bool flip, const TenLayout &ten, double icx,
               double narrow, bool fit) {
    Font f = IndexFont(rank, px);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (flip)
        cairo_rotate(cr, 3.14159265358979);
    if (rank == 10) {
        // In the corner's upright space the top corner's column x lies at
        // x - icx: the turned corner mirrors it about the card's centre, so
        // whole pixels stay whole.
        double top, foot, left, right, inkTop, inkFoot;
        DigitRows(cr, px, &top, &foot);
        const double x0 = ten.start - icx, stem = x0 + ten.flag, zero = stem + ten.stem + ten.gap;
        cairo_new_path(cr);
        cairo_rectangle(cr, stem, top, ten.stem, foot - top);
        // The flag: a band from the stem's top down to the left.
        const double drop = std::max(1.0, ten.flag * 0.7), band = ten.stem * 0.9;
        cairo_move_to(cr, stem, top);
        cairo_line_to(cr, stem, top + band);
        cairo_line_to(cr, x0, top + drop + band);
        cairo_line_to(cr, x0, top + drop);
        cairo_close_path(cr);
        cairo_fill(cr);
        InkTextPath(cr, "0", f, 0, 0);
        cairo_fill_extents(cr, &left, &inkTop, &right, &inkFoot);
        cairo_path_t *outline = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_translate(cr, zero, top);
        cairo_scale(cr, ten.zero / (right - left), (foot - top) / (inkFoot - inkTop));
        cairo_translate(cr, -left, -inkTop);
        cairo_append_path(cr, outline);
        cairo_path_destroy(outline);
        cairo_fill(cr);
    } else if (fit) {
        double top, foot, left, right, inkTop, inkFoot;
        DigitRows(cr, px, &top, &foot);
        cairo_scale(cr, narrow, 1);
        InkTextPath(cr, RankText(rank), f, 0, 0);
        cairo_fill_extents(cr, &left, &inkTop, &right, &inkFoot);
        cairo_path_t *outline = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_translate(cr, 0, top);
        cairo_scale(cr, 1, (foot - top) / (inkFoot - inkTop));
        cairo_translate(cr, 0, -inkTop);
        cairo_append_path(cr, outline);
        cairo_path_destroy(outline);
        cairo_fill(cr);
    } else {
        cairo_scale(cr, narrow, 1);
        InkText(cr, RankText(rank), f, 0, 0);
    }
    cairo_restore(cr);
}

void Crown(cairo_t *cr, int rank, double cx, double top, double w, double h, Rgb line) {
    cairo_save(cr);
    cairo_translate(cr, cx - w / 2, top);
    cairo_scale(cr, w, h);
    cairo_new_path(cr);
    const double pi = 3.14159265358979;
    if (rank == 13) {  // king: five spikes
        cairo_move_to(cr, 0.05, 1);
        cairo_line_to(cr, 0, 0.15);
        cairo_line_to(cr, 0.25, 0.55);
        cairo_line_to(cr, 0.5, 0);
        cairo_line_to(cr, 0.75, 0.55);
        cairo_line_to(cr, 1, 0.15);
        cairo_line_to(cr, 0.95, 1);
        cairo_close_path(cr);
    } else if (rank == 12) {  // queen: three rounded arches
        cairo_move_to(cr, 0.05, 1);
        cairo_line_to(cr, 0.02, 0.45);
        cairo_curve_to(cr, 0.2, 0.6, 0.3, 0.5, 0.33, 0.25);
        cairo_curve_to(cr, 0.4, 0.45, 0.45, 0.4, 0.5, 0.1);
        cairo_curve_to(cr, 0.55, 0.4, 0.6, 0.45, 0.67, 0.25);
        cairo_curve_to(cr, 0.7, 0.5, 0.8, 0.6, 0.98, 0.45);
        cairo_line_to(cr, 0.95, 1);
        cairo_close_path(cr);
    } else {  // jack: a cap with a feather
        cairo_move_to(cr, 0.02, 1);
        cairo_curve_to(cr, 0.05, 0.35, 0.3, 0.2, 0.55, 0.25);
        cairo_curve_to(cr, 0.8, 0.3, 0.95, 0.55, 0.98, 1);
        cairo_close_path(cr);
        cairo_move_to(cr, 0.55, 0.3);
        cairo_curve_to(cr, 0.7, -0.05, 0.95, -0.05, 1.05, 0.05);
        cairo_curve_to(cr, 0.9, 0.1, 0.75, 0.2, 0.62, 0.4);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    SetColour(cr, Hex(0xE2B23A));
    cairo_fill_preserve(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, std::max(0.8, w / 28));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (rank == 12 || rank == 13) {  // jewels on the tips
        double tips[3][2] = {{0.5, rank == 13 ? 0 : 0.1},
                             {rank == 13 ? 0 : 0.33, rank == 13 ? 0.15 : 0.25},
                             {rank == 13 ? 1 : 0.67, rank == 13 ? 0.15 : 0.25}};
        for (auto &t : tips) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx - w / 2 + t[0] * w, top + t[1] * h, std::max(0.9, w / 16), 0, 2 * pi);
        }
        SetColour(cr, Hex(0xE2B23A));
        cairo_fill_preserve(cr);
        SetColour(cr, line);
        cairo_set_line_width(cr, std::max(0.6, w / 40));
        cairo_stroke(cr);
    }
}

// Court cards: a framed panel, double-ended as on real cards: in each half a
// crowned bust in a robe of the accent colour, holding the suit.
void Bust(cairo_t *cr, int rank, int suit, const FaceStyle &st, Rgb accent, double x0, double y0, double pw,
          double hh) {
    const double pi = 3.14159265358979;
    Rgb ink = st.ink[suit], skin = Hex(0xF7D9B5), gold = Hex(0xE2B23A);
    double cx = x0 + pw / 2, lw = std::max(0.7, pw / 70);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double headY = y0 + hh * 0.43, headR = hh * 0.13;
    if (rank == 12) {  // the queen's long hair behind her head
        cairo_move_to(cr, cx - headR * 1.45, headY + headR * 2.1);
        cairo_curve_to(cr, cx - headR * 1.7, headY - headR * 1.6, cx + headR * 1.7, headY - headR * 1.6,
                       cx + headR * 1.45, headY + headR * 2.1);
        cairo_close_path(cr);
        SetColour(cr, Hex(0x6B3E1E));
        cairo_fill(cr);
    }
    // Robe with a gold collar, the suit on the chest.
    double shoulderY = headY + headR * 1.05, bottom = y0 + hh;
    cairo_move_to(cr, cx - pw * 0.2, shoulderY);
    cairo_curve_to(cr, cx - pw * 0.4, shoulderY + hh * 0.05, cx - pw * 0.46, bottom - hh * 0.2, cx - pw * 0.46, bottom);
    cairo_line_to(cr, cx + pw * 0.46, bottom);
    cairo_curve_to(cr, cx + pw * 0.46, bottom - hh * 0.2, cx + pw * 0.4, shoulderY + hh * 0.05, cx + pw * 0.2,
                   shoulderY);
    cairo_close_path(cr);
    SetColour(cr, accent);
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - pw * 0.2, shoulderY);
    cairo_line_to(cr, cx, bottom - hh * 0.02);
    cairo_line_to(cr, cx + pw * 0.2, shoulderY);
    SetColour(cr, gold);
    cairo_set_line_width(cr, std::max(1.0, pw * 0.05));
    cairo_stroke(cr);
    cairo_set_line_width(cr, lw);
    double emblem = hh * 0.2;
    cairo_arc(cr, cx + pw * 0.27, bottom - hh * 0.17, emblem * 0.62, 0, 2 * pi);
    SetColour(cr, st.paper);
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_stroke(cr);
    DrawSuit(cr, suit, cx + pw * 0.27, bottom - hh * 0.17, emblem * 0.75);
    // Head.
    cairo_arc(cr, cx, headY, headR, 0, 2 * pi);
    SetColour(cr, skin);
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_stroke(cr);
    if (rank == 13) {  // the king's beard
        cairo_move_to(cr, cx - headR * 0.95, headY + headR * 0.2);
        cairo_curve_to(cr, cx - headR * 0.8, headY + headR * 2.0, cx + headR * 0.8, headY + headR * 2.0,
                       cx + headR * 0.95, headY + headR * 0.2);
        cairo_curve_to(cr, cx + headR * 0.5, headY + headR * 0.7, cx - headR * 0.5, headY + headR * 0.7,
                       cx - headR * 0.95, headY + headR * 0.2);
        SetColour(cr, Hex(0xD8D2C4));
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_stroke(cr);
    }
    SetColour(cr, ink);
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * headR * 0.4, headY - headR * 0.1, std::max(0.5, headR * 0.12), 0, 2 * pi);
        cairo_fill(cr);
    }
    if (rank != 13) {
        cairo_arc(cr, cx, headY + headR * 0.3, headR * 0.35, pi * 0.2, pi * 0.8);
        cairo_stroke(cr);
    }
    double crownW = headR * (rank == 11 ? 2.6 : 2.3), crownH = hh * 0.17;
    Crown(cr, rank, cx, headY - headR - crownH * 0.8, crownW, crownH, ink);
}

double FrameWidth(double pw) { return std::max(1.0, pw / 45); }

void Court(cairo_t *cr, int rank, int suit, const FaceStyle &st, double x0, double y0, double pw, double ph) {
    Rgb ink = st.ink[suit];
    Rgb accent = IsRed(suit) ? Hex(0x2F4F9A) : Hex(0xB8262B);
    if (st.bigIndex)
        accent = Mix(ink, Hex(0xFFFFFF), 0.35);
    if (rank == 11)
        accent = Mix(accent, Hex(0x2E8B57), 0.55);  // the jack wears green
    cairo_save(cr);
    RoundRect(cr, x0, y0, pw, ph, std::min(pw, ph) * 0.06);
    SetColour(cr, st.panel);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    double cx = x0 + pw / 2, cy = y0 + ph / 2;
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half) {
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, 3.14159265358979);
            cairo_translate(cr, -cx, -cy);
        }
        Bust(cr, rank, suit, st, accent, x0, y0, pw, ph / 2);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    RoundRect(cr, x0, y0, pw, ph, std::min(pw, ph) * 0.06);
    SetColour(cr, ink);
    cairo_set_line_width(cr, FrameWidth(pw));
    cairo_stroke(cr);
    cairo_move_to(cr, x0, cy);
    cairo_line_to(cr, x0 + pw, cy);
    cairo_set_line_width(cr, std::max(0.8, pw / 70));
    cairo_stroke(cr);
    cairo_restore(cr);
}

double RankPx(double w, double h, double scale) { return (w < 60 ? h * 0.225 : h * 0.16) * scale; }
double SuitPx(double w, double h, double scale) { return (w < 60 ? h * 0.14 : h * 0.1) * scale; }
// Every index keeps a margin of paper to the card's edges.
double Margin(double w) { return std::max(2.0, w / 24.0) + 1; }

// The corner column of a 2 to 10 with its index at `scale` (1 on the standard
// faces): its centre, as far in as the widest letter needs, the width of the
// widest digit and the suit under it, and its inner edge, which no index
// passes (the ten fills the room from the margin to it): as far from the
// centre as the widest letter reaches on the larger cards, and as the digits
// on the small ones, whose ten is set narrow as printed cards set their 10,
// so that its top pips have the room of the others' and show the suit in the
// strip of a covered card.
struct NumberColumn {
    double centre, digits, inner;
};
NumberColumn NumberColumnOf(cairo_t *cr, double w, double h, double scale) {
    const bool small = w < 60;
    const double rankPx = RankPx(w, h, scale);
    double widest = 0, digits = SuitPx(w, h, scale), inkW, inkH;
    for (int letter : {1, 11, 12, 13}) {
        IndexInk(cr, letter, rankPx, &inkW, &inkH);
        widest = std::max(widest, inkW);
    }
    for (int r = 2; r <= 9; ++r) {
        IndexInk(cr, r, rankPx, &inkW, &inkH);
        digits = std::max(digits, inkW);
    }
    NumberColumn c;
    c.centre = std::max(small ? w * 0.15 : w * 0.115 * scale, Margin(w) + widest / 2);
    c.digits = digits;
    c.inner = c.centre + (small ? digits : std::max(digits, widest)) / 2;
    return c;
}

// `numbers` is the field of the sheet's 2 to 10, worked out with the first
// of them.
void Face(cairo_t *cr, double x, double y, double w, double h, int rank, int suit, const FaceStyle &st,
          PipField &numbers) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetColour(cr, st.paper);
    cairo_paint(cr);
    cairo_translate(cr, x, y);
    bool small = w < 60;
    Rgb ink = st.ink[suit];
    double scale = st.bigIndex ? 1.1 : 1.0;
    double rankPx = RankPx(w, h, scale);
    double suitPx = SuitPx(w, h, scale);
    double icx = small ? w * 0.15 : w * 0.115 * scale;
    double rankCy = h * 0.04 + 0.37 * rankPx;
    // A covered card in a long column shows little more than its rank. The
    // top pips of a 2 to 10 show the suit there; an ace or a court card marks
    // it in the other top corner, as high as the rank letter and level with it.
    const bool marked = rank == 1 || rank >= 11;
    // As on printed cards, every index stands between the digits' top and
    // their foot: a letter that reaches below it (the J's hook, the Q's tail)
    // is pressed into it, so that the strip of a covered card shows it whole,
    // with paper between it and the suit under it. The column of a 2 to 10 is
    // laid out by NumberColumnOf; that of an ace or a court card, and the
    // mark's across from it, is as wide as the standard faces' "A" (a wider
    // letter is narrowed to it), so that the court picture between them keeps
    // a gap of paper to both.
    const double margin = Margin(w);
    double widest = 0, column, capH, inkW, inkH;
    for (int letter : {1, 11, 12, 13}) {
        IndexInk(cr, letter, rankPx, &inkW, &inkH);
        widest = std::max(widest, inkW);
    }
    IndexInk(cr, 1, rankPx, &inkW, &capH);
    IndexInk(cr, 1, rankPx / scale, &column, &inkH);
    if (!marked)
        column = widest;
    icx = std::max(icx, margin + column / 2);
    // The four-colour faces' larger index of a 2 to 10 stands no further in
    // than the standard faces' column: it grows toward the card's edge, so
    // that their pips keep the standard faces' field and size.
    double inner = icx + column / 2;
    if (!marked) {
        const NumberColumn own = NumberColumnOf(cr, w, h, scale), standard = NumberColumnOf(cr, w, h, 1);
        inner = std::min(own.inner, standard.inner);
        icx = std::max(margin + own.digits / 2, std::min(own.centre, inner - own.digits / 2));
        inner = std::max(inner, icx + own.digits / 2);
    }
    double narrow = 1, digitW, digitH;
    bool fit = false;
    if (rank != 10) {
        IndexInk(cr, rank, rankPx, &inkW, &inkH);
        IndexInk(cr, 2, rankPx, &digitW, &digitH);
        narrow = std::min(1.0, column / inkW);
        fit = rank > 10 && inkH > digitH;
        rankCy = std::max(rankCy, margin + (fit ? digitH : inkH) / 2);
    }
    TenLayout ten{};
    if (rank == 10)
        ten = LayOutTen(cr, rankPx, w, icx, margin, inner);
    double suitCy = rankCy + 0.37 * rankPx + h * 0.025 + suitPx / 2;
    const double markPx = std::min(capH, column), markCy = rankCy, markCx = w - icx;
    SetColour(cr, ink);
    for (int corner = 0; corner < 2; ++corner) {
        bool flip = corner == 1;
        double cx = flip ? w - icx : icx;
        RankIndex(cr, rank, cx, flip ? h - rankCy : rankCy, rankPx, flip, ten, icx, narrow, fit);
        DrawSuit(cr, suit, cx, flip ? h - suitCy : suitCy, suitPx, flip);
        if (marked)
            DrawSuit(cr, suit, flip ? w - markCx : markCx, flip ? h - markCy : markCy, markPx, flip);
    }
    if (rank == 1) {
        DrawSuit(cr, suit, w / 2, h / 2, w * (suit == kSpades ? 0.52 : 0.42));
        if (suit == kSpades && !small) {  // the ace of spades gets its ring
            cairo_set_line_width(cr, std::max(1.0, w / 70));
            cairo_arc(cr, w / 2, h / 2, w * 0.34, 0, 2 * 3.14159265358979);
            cairo_stroke(cr);
        }
    } else if (rank <= 10) {
        // The pips keep a pixel of paper for every 36 of the card's width to
        // the index columns and between them, at least one: three on the
        // largest cards, whose sheet the hilite looks shrink to a third for
        // the smallest, which keep one of them. The top pips stand a 20th of
        // the card lower than the index, as on printed cards.
        if (numbers.size == 0) {
            IndexInk(cr, 2, rankPx, &digitW, &digitH);
            const double gap = std::max(1.0, std::floor(w / 36));
            const double indexTop = std::max(h * 0.04 + 0.37 * rankPx, margin + digitH / 2) - digitH / 2;
            numbers.left = std::ceil(inner) + gap;
            numbers.top = std::floor(indexTop) + std::round(h / 20);
            numbers.width = w - 2 * numbers.left;
            numbers.height = h - 2 * numbers.top;
            numbers.size = PipSize(cr, numbers, gap);
        }
        const PipField &field = numbers;
        Pip pips[10];
        int n = PipLayout(rank, pips);
        for (int i = 0; i < n; ++i)
            DrawSuit(cr, suit, field.X(pips[i]), field.Y(pips[i]), field.size, pips[i].y > 0.5);
    } else {
        // The frame stands a twentieth of the card's width clear of the columns.
        double px0 = icx + std::max(column, suitPx) / 2 + w / 20, py0 = h * 0.1;
        px0 += FrameWidth(w - 2 * px0) / 2;
        Court(cr, rank, suit, st, px0, py0, w - 2 * px0, h - 2 * py0);
    }
    cairo_restore(cr);
}

void Sheet(const std::string &name, int cw, int ch, const FaceStyle &st) {
    Canvas c(13 * cw, 4 * ch);
    PipField numbers{};
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            Face(c.cr(), (rank - 1) * cw, suit * ch, cw, ch, rank, suit, st, numbers);
    c.Save(name, true);
}

}  // namespace

void MakeCardFaces() {
    const int sizes[5][2] = {{48, 68}, {56, 80}, {72, 100}, {90, 125}, {108, 150}};
    Rgb white = Hex(0xFFFFFF);
    // Look 1 (cards for an empty pile) is blue, look 2 (other moves) yellow.
    Rgb look1 = Hex(0xC9DCFF), look2 = Hex(0xFFEB99);
    for (int i = 0; i < 5; ++i) {
        Sheet("faces/standard-" + std::to_string(sizes[i][0]) + ".xpm", sizes[i][0], sizes[i][1], Standard(white));
        Sheet("faces/fourcolour-" + std::to_string(sizes[i][0]) + ".xpm", sizes[i][0], sizes[i][1], FourColour(white));
    }
    FaceStyle s1 = Standard(look1), s2 = Standard(look2), a1 = FourColour(look1), a2 = FourColour(look2);
    s1.panel = a1.panel = Mix(look1, white, 0.5);
    s2.panel = a2.panel = Mix(look2, white, 0.5);
    Sheet("faces/standard-hilite1.xpm", 108, 150, s1);
    Sheet("faces/standard-hilite2.xpm", 108, 150, s2);
    Sheet("faces/fourcolour-hilite1.xpm", 108, 150, a1);
    Sheet("faces/fourcolour-hilite2.xpm", 108, 150, a2);
}

void MakeSpecialFace() {
    Canvas c(108, 150);
    cairo_t *cr = c.cr();
    c.Fill(Hex(0xFFFFFF));
    RoundRect(cr, 8, 8, 92, 134, 8);
    SetColour(cr, Hex(0x4B2C83));
    cairo_fill(cr);
    const double spots[8][2] = {{20, 20}, {88, 20}, {20, 62}, {88, 62}, {18, 100}, {90, 100}, {20, 130}, {88, 130}};
    for (int i = 0; i < 8; ++i) {  // confetti of suits around the owl
        SetColour(cr, i % 2 ? Hex(0xF2C14E) : Hex(0xF78FB3));
        DrawSuit(cr, i % 4, spots[i][0], spots[i][1], 12, i >= 4);
    }
    DrawMascot(cr, 54, 70, 70, MascotMood::Wink);
    Font f{"DejaVu Sans", true, false, 16};
    OutlinedText(cr, "JOKER", f, 54, 112, Align::Centre, Hex(0xF2C14E), Hex(0x2A1650), 3);
    c.Save("faces/special.xpm", true);
}

}  // namespace art
