// Stand-in until the game flow exists.
#include "shell/GameFlow.h"

short gGameChoice = 0;
unsigned char gCheatMode = 0;
