/*
 * Renders the help pictures and the game title strips with cairo onto Canvas objects and saves
 * each one as XPM. MakeHelpScreens sends every kGames entry, then every kTopics entry, through
 * Screen. Screen paints one 400 x 300 page in a fixed order: background, header bar and rule,
 * outlined title, four suit symbols, body text, the optional Footer, then a 1-pixel frame.
 * MakeGameTitles paints a separate 300 x 40 gradient strip per game. Later paint covers earlier
 * paint, so that order decides what sits on top.
 */
#include "HelpScreens.h"

#include <string>

#include "GameList.h"
#include "Paint.h"
#include "Suits.h"

namespace art {
namespace {

// Page size. Footer and Screen place everything relative to it; for example, the fan's pivot is at
// (kW - 52, kH - 10) = (348, 290).
const int kW = 400, kH = 300;

// One help topic: stem names its file help/topic-<stem>.xpm, title goes in the header bar, and
// text is the body.
struct Topic {
    const char *stem, *title, *text;
};

// Help topics 1 to 5; topic 2 is the music topic, whose header the music
// preferences dialog shares.
const Topic kTopics[5] = {
    {"playing", "Playing",
     "Drag cards with the mouse, or double-click a card to send it where it fits best. Backspace undoes a move and "
     "Space turns the deck.\n\n"
     "Hold a value key (A, 2 to 9, 0 for ten, J, Q, K) or a suit key (S, C, D, H) to light up those cards. Hold "
     "Shift to show or hide the playable cards.\n\n"
     "The buttons at the top right start a new game, give up, or open this help."},
    {"music", "Music",
     "Tick Music in the Options menu to play songs from the Music folders; the M key skips to the next song.\n\n"
     "Music Preferences sets the volume and your own play list, or hands the songs to an external MIDI player.\n\n"
     "Add your own .mid files to the Music folder in ~/.vantu/ZAV."},
    {"options", "Options",
     "Preferences sets the table size, left- or right-handed cursors, flying cards, automatic play to the "
     "foundations, the score box, spoken comments and the alternative card faces.\n\n"
     "Winnable Deals Only deals games known to have a solution. Cheat offers a little help with the deal in "
     "play; your statistics remember it."},
    {"statistics", "Statistics",
     "Every deal counts in the statistics of the player at the table: wins and losses, streaks, scores and "
     "times, for each game.\n\n"
     "Open them from the Players menu or by clicking the score box. Save as Challenge writes the deal to a file, "
     "so that friends can play the very same cards."},
    {"backgrounds", "Backgrounds",
     "Background in the Options menu chooses the table: patterns are tiled, pictures stretched over the table, "
     "gradients shaded from top to bottom.\n\n"
     "Drop your own XPM pictures into the Backgrounds folder in ~/.vantu/ZAV: one wider than high is stretched, "
     "any other is tiled as a pattern. A file ending in .gradient with one line such as "
     "\"Dusk 1000 1800 4000 F000 9000 4000\" (top, then bottom red, green and blue) adds a gradient."},
};

// A small fan of cards in the bottom corner, and a tip beside it.
void Footer(cairo_t *cr, const std::string &tip) {
    // Ranks of the three fanned cards, left to right, passed to RankText.
    const int ranks[3] = {13, 1, 7};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kW - 52, kH - 10);
        // Each card turns about the same pivot, by -0.3, 0 and 0.3 radians. The card is drawn from
        // y -58 to -16 above that pivot, so the fan spreads upward from the page's bottom edge.
        cairo_rotate(cr, (i - 1) * 0.3);
        BlankCard(cr, -15, -58, 30, 42, 3, Hex(0x55606E), 1);
        // Gives suits 1, 2 and 3 for the three cards; suit 0 never appears in the fan.
        int suit = (i + 1) % 4;
        SetColour(cr, IsRed(suit) ? Hex(0xC8102E) : Hex(0x151515));
        InkText(cr, RankText(ranks[i]), Font{"DejaVu Serif", true, false, 10}, -9, -51);
        DrawSuit(cr, suit, 0, -35, 14);
        cairo_restore(cr);
    }
    // The tip box spans x 16 to 296 and y 242 to 286, clear of the fan in the right-hand 104
    // pixels. The text inside starts 10 in and wraps at kW - 140 = 260, ending 10 short of the
    // box's right edge.
    RoundRect(cr, 16, kH - 58, kW - 120, 44, 6);
    SetColour(cr, Hex(0xEFE6CC));
    cairo_fill(cr);
    SetColour(cr, Hex(0x5A4A2A));
    Text(cr, tip, Font{"DejaVu Sans", false, true, 11.5}, 26, kH - 52, Align::Left, kW - 140);
}

