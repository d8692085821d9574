// The twenty-three games in game-id order: name, file stem, colour, rules.
#pragma once

namespace art {

struct GameInfo {
    const char *name;
    const char *stem;           // file names of its back, help screen and title
    unsigned colour;            // its card back and title colour
    const char *rules;          // the few lines of its help screen
    const char *tip = nullptr;  // the help screen's footer, when not the usual one
};

extern const GameInfo kGames[23];

}  // namespace art
