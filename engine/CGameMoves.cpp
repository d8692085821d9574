// The moves: every change of the cards on the table is recorded for undo,
// animated, composed in Offscreen 1 and copied to the window here, and
// followed by the turn-up of an uncovered card and by autoplay.
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "engine/MoveAnimations.h"
#include "platform/WEXApp.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

namespace {

bool FollowedByAutoPlay(short kind, bool deckTurnToo) {
    return kind == kMoveDropped || kind == kMoveThrown || kind == kMoveDoubleClick || kind == kMoveTurnOver ||
           (deckTurnToo && kind == kMoveFromDeck);
}

// A pile must have room for what lands on it; a move into a full pile is
// taken as no move at all.
bool HasRoom(CPile *p, int cards) { return p->GetNumberOfCards() + cards <= p->fCapacity; }

void Pause(unsigned ms) { SleepUntilFrameCounter(GetFrameCounter() + ms); }

}  // namespace

void CGame::ClearLandingPlace(short to, WEXRect place, short clearMode) {
    WEXRect maxRect;
    Pile(to)->GetMaxPileRect(&maxRect);
    place.Intersect(&maxRect);
    if (!place.IsEmpty() && to < fFirstFoundation) {
        gSrcRect = place;
        gDestRect = place;
        IssueDrawing(gDrawView, clearMode);
    }
}

// Steps shared by MoveCard and DoForceMove once the animation has run: clear
// the landing slot (mode 21 restores the background through the card's
// shape, mode 20 erases the whole slot), move the card between the piles
// and copy what changed to the window; on a headless table only the card
// moves and its pile fits itself to it.
void CGame::LandCard(short from, short to, short kind, short clearMode) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    const bool drawn = !gServices().Headless();
    WEXRect next;
    if (kind != kMoveNone && drawn) {
        gDrawView = gOffscreen1;
        dst->GetCardRect(static_cast<short>(dst->GetNumberOfCards() + 1), &next);
        ClearLandingPlace(to, next, clearMode);
    }
    if (kind != kMoveTurnOver) {
        const unsigned char face = src->Place(src->GetNumberOfCards())->fFaceUp;
        short value, suit;
        src->RemoveTopCard(&value, &suit, 0, 0);
        dst->AddNewCard(value, suit, face, 0);
    }
    gDrawView = gOffscreen1;
    dst->CheckForAdjustment();
    if (!drawn)
        return;
    dst->Draw();
    WEXRect pileRect;
    dst->GetPileRect(&pileRect);
    if (kind != kMoveNone) {
        next.Union(&pileRect);
        CopyToWindow(kCopyFromOffscreen1, next);
    }
}

void CGame::TurnUpUncovered(short from, unsigned char thirdArg) {
    CPile *src = Pile(from);
    if (from == 1 || !src || src->GetNumberOfCards() < 1)
        return;
    const short top = src->GetNumberOfCards();
    if (!src->Place(top)->fFaceUp)
        DoForceMove(from, top, from, 1, 1, thirdArg, kMoveTurnOver);
}

short CGame::PlanMove(short from, short card, short *to, short *kind, int run, bool flip) {
    if (*kind != kMoveNone && (!Pile(*to) || (*to != from && !HasRoom(Pile(*to), run))))
        *kind = kMoveNone;
    if (*kind == kMoveNone) {
        // The cards go back, and a return is no move to take back.
        *to = from;
        return card;
    }
    gMovedACard = 1;
    short toIdx = static_cast<short>(Pile(*to)->GetNumberOfCards() + 1);
    if (from == *to) {
        *kind = kMoveTurnOver;
        toIdx = Pile(*to)->GetNumberOfCards();
    }
    if (!gDoingUndo)
        gUndoManager.AddMove(from, card, *to, toIdx, flip);
    return toIdx;
}

void CGame::MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                     short kind) {
    CPile *src = Pile(from);
    if (!src || src->GetNumberOfCards() < 1 || !rect)
        return;
    const short toIdx = PlanMove(from, card, &to, &kind, 1, flip != 0);
    DoAnimation(kind, velocity, rect, from, card, to, toIdx, flip);
    LandCard(from, to, kind, kCopyBackgroundThroughRgn);
    if (kind != kMoveNone)
        src->CheckForAdjustment();
    if (kind != kMoveNone && kind != kMoveTurnOver && !gDoingUndo)
        TurnUpUncovered(from, 0);
    if (gAutoPlayUpOn == 1 && !gDoingUndo && FollowedByAutoPlay(kind, true))
        SmartAutoPlay();
}

