/*
 * Draws fanned piles that show nothing when empty, and the one-card places of a pyramid, whose
 * hiliting, hit testing and removal depend on the neighbouring places named in fLiesOn* and
 * fLainOn*. An empty CNoEmptyPlayPile is drawn only in cheat mode, and then as an erase of its
 * spot. A pyramid place clips its hilites so that the cards lying on it stay on top, refuses hits
 * while covered, and repaints what its card hid once the card is removed. Neighbours are looked up
 * through GamePile, so 0 or an out-of-range number means no neighbour.
 */
#include "engine/CNoEmptyPlayPile.h"

#include "engine/CGame.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "platform/View.h"
#include "rendering/DrawingCommands.h"
#include "rendering/WindowSizes.h"

void CNoEmptyPlayPile::Draw() {
    if (fCount >= 1) {
        CPile::Draw();
        return;
    }
    // Empty and not cheating: nothing is drawn, and whatever is already on the spot stays.
    if (!gCheatMode)
        return;
    // With fCount 0, GetCardRect maps both calls to place 1, so the erased area is the first
    // place's rect.
    WEXRect r, top;
    GetCardRect(0, &r);
    GetCardRect(fCount, &top);
    r.Union(&top);
    gSrcRect = r;
    gDestRect = r;
    IssueDrawing(gDrawView, kErase);
}

// The pile of that number in the current game, or null.
static CPile *GamePile(short number) {
    if (!gGame || number < 1 || number > gGame->fNumPiles)
        return nullptr;
    return gGame->fPiles[number];
}

// The outline of the card on a lain-on pile, when that pile holds one.
static bool CoverOf(short number, WEXRegion *region) {
    CPile *pile = GamePile(number);
    if (!pile || pile->GetNumberOfCards() < 1)
        return false;
    WEXRound round;
    // A pyramid place holds at most one card, so place 1 is the whole cover.
    pile->GetCardRect(1, &round.rect);
    round.SetRound(gCardCurve, gCardCurve);
    region->Set(&round);
    return true;
}

bool CPyramidPile::IsCovered() {
    CPile *left = GamePile(fLainOnLeft);
    CPile *right = GamePile(fLainOnRight);
    // A cover counts only while it still holds a card; once both are emptied the place is
    // uncovered.
    return (left && left->GetNumberOfCards() > 0) || (right && right->GetNumberOfCards() > 0);
}

bool CPyramidPile::PushUncoveredClip() {
    if (!gDrawView)
        return false;
    // Starts from the view's current mask, so a clip already in force still applies on top of the
    // subtracted covers.
    fClip.Set(gDrawView->GetMask());
    WEXRegion cover;
    if (CoverOf(fLainOnLeft, &cover))
        fClip.Subtract(&cover);
    if (CoverOf(fLainOnRight, &cover))
        fClip.Subtract(&cover);
    gDrawView->PushMask(&fClip);
    return true;
}

void CPyramidPile::HiliteCard(short card, short hintKind) {
    const bool pushed = PushUncoveredClip();
    DrawCardHilited(card, hintKind);
    // Pops only what was pushed, keeping the mask stack balanced when there is no view.
    if (pushed)
        gDrawView->PopMask();
}

void CPyramidPile::UnhiliteCard(short card) {
    const bool pushed = PushUncoveredClip();
    DrawCardUnhilited(card);
    if (pushed)
        gDrawView->PopMask();
}

void CPyramidPile::GetCardHiliteRgn(short card, WEXRegion *region) {
    WEXRound round = RoundPlace(card);
    region->Set(&round);
    WEXRegion cover;
    if (CoverOf(fLainOnLeft, &cover))
        region->Subtract(&cover);
    if (CoverOf(fLainOnRight, &cover))
        region->Subtract(&cover);
}

void CPyramidPile::RemoveTopCard(short *value, short *suit, unsigned char redrawTop, unsigned char drawEmptied) {
    if (fCount < 1) {
        CPile::RemoveTopCard(value, suit, 0, 0);
        return;
    }
    // The hole is measured before removal, because afterwards fCount is one lower and
    // GetCardRect(fCount) names a different place.
    WEXRect hole;
    GetCardRect(fCount, &hole);
    // redrawTop is held back here so that the top is drawn only after the neighbours beneath have
    // been repainted into the hole.
    CPile::RemoveTopCard(value, suit, 0, drawEmptied);
    if (drawEmptied == 1 && gDrawView) {
        // Bring back, only inside the hole, what this card hid of the cards beneath.
        fClip.Set(&hole);
        gDrawView->PushMask(&fClip);
        if (CPile *left = GamePile(fLiesOnLeft))
            left->Draw();
        if (CPile *right = GamePile(fLiesOnRight))
            right->Draw();
        gDrawView->PopMask();
    }
    if (redrawTop == 1)
        DrawTopCard();
}

WEXPoint CPyramidPile::RectInPile(WEXRect *r) {
    WEXPoint answer;
    answer.Set(-1, -1);
    // An empty or covered place answers (-1, -1), so nothing can be dropped onto it; unlike CPile,
    // an empty spot never answers.
    if (fCount < 1 || IsCovered())
        return answer;
    short area = fCards[fCount]->RectInMe(r);
    if (area >= 0)
        answer.Set(fCount, area);
    return answer;
}
