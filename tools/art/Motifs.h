// Small pictures drawn on the dated card backs and elsewhere.
#pragma once
#include <cairo.h>

namespace art {

enum class Motif {
    Pumpkin,
    Dove,
    Heart,
    Flower,
    Tie,
    Globe,
    Tree,
    Shamrock,
    TopHat,
    Cherries,
    Flag,
    Gear,
    Poppy,
    Leaf,
    Star,
    Moon
};

// Draws the motif centred on (cx, cy), about `size` pixels high.
void DrawMotif(cairo_t *cr, Motif m, double cx, double cy, double size);

}  // namespace art
