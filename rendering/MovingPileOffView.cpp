/*
 * Runs the one drawing command left in the globals for the moving pile view: a copy from Offscreen
 * 1, or, under the card mask, the card from the cards view or its painted hilite shape. The mode
 * is then cleared, so each command draws once.
 */
#include <cstdio>

#include "platform/WEXDebug.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"

CMovingPileOffView::~CMovingPileOffView() {}

void CMovingPileOffView::DoDraw() {
    switch (gDrawingMode) {
    case kNoDrawingMode: VDebugStr("drawing mode wasn't set"); break;
    case kCopyFromOffscreen1: CopyFrom(gOffscreen1, 1, &gSrcRect, &gDestRect); break;
    case kCopyFromCardsView:
        if (PushCardMask()) {
            if (gHiliteMode == 2) {
                CopyFrom(gCardsOffView, 1, &gSrcRect, &gDestRect);
            } else {
                // A hilited card is only its shape, painted.
                SetBlend(gHiliteMode == 0 ? 20000 : 40000);
                SetPenMode(4);
                Paint(&fScratch);
                SetPenMode(0);
            }
            PopMask();
        }
        break;
    case kErase: printf("kErase in CMovingPileOffView::DoDraw() not implemented\n"); break;
    default: VDebugStr("that drawing mode isn't supported yet."); break;
    }
    gDrawingMode = kNoDrawingMode;
}
