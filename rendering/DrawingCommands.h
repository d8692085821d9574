// Drawing commands: a caller sets the mode and its parameters in these
// globals and calls Draw() of the target view, whose executor runs the
// command and sets the mode back to kNoDrawingMode.
#pragma once

#include "platform/WEXGeometry.h"

class WEXView;
class WEXRegion;
class ZAVOffscreen;

// What the stack commands draw, filled by the stack before it issues one.
struct StackPicture {
    short count = 0;     // cards in the stack
    short capacity = 0;  // places in the stack
    WEXRect top;         // place of the top card (card count)
    WEXRect first;       // place of card 1
    WEXRect last;        // place of the last card the stack holds (card capacity)
    WEXRect emptySpot;   // where the empty pile is drawn
    bool topFaceUp = false;
    short topValue = 0;
    short topSuit = 0;
};

enum DrawingMode : short {
    kNoDrawingMode = 0,
    kCopyFromOffscreen1 = 1,
    kCopyFromOffscreen2 = 2,
    kCopyFromCardsView = 4,
    kCopyFromBackgroundView = 5,
    kCopyFromCardBackView = 6,
    kCopyFromMovingPileView = 7,
    kDrawScore = 8,
    kDrawSplash = 9,  // window only
    kDrawPicture = 12,
    // 13 has no name: the offscreens accept it and draw nothing.
    kDrawClippedPicture = 14,
    kDrawImage8 = 15,
    kDrawScoreIndentation = 16,
    kDrawString = 18,
    kDrawImage32 = 19,
    kErase = 20,
    kCopyBackgroundThroughRgn = 21,
    kPaintWhite = 22,
    kFrameRect = 23,
    kFrameOval = 24,
    kFrameRoundRect = 25,  // window only
    kPaintRect = 26,
    kPaintBlendRgn = 27,
    kDrawStackHilited = 28,
    kDrawStack = 29,
    kDrawPileIndentation = 30,
    kDrawGreyedCard = 32,
    kDrawCornerPicture = 33,
    kSetNewMask = 34,
    kRestoreMask = 35
};

extern short gDrawingMode;
extern WEXRect gSrcRect;
extern WEXRect gDestRect;
extern WEXView *gDrawView;  // where card drawing goes: an offscreen, never the window
extern short gHiliteMode;   // 2 normal; 0 and 1 the two hilited looks
extern short gPictID;
extern const StackPicture *gTheStack;  // the stack of kDrawStack and kDrawStackHilited
extern short gScoreToDraw;
extern unsigned short gBlendAmount;
extern WEXRegion *gBlendHiliteRgn;
extern WEXRegion gNewMask;
extern char *gTheString;
extern ZAVOffscreen *gOffscreen1;  // the composed table
extern ZAVOffscreen *gOffscreen2;  // scratch while cards move
