// The games by game id, in the Game menu's order, and the factory that makes
// a game class from its menu name.
#pragma once

#include "engine/GameTraits.h"
#include "games/GameHeader.h"
#include "rendering/TableState.h"

class CGame;

typedef CGame *(*GameFactory)();

struct GameTableEntry {
    short id;          // game id: the place in the Game menu
    const char *name;  // the menu text the factory compares
    const char *className;
    GameFactory make;  // null while the class is not part of the program
    GameTraits traits;
    GameHeader header;  // the class's own
};

extern const GameTableEntry kGameTable[kGameCount];

// The entry of that exact name, or null.
const GameTableEntry *FindGameByName(const char *name);
// A new game object of the class registered under `name`, with its traits;
// null when no class of that name is part of the program.
CGame *MakeGameByName(const char *name);
// The traits of the game of that id (the defaults outside the table).
const GameTraits &TraitsOfGame(short id);
// The piles of the game of that id; the most a game has outside the table.
short PilesOfGame(short id);
// Gives `game` the traits of the game of that name (the defaults for a name
// not in the table).
void GiveTraitsOfName(CGame *game, const char *name);
