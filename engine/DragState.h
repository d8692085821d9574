// The state of one drag, from the press to its release. All start at zero.
#pragma once

#include "platform/WEXGeometry.h"

extern short gStartPile, gStartCard;  // the picked-up card
extern short gStartValue, gStartSuit;
extern WEXRect gStartRect;                // its rectangle at the press
extern int gClickDownTime;                // frame counter at the press
extern unsigned char gChosen;             // a legal target is lit
extern unsigned char gChoseChange;        // the lit target changed since the last update
extern short gLastPile, gLastCardNumber;  // the lit (or last lit) target
extern WEXPoint gOldMouse, gTheMouse;
extern WEXPoint gLocArray[10];  // ring of the last mouse positions
extern short gLastIndex, gIndex, gNumValidEntries;
extern int gLastTicks;
extern short gXOffset, gYOffset;
extern WEXRect gTempRect, gNewRect, gLastRect;
extern WEXPoint gCardDragVelocity;
extern unsigned char gNewAndOldIntersect;
extern int gVertOffset;
extern int gNumCardsToMove;
extern short gCardValues[105], gCardSuits[105];  // a dragged run, index 1 the bottom card (up to 104: Spider)
extern WEXRect gOffscreenPileDrawinRect;

// |left difference| + |top difference| of two rectangles.
int DistanceMoved(const WEXRect &a, const WEXRect &b);
