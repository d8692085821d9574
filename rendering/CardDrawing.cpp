/*
 * Draws cards, backs, empty piles, greyed cards and the redeal button by filling gSrcRect and
 * gDestRect and issuing one drawing command to gDrawView, whose Draw runs it. After each command
 * the mode is reset to kNoDrawingMode. Callers choose gDrawView first, except for
 * DrawRedealButton, which sets Offscreen 1 itself. Face sources are the cells of gCardRects.
 */
#include "rendering/CardDrawing.h"

#include "platform/View.h"
#include "platform/WEXDebug.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/TableState.h"
#include "rendering/ZAVOffscreen.h"

WEXColor gMyBlackColor{};
WEXColor gMyWhiteColor{};
WEXColor gMyExtraLightGrayColor{};
WEXColor gMyLightGrayColor{};
WEXColor gMyGrayColor{};
WEXColor gMyDarkGrayColor{};
WEXColor gMyRedColor{};
WEXColor gMyBlueColor{};

// Each colour takes three components from 0 to 65535, with white at the top.
void SetUpColors() {
    gMyBlackColor.Set(0, 0, 0);
    gMyWhiteColor.Set(65535, 65535, 65535);
    gMyExtraLightGrayColor.Set(53000, 53000, 53000);
    gMyLightGrayColor.Set(37500, 37500, 37500);
    gMyGrayColor.Set(25000, 25000, 25000);
    gMyDarkGrayColor.Set(20000, 20000, 20000);
    gMyRedColor.Set(50000, 4000, 0);
    gMyBlueColor.Set(0, 0, 50000);
}

namespace {

// A null target still sets and clears the mode, so no command is left pending in gDrawingMode.
void Issue(WEXView *target, short mode) {
    gDrawingMode = mode;
    if (target)
        target->Draw();
    gDrawingMode = kNoDrawingMode;
}

// Maps suit row and value to the gCardRects index: suit 3, value 12 gives 2 x 13 + 12 = 38.
// Outside 1 to 52 it returns an empty rectangle.
WEXRect FaceCell(short value, short suit) {
    const int entry = (suit - 1) * 13 + value;
    return entry >= 1 && entry <= 52 ? gCardRects[entry] : WEXRect();
}

}  // namespace

void DrawCard(short value, short suit, WEXRect *rect, unsigned char faceUp) {
    if (!faceUp) {
        DrawCardBack(rect);
        return;
    }
    gDestRect = *rect;
    // A value below 1 means no card: the background is copied back, with the same rectangle as
    // source and destination.
    if (value < 1) {
        gSrcRect = *rect;
        Issue(gDrawView, kCopyFromBackgroundView);
        return;
    }
    gSrcRect = FaceCell(value, suit);
    Issue(gDrawView, kCopyFromCardsView);
}

void DrawCardBack(WEXRect *rect) {
    gSrcRect.Set(0, 0, gCardWidth, gCardHeight);
    gDestRect = *rect;
    Issue(gDrawView, kCopyFromCardBackView);
}

void DrawEmptyPile(WEXRect *rect) {
    gSrcRect = *rect;
    gDestRect = *rect;
    Issue(gDrawView, kErase);
    // The indentation is drawn from a fixed 48 x 68 source, after the erase, so it lands on clean
    // ground.
    gSrcRect.Set(0, 0, 48, 68);
    gDestRect = *rect;
    Issue(gDrawView, kDrawPileIndentation);
}

void DrawGreyedOutCard(short value, short suit, WEXRect *rect, unsigned char faceUp) {
    if (!faceUp) {
        DrawCardBack(rect);
        return;
    }
    if (value < 1) {
        gSrcRect = *rect;
        gDestRect = *rect;
        Issue(gDrawView, kErase);
    } else if (suit > 0) {
        gSrcRect = FaceCell(value, suit);
        gDestRect = *rect;
        Issue(gDrawView, kDrawGreyedCard);
    }
}

void DrawRedealButton(WEXRect *rect, unsigned char pressed, short redealsLeft) {
    gDrawView = gOffscreen1;
    if (redealsLeft == 0)
        return;
    gPictID = pressed ? 801 : 800;
    gDestRect = *rect;
    Issue(gDrawView, kDrawImage8);
    // Only counts 1 and 2 get a mark; 10 (unlimited), other counts and the pressed picture stay
    // plain.
    if (pressed || (redealsLeft != 1 && redealsLeft != 2))
        return;
    // The count mark sits on a 4 x 6 box near the button's top-right corner.
    const WEXRect button = gDestRect;
    // With the button's right at 100 and top at 50, the mark box is 91 to 95 across and 53 to 59
    // down.
    gDestRect.Set(static_cast<short>(button.right - 9), static_cast<short>(button.top + 3),
                  static_cast<short>(button.right - 5), static_cast<short>(button.top + 9));
    // The mark pictures are 701 and 702.
    gPictID = static_cast<short>(700 + redealsLeft);
    Issue(gDrawView, kDrawImage8);
}

void DrawShadow(WEXRect *) { VDebugStr("DrawShadow doesn't work yet."); }