// Paints and saves one help page named name. The accent colours the header bar and, mixed 0.5 with
// black, the title's outline.
void Screen(const std::string &name, const std::string &title, const std::string &text, Rgb accent,
            const std::string &tip) {
    Canvas c(kW, kH);
    cairo_t *cr = c.cr();
    c.Fill(Hex(0xFBF7EC));
    // The header bar is 44 high, with a 3-pixel rule in a second colour directly under it at y 44.
    cairo_rectangle(cr, 0, 0, kW, 44);
    SetColour(cr, accent);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 44, kW, 3);
    SetColour(cr, Hex(0xE2B23A));
    cairo_fill(cr);
    OutlinedText(cr, title, Font{"DejaVu Serif", true, false, 24}, 18, 7, Align::Left, Hex(0xFFFFFF),
                 Mix(accent, Hex(0x000000), 0.5), 2.5);
    // The four suit symbols sit at the bar's right end, 21 apart at x 308, 329, 350 and 371, on
    // the bar's mid-height y 22.
    for (int i = 0; i < 4; ++i) {
        SetColour(cr, Hex(0xFFFFFF), 0.85);
        DrawSuit(cr, i, kW - 92 + i * 21, 22, 15);
    }
    SetColour(cr, Hex(0x2A2A2A));
    // The body starts at y 60, below the 47-pixel header, with 20-pixel margins on both sides.
    Text(cr, text, Font{"DejaVu Sans", false, false, 13.5}, 20, 60, Align::Left, kW - 40);
    // Topics pass an empty tip, so only game pages get the card fan and the tip box.
    if (!tip.empty())
        Footer(cr, tip);
    // The half-pixel offset puts the 1-pixel stroke on whole pixel rows and columns instead of
    // spreading it across two.
    cairo_rectangle(cr, 0.5, 0.5, kW - 1, kH - 1);
    SetColour(cr, Hex(0x55606E));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    c.Save(name, true);
}

}  // namespace

void MakeHelpScreens() {
    for (size_t i = 0; i < kGameListSize; ++i) {
        const GameInfo &g = kGames[i];
        // Each game's header bar is its colour mixed 0.1 with black. Entries whose tip is nullptr
        // get the shared footer line.
        Screen(std::string("help/") + g.stem + ".xpm", g.name, g.rules, Mix(Hex(g.colour), Hex(0x000000), 0.1),
               g.tip ? g.tip : "Double-click a card to send it where it fits. Backspace takes back a move.");
    }
    // Every topic shares one accent and gets no footer; for example, the music entry becomes
    // help/topic-music.xpm.
    for (const Topic &t : kTopics)
        Screen(std::string("help/topic-") + t.stem + ".xpm", t.title, t.text, Hex(0x1F3A68), "");
}

void MakeGameTitles() {
    for (size_t i = 0; i < kGameListSize; ++i) {
        const GameInfo &g = kGames[i];
        Canvas c(300, 40);
        cairo_t *cr = c.cr();
        Rgb colour = Hex(g.colour);
        // A horizontal gradient across the full 300-pixel width, from the game colour mixed 0.25
        // with black at the left to the colour mixed 0.15 with white at the right. The pattern can
        // be destroyed once painted, because cairo_set_source keeps its own reference.
        cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 300, 0);
        Rgb a = Mix(colour, Hex(0x000000), 0.25), b = Mix(colour, Hex(0xFFFFFF), 0.15);
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        // The frame is inset 2.5 so the 1-pixel line falls on whole pixels, 2 pixels in from each
        // edge.
        cairo_rectangle(cr, 2.5, 2.5, 295, 35);
        SetColour(cr, Hex(0xE2B23A), 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The name is centred on x 150, the strip's midpoint, with an outline of width 3 rather
        // than the 2.5 used on help page titles.
        OutlinedText(cr, g.name, Font{"DejaVu Serif", true, false, 24}, 150, 4, Align::Centre, Hex(0xF7E3A1),
                     Mix(colour, Hex(0x000000), 0.6), 3);
        c.Save(std::string("titles/") + g.stem + ".xpm", true);
    }
}

}  // namespace art
