// Suit symbols as filled paths, in the sheet's row order.
#pragma once
#include <cairo.h>

#include "Paint.h"

namespace art {

enum Suit { kSpades = 0, kClubs = 1, kDiamonds = 2, kHearts = 3 };

// Fills the suit symbol centred on (cx, cy), `size` pixels high, with the
// current source; `flip` turns it upside down as on the lower half of a card.
void DrawSuit(cairo_t *cr, int suit, double cx, double cy, double size, bool flip = false);
// Sets the current path to the outline DrawSuit fills.
void SuitPath(cairo_t *cr, int suit, double cx, double cy, double size, bool flip = false);
bool IsRed(int suit);
const char *RankText(int rank);  // 1 "A" ... 13 "K"

}  // namespace art
