// Stand-in until the game flow exists: the game-flow flags the engine reads.
#pragma once

extern short gGameChoice;         // game id 0 to 22
extern unsigned char gCheatMode;  // the next click is a cheat click
