// Stand-in until the table window exists: window size 3 (636 x 400, cards 48 x 68).
#include "shell/WindowSizes.h"

short gWindowSize = 3;
short gWindowWidth = 636;
short gWindowHeight = 400;
short gCardWidth = 48;
short gCardHeight = 68;
short gCardCurve = 8;
