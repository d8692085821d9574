// Every game in game-id order: name, file stem, card back, rules. The
// program's table of games lists the same names in the same order; its
// agreement test compares the two.
#pragma once

#include <cstddef>

namespace art {

enum class BackPattern { Lattice, Checks, Rings, Stripes, Scales, Weave, Dots, Stars, Waves, Web, Bricks, Triangles };

struct GameInfo {
    const char *name;
    const char *stem;           // file names of its back, help screen and title
    unsigned colour;            // its card back and title colour
    BackPattern pattern;        // the card back's pattern
    int suit;                   // the suit in the back's medallion, in Suits.h order (0 spades ... 3 hearts)
    const char *rules;          // the few lines of its help screen
    const char *tip = nullptr;  // the help screen's footer, when not the usual one
};

extern const GameInfo kGames[];
extern const size_t kGameListSize;

}  // namespace art
