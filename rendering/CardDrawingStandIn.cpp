// Stand-in until the card faces exist: the same commands, face cells computed in place, no cursors.
#include "platform/View.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/WindowSizes.h"

// Computes the cell from the card size rather than reading gCardRects: value 1, suit 1 gives the
// top-left cell and value 13, suit 4 the bottom-right one. It checks no range.
static WEXRect FaceCell(short value, short suit) {
    short left = (value - 1) * gCardWidth;
    short top = (suit - 1) * gCardHeight;
    return WEXRect(left, top, left + gCardWidth, top + gCardHeight);
}

// Always issues to the current gDrawView; a null view only sets and clears the mode.
static void Issue(short mode) {
    gDrawingMode = mode;
    if (gDrawView)
        gDrawView->Draw();
    gDrawingMode = kNoDrawingMode;
}

void DrawCard(short value, short suit, WEXRect *rect, unsigned char faceUp) {
    if (!faceUp) {
        DrawCardBack(rect);
        return;
    }
    gDestRect = *rect;
    if (value < 1) {
        gSrcRect = *rect;
        Issue(kCopyFromBackgroundView);
        return;
    }
    gSrcRect = FaceCell(value, suit);
    Issue(kCopyFromCardsView);
}

void DrawCardBack(WEXRect *rect) {
    gSrcRect.Set(0, 0, gCardWidth, gCardHeight);
    gDestRect = *rect;
    Issue(kCopyFromCardBackView);
}

void DrawEmptyPile(WEXRect *rect) {
    gSrcRect = *rect;
    gDestRect = *rect;
    Issue(kErase);
    gSrcRect.Set(0, 0, 48, 68);
    gDestRect = *rect;
    Issue(kDrawPileIndentation);
}

void DrawGreyedOutCard(short value, short suit, WEXRect *rect, unsigned char faceUp) {
    if (!faceUp) {
        DrawCardBack(rect);
        return;
    }
    // gDestRect is set even when the value is positive and the suit is not, though nothing is
    // drawn then.
    gDestRect = *rect;
    if (value < 1) {
        gSrcRect = *rect;
        Issue(kErase);
    } else if (suit > 0) {
        gSrcRect = FaceCell(value, suit);
        Issue(kDrawGreyedCard);
    }
}

// Draws only the button picture, never a count mark. It switches gDrawView to Offscreen 1 for
// later callers even when redealsLeft is 0.
void DrawRedealButton(WEXRect *rect, unsigned char pressed, short redealsLeft) {
    gDrawView = gOffscreen1;
    if (redealsLeft == 0)
        return;
    gPictID = pressed ? 801 : 800;
    gDestRect = *rect;
    Issue(kDrawImage8);
}

// These cursor functions do nothing, so cursor steps during drawing change nothing on screen.
void MyShowArrowCursor() {}
void SetOpenHandCursor() {}
void SetClosedHandCursor() {}
void NextCursor() {}
