// Stand-in until the score box is built: it draws nothing.
#include "engine/CGame.h"

void CGame::ReallyDrawScore(short) {}
