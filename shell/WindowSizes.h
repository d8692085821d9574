// The table and card dimensions of the current window size.
#pragma once

extern short gWindowSize;    // 1 to 7
extern short gWindowWidth;   // table width in pixels
extern short gWindowHeight;  // table height in pixels
extern short gCardWidth;
extern short gCardHeight;
extern short gCardCurve;     // corner oval of a card, in pixels
