// Zav the owl, the program's mascot, in a few moods.
#pragma once
#include <cairo.h>

namespace art {

enum class MascotMood { Neutral, Happy, Sad, Worried, Wink, Stern, Proud };

// Draws the owl centred on (cx, cy), `size` pixels high.
void DrawMascot(cairo_t *cr, double cx, double cy, double size, MascotMood mood);

}  // namespace art
