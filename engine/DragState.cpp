/*
 * Holds the storage for the drag state that the engine shares, and measures how far a rectangle's
 * top-left corner has moved.
 */
#include "engine/DragState.h"

#include <cstdlib>

short gStartPile = 0, gStartCard = 0;
short gStartValue = 0, gStartSuit = 0;
WEXRect gStartRect;
int gClickDownTime = 0;
unsigned char gChosen = 0;
unsigned char gChoseChange = 0;
short gLastPile = 0, gLastCardNumber = 0;
WEXPoint gOldMouse, gTheMouse;
WEXPoint gLocArray[10];
short gLastIndex = 0, gIndex = 0, gNumValidEntries = 0;
int gLastTicks = 0;
short gXOffset = 0, gYOffset = 0;
WEXRect gTempRect, gNewRect, gLastRect;
WEXPoint gCardDragVelocity;
unsigned char gNewAndOldIntersect = 0;
int gVertOffset = 0;
int gNumCardsToMove = 0;
short gCardValues[105] = {}, gCardSuits[105] = {};
WEXRect gOffscreenPileDrawinRect;

// Only the corners count: a left of 10 against 13 and a top of 20 against 16 give 3 + 4 = 7,
// whatever the sizes.
int DistanceMoved(const WEXRect &a, const WEXRect &b) { return std::abs(a.left - b.left) + std::abs(a.top - b.top); }
