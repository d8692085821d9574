// Stand-in until the game classes are registered: no name has a class yet.
#include "shell/GameClasses.h"

CGame *NewGameOfName(const char *) { return nullptr; }
