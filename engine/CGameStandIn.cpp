// Stand-in until the score box is built: the box draws nothing.
#include "engine/CGame.h"

void CGame::ReallyDrawScore(short) {}
