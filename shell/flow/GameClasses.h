// The game classes by the name the Game menu shows.
#pragma once

class CGame;

// A new object of the class named name, or null when no class has that name.
CGame *NewGameOfName(const char *name);

// Test seam: when set, it makes the game objects instead of the game table.
extern CGame *(*gGameMakerForTest)(const char *name);
