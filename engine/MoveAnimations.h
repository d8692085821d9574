// Move kinds and the animations they choose. The animations themselves are
// CGame members (DoAnimation, DoMultiCardAnimation and the ones they call,
// declared in CGame.h); each move passes one of these kinds.
#pragma once

#include "rendering/MoveKinds.h"