void CGame::MoveSequenceOfCards(WEXPoint velocity, WEXRect *rect, short from, short card, short to, short kind) {
    CPile *src = Pile(from);
    if (!src || card < 1 || card > src->GetNumberOfCards() || !rect)
        return;
    // A run dropped on its own pile goes back: only a single card turns
    // over in place, and undoing a run so recorded would turn its top card.
    if (to == from)
        kind = kMoveNone;
    const int run = src->GetNumberOfCards() - card + 1;
    const short toIdx = PlanMove(from, card, &to, &kind, run, false);
    DoMultiCardAnimation(kind, velocity, rect, from, card, to, toIdx, src->fDV);
    if (!gDoingUndo)
        TurnUpUncovered(from, 1);
    src->CheckForAdjustment();
    Pile(to)->CheckForAdjustment();
    if (gAutoPlayUpOn == 1 && !gDoingUndo && FollowedByAutoPlay(kind, false))
        SmartAutoPlay();
}

void CGame::DoForceMove(short from, short card, short to, unsigned char, unsigned char flip, unsigned char,
                        short kind) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    if (!src || !dst || src->GetNumberOfCards() < 1 || (to != from && !HasRoom(dst, 1)))
        return;
    const short toIdx = static_cast<short>(dst->GetNumberOfCards() + (from != to ? 1 : 0));
    if (!gDoingUndo)
        gUndoManager.AddForceMove(from, card, to, toIdx, flip != 0);
    WEXRect r;
    src->GetCardRect(card, &r);
    DoAnimation(kind, gVelocity, &r, from, card, to, toIdx, flip);
    LandCard(from, to, kind, kErase);
    if (kind != kMoveNone && kind != kMoveTurnOver && (!gDoingUndo || gDoingDeal == 1))
        TurnUpUncovered(from, 0);
    src->CheckForAdjustment();
}

void CGame::FlipPile(short from, short to) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    if (!src || !dst || from == to || !HasRoom(dst, src->GetNumberOfCards()))
        return;
    if (!gDoingUndo)
        gUndoManager.AddMove(static_cast<short>(-from), 0, to, 0, false);
    TurnPileOver(from, to);
}

void CGame::TurnPileOver(short from, short to) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    if (!src || !dst || from == to || !HasRoom(dst, src->GetNumberOfCards()))
        return;
    const short n = src->GetNumberOfCards();
    for (short i = 0; i < n; i++) {
        const unsigned char face = src->Place(src->GetNumberOfCards())->fFaceUp;
        short value, suit;
        src->RemoveTopCard(&value, &suit, 0, 0);
        dst->AddNewCard(value, suit, face ? 0 : 1, 0);
    }
    gDrawView = gOffscreen1;
    src->Draw();
    dst->Draw();
    src->CopyFromOffscreen1();
    dst->CopyFromOffscreen1();
    gServices().PlaySound(5001);
}

void CGame::FlashDeck() {
    CPile *deck = Pile(1);
    if (!deck)
        return;
    gDrawView = gOffscreen1;
    deck->Hilite();
    deck->CopyFromOffscreen1();
    Pause(8);
    deck->CPile::Unhilite();
    deck->CopyFromOffscreen1();
}

void CGame::FlipDeck(unsigned char animate) {
    CPile *deck = Pile(1);
    if (!deck)
        return;
    if (animate == 1 && (deck->GetNumberOfCards() > 0 || fFlashEmptyDeck))
        FlashDeck();
    if (fDealToPile != 0) {
        for (short i = 1; i <= fCardsPerTurn && deck->GetNumberOfCards() > 0; i++) {
            const short top = deck->GetNumberOfCards();
            if (fCardsPerTurn < 2 || i == 1) {
                WEXRect r;
                deck->GetCardRect(top, &r);
                MoveCard(gVelocity, &r, 1, top, fDealToPile, 1, kMoveFromDeck);
            } else {
                DoForceMove(1, top, fDealToPile, 0, 1, 0, kMoveFromDeck);
            }
        }
    }
    SetOpenHandCursor();
}

void CopyOffscreen1ToWindow() {
    if (WEXWindow *window = gServices().TableWindow())
        CopyToWindow(kCopyFromOffscreen1, window->bounds);
}

void CopyOffscreen2ToWindow() {
    if (WEXWindow *window = gServices().TableWindow())
        CopyToWindow(kCopyFromOffscreen2, window->bounds);
}
