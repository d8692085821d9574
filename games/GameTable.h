// The twenty-three games by game id, in the Game menu's order, and the
// factory that makes a game class from its menu name.
#pragma once

#include "rendering/TableState.h"

class CGame;

typedef CGame *(*GameFactory)();

struct GameTableEntry {
    short id;            // game id: the place in the Game menu
    const char *name;    // the menu text the factory compares
    const char *className;
    GameFactory make;    // null while the class is not part of the program
};

extern const GameTableEntry kGameTable[kGameCount];

// The entry of that exact name, or null.
const GameTableEntry *FindGameByName(const char *name);
// A new game object of the class registered under `name`; null when no
// class of that name is part of the program.
CGame *MakeGameByName(const char *name);
