/*
 * Implements CPile: card places are allocated in one block and addressed 1..fCapacity, and the
 * lowest fCount of them hold cards. Layout goes through IPile or SetPileRects to place the rects
 * and SetPileBoundaries to set the room, after which CheckForAdjustment recomputes fDH and fDV as
 * the count changes and AdjustPileRects redraws through gOffscreen1. Drawing goes to the global
 * gDrawView, which several methods set themselves, and reaches the window by CopyToWindow from one
 * of two offscreens. The card pop-up keeps its state in globals shared by PopUpCard,
 * PopUpCardMouseMoved and PopUpCardMouseUp.
 */
#include "engine/CPile.h"

#include <algorithm>
#include <new>

#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "platform/View.h"
#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

CPile *gPopUpCardPile = nullptr;
int gPopUpCardNum = -666;
WEXRect gPopUpOldCardRect;
WEXRect gNewCardRect;
WEXRound gAdjacentRRect;
WEXRect gPopUpUnion;

CPile::~CPile() {
    // Cleared first so the pop-up globals never name a pile that is being destroyed.
    if (gPopUpCardPile == this)
        gPopUpCardPile = nullptr;
    DeleteCards();
}

void CPile::DeleteCards() {
    delete[] fCardBlock;
    fCardBlock = nullptr;
    // All kMaxCards pointers are nulled, not just those up to fCapacity, so Place and GetCardRect
    // find null rather than a freed card.
    for (short i = 1; i <= kMaxCards; i++)
        fCards[i] = nullptr;
    fCapacity = 0;
    fCount = 0;
}

bool CPile::NewCards(short capacity) {
    // With nothrow a failed allocation gives null and false instead of an exception; capacity 0
    // allocates nothing and still succeeds.
    fCardBlock = capacity > 0 ? new (std::nothrow) CCard[capacity] : nullptr;
    if (capacity > 0 && !fCardBlock)
        return false;
    for (short i = 1; i <= capacity; i++)
        fCards[i] = &fCardBlock[i - 1];
    return true;
}

void CPile::IPile(WEXRect *first, short dh, short dv, short capacity) {
    DeleteCards();  // a second layout with reinit must not leak the first places
    // Clamped to 0..kMaxCards because fCards has only kMaxCards + 1 slots: 120 becomes 104 and -3
    // becomes 0.
    capacity = std::max<short>(0, std::min<short>(capacity, kMaxCards));
    fCapacity = capacity;
    fReqDH = dh;
    fReqDV = dv;
    fMaxWidth = 0;
    fMaxHeight = 0;
    // On failure fCapacity drops to 0, so PlaceCards and Draw below touch no places.
    if (!NewCards(capacity)) {
        VDebugStr("Couldn't allocate Card!");
        fCapacity = 0;
    }
    PlaceCards(first, dh, dv, fCapacity);
    Draw();
}

void CPile::PlaceCards(WEXRect *first, short dh, short dv, short n) {
    // Example: first at (10, 20), dh 0, dv 15 puts place 3 at (10, 50).
    n = std::min(n, fCapacity);
    for (short i = 1; i <= n; i++) {
        WEXRect r = *first;
        r.Offset(static_cast<short>((i - 1) * dh), static_cast<short>((i - 1) * dv));
        fCards[i]->SetRect(&r);
    }
}

void CPile::SetPileRects(WEXRect *first, short dh, short dv, short n, unsigned char reinit) {
    if (reinit) {
        // Rebuilding goes through DeleteCards, so the pile ends up empty with n as its new
        // capacity.
        IPile(first, dh, dv, n);
        return;
    }
    // On a resize the requested offsets take the new values outright; otherwise they only grow, so
    // a smaller request never lowers them. fDH and fDV are left for CheckForAdjustment.
    if (gResponseToResize) {
        fReqDH = dh;
        fReqDV = dv;
    } else {
        fReqDH = std::max(fReqDH, dh);
        fReqDV = std::max(fReqDV, dv);
    }
    PlaceCards(first, dh, dv, n);
}

void CPile::SetPileBoundaries(short dh, short dv, short columns, short rows) {
    fDH = dh;
    fDV = dv;
    // Example: dv 15 and 10 rows give a height of 135 + gCardHeight, the extent of a ten-card fan
    // at full spacing.
    fMaxWidth = static_cast<short>((columns - 1) * dh + gCardWidth);
    fMaxHeight = static_cast<short>((rows - 1) * dv + gCardHeight);
}

bool CPile::CheckForAdjustment() {
    const int n = fCount;
    const int w = gCardWidth;
    const int h = gCardHeight;
    bool changed = false;

    // Vertical fit. Only a fan of two cards or more is squeezed, and dv never
    // goes below 0, so an impossible room cannot hang the loop. A pile of one
    // card or none takes the requested dv back at once, so that the next
    // card lands at the full spacing.
    if (fMaxHeight != 0) {
        const short oldDV = fDV;
        // Example: h 96, fMaxHeight 231, 12 cards at fDV 15 give 261, so fDV drops to 12 (228); at
        // 13 it would be 239.
        int height = h + fDV * (n - 1);
        if (n <= 1) {
            fDV = std::max(fDV, fReqDV);
        } else if (height > fMaxHeight) {
            while (height > fMaxHeight && fDV > 0) {
                fDV--;
                height = h + fDV * (n - 1);
            }
        } else if (height < fMaxHeight && fDV < fReqDV) {
            // height + (n - 1) is the height one step wider, so the loop stops at the last dv that
            // still fits, never above fReqDV.
            while (height + (n - 1) <= fMaxHeight && fDV + 1 <= fReqDV) {
                fDV++;
                height = h + fDV * (n - 1);
            }
        }
        if (fDV != oldDV) {
            AdjustPileRects();
            changed = true;
        }
    }

    // Horizontal: the widest dh up to the requested one that fits.
    int d = 1;
    // Example: fReqDH 12, fMaxWidth gCardWidth + 40, 5 cards: d * 4 fits up to d 10, so fDH
    // becomes 10. With fMaxWidth still 0 the loop never runs and fDH is 0.
    while (w + d * (n - 1) <= fMaxWidth && d <= fReqDH)
        d++;
    const short newDH = static_cast<short>(d - 1);
    if (newDH != fDH) {
        fDH = newDH;
        AdjustPileRects();
        changed = true;
    }
    return changed;
}

void CPile::AdjustPileRects() {
    if (fCapacity < 1)
        return;
    // Redraws in gOffscreen1 and leaves gDrawView set to it.
    gDrawView = gOffscreen1;
    Erase();
    WEXRect oldTop, first;
    GetCardRect(fCount, &oldTop);
    GetCardRect(1, &first);
    // Re-places only: the requested offsets stay, so the pile can widen again.
    PlaceCards(&first, fDH, fDV, fCapacity);
    Draw();
    WEXRect newTop;
    GetCardRect(fCount, &newTop);
    // The copied area joins the first card with the old and the new top, so both a shrinking and a
    // widening fan are refreshed.
    WEXRect changedArea = first;
    changedArea.Union(&oldTop);
    changedArea.Union(&newTop);
    CopyToWindow(kCopyFromOffscreen1, changedArea);
}

void CPile::Draw() {
    if (fCount < 1) {
        WEXRect r;
        GetCardRect(0, &r);
        // The empty spot is drawn only for a pile that has places.
        if (fCapacity >= 1)
            DrawEmptyPile(&r);
        return;
    }
    for (short i = 1; i <= fCount; i++)
        fCards[i]->Draw();
}

void CPile::DrawTopCard() {
    if (fCount < 1)
        Draw();
    else
        fCards[fCount]->Draw();
}

void CPile::GetPileRect(WEXRect *r) {
    // An empty pile's rect is place 1, as GetCardRect maps 0 to 1.
    GetCardRect(1, r);
    WEXRect top;
    GetCardRect(fCount, &top);
    r->Union(&top);
}

void CPile::CopyCardFromOffscreen1(short card) {
    WEXRect r;
    GetCardRect(card, &r);
    CopyToWindow(kCopyFromOffscreen1, r);
}

void CPile::CopyCardFromOffscreen2(short card) {
    WEXRect r;
    GetCardRect(card, &r);
    CopyToWindow(kCopyFromOffscreen2, r);
}

WEXRound CPile::RoundPlace(short i) {
    WEXRound round;
    GetCardRect(i, &round.rect);
    round.SetRound(gCardCurve, gCardCurve);
    return round;
}

void CPile::Hilite() {
    WEXRound round;
    if (fCount >= 1) {
        round = RoundPlace(fCount);
    } else {
        // The empty spot is hilited inset 3 pixels at top and left and 4 at bottom and right.
        GetCardRect(0, &round.rect);
        round.rect.top += 3;
        round.rect.left += 3;
        round.rect.bottom -= 4;
        round.rect.right -= 4;
    }
    WEXRegion region;
    region.Set(&round);
    PaintHiliteBlend(gDrawView, &region);
}

bool CPile::PushClipBelowCover(short card) {
    if (!gDrawView)
        return false;
    // Nothing may be painted over the card that covers this one.
    fClip.Set(gDrawView->GetMask());
    // Card + 1 is the card that covers this one; callers ask only for cards below the top.
    WEXRound cover = RoundPlace(static_cast<short>(card + 1));
    WEXRegion coverRgn;
    coverRgn.Set(&cover);
    fClip.Subtract(&coverRgn);
    gDrawView->PushMask(&fClip);
    return true;
}

void CPile::DrawCardHilited(short card, short hintKind) {
    if (card < 1)
        Hilite();
    else if (CCard *c = Place(card))
        c->Hilite(hintKind == 1 ? 0 : 1);
}

void CPile::DrawCardUnhilited(short card) {
    if (card < 1)
        Unhilite();
    else if (CCard *c = Place(card))
        c->Draw();
}

void CPile::HiliteCard(short card, short hintKind) {
    // A clip is pushed only when a card lies above; the unhilite also skips card 0, whose redraw
    // is the whole pile.
    const bool pushed = card < fCount && PushClipBelowCover(card);
    DrawCardHilited(card, hintKind);
    if (pushed)
        gDrawView->PopMask();
}

void CPile::UnhiliteCard(short card) {
    const bool pushed = card > 0 && card < fCount && PushClipBelowCover(card);
    DrawCardUnhilited(card);
    if (pushed)
        gDrawView->PopMask();
}

void CPile::GetCardHiliteRgn(short card, WEXRegion *region) {
    WEXRound round = RoundPlace(card);
    // Both the card and its cover are grown one pixel right and down, so the region reaches the
    // outline's last row and column.
    round.rect.right += 1;
    round.rect.bottom += 1;
    region->Set(&round);
    if (card < fCount) {
        WEXRound cover = RoundPlace(static_cast<short>(card + 1));
        cover.rect.right += 1;
        cover.rect.bottom += 1;
        WEXRegion coverRgn;
        coverRgn.Set(&cover);
        region->Subtract(&coverRgn);
    }
}

void CPile::AddNewCard(short value, short suit, unsigned char faceUp, unsigned char draw) {
    // Place is null beyond capacity, so a full pile logs and ignores the card.
    if (!Place(static_cast<short>(fCount + 1))) {
        VDebugStr("AddNewCard: pile is full (%d cards)", fCount);
        return;
    }
    fCount++;
    fCards[fCount]->SetCard(value, suit, faceUp, draw);
}

void CPile::RemoveTopCard(short *value, short *suit, unsigned char redrawTop, unsigned char drawEmptied) {
    if (fCount < 1) {
        VDebugStr("RemoveTopCard: pile is empty");
        *value = 0;
        *suit = 0;
        return;
    }
    CCard *top = fCards[fCount];
    *value = top->fValue;
    *suit = top->fSuit;
    // The emptied place is reset, face up, and drawn empty only when drawEmptied asks.
    top->SetCard(0, 0, 1, drawEmptied);
    fCount--;
    if (redrawTop)
        DrawTopCard();
}

short CPile::PtInPile(WEXPoint pt) {
    if (fCount < 1) {
        CCard *first = Place(1);
        return first && first->PtInMe(pt) ? 0 : -1;
    }
    short answer = -1;
    // The scan runs through every card so the highest one under the point wins, since fanned cards
    // overlap upward.
    for (short i = 1; i <= fCount; i++)
        if (fCards[i]->PtInMe(pt))
            answer = i;
    return answer;
}

WEXPoint CPile::RectInPile(WEXRect *r) {
    WEXPoint answer;
    answer.Set(-1, -1);
    if (fCount >= 1) {
        // Only the top card can take a drop; an empty spot needs a positive overlap, the top card
        // any overlap from 0 up.
        short area = fCards[fCount]->RectInMe(r);
        if (area >= 0)
            answer.Set(fCount, area);
    } else if (CCard *first = Place(1)) {
        short area = first->RectInMe(r);
        if (area > 0)
            answer.Set(0, area);
    }
    return answer;
}

void CPile::GetCardRect(short card, WEXRect *r) {
    if (card < 0) {
        VDebugStr("GetCardRect: card index is %d", card);
        return;
    }
    // With no places, r is left as the caller gave it.
    if (fCapacity < 1)
        return;
    if (card == 0)
        card = 1;
    if (card <= fCapacity) {
        if (fCards[card])
            fCards[card]->GetRect(r);
        return;
    }
    // Beyond the last place (the slot after a full pile): carry the fan on.
    if (!fCards[fCapacity] || (fCapacity >= 2 && !fCards[fCapacity - 1]))
        return;
    fCards[fCapacity]->GetRect(r);
    short dh = fReqDH, dv = fReqDV;
    if (fCapacity >= 2) {
        WEXRect before;
        fCards[fCapacity - 1]->GetRect(&before);
        dh = static_cast<short>(r->left - before.left);
        dv = static_cast<short>(r->top - before.top);
    }
    r->Offset(static_cast<short>((card - fCapacity) * dh), static_cast<short>((card - fCapacity) * dv));
}

void CPile::GetMaxPileRect(WEXRect *r) {
    GetCardRect(1, r);
    // With boundaries not yet set both sizes are 0, so the rect is empty.
    r->bottom = static_cast<short>(r->top + fMaxHeight);
    r->right = static_cast<short>(r->left + fMaxWidth);
}

void CPile::Erase() {
    WEXRect area, top, maxRect;
    GetCardRect(1, &area);
    GetCardRect(fCount, &top);
    area.Union(&top);
    GetMaxPileRect(&maxRect);
    area.Intersect(&maxRect);
    // The erase is limited to the pile's room; before boundaries are set nothing is erased.
    if (area.IsEmpty())
        return;
    gSrcRect = area;
    gDestRect = area;
    IssueDrawing(gDrawView, kErase);
}

void CPile::CopyFromOffscreen1() {
    WEXRect r;
    GetPileRect(&r);
    CopyToWindow(kCopyFromOffscreen1, r);
}

void CPile::CopyFromOffscreen2() {
    WEXRect r;
    GetPileRect(&r);
    CopyToWindow(kCopyFromOffscreen2, r);
}

// Cumulative inset, top and bottom, of the working rect at each frame.
static const short kFlipInset[14] = {0, 2, 4, 8, 12, 18, 27, 27, 18, 12, 8, 4, 2, 0};

// Takes the top card off in gOffscreen1, saves the bare background in the second offscreen, then
// per frame restores it and draws the card squeezed by kFlipInset, the old face up to frame 6 and
// the new one from frame 7; frame 13 puts the card back with its face turned. Without flying cards
// only frame 13 runs.
void CPile::FlipTopCard() {
    if (fCount < 1)
        return;
    const unsigned char oldFace = fCards[fCount]->fFaceUp;
    const unsigned char newFace = oldFace ? 0 : 1;
    WEXRect r;
    fCards[fCount]->GetRect(&r);

    short value, suit;
    gDrawView = gOffscreen1;
    RemoveTopCard(&value, &suit, 1, 1);

    const short firstFrame = gFlyingCardsOn ? 1 : 13;
    gDrawView = Offscreen2();
    gSrcRect = r;
    gDestRect = r;
    IssueDrawing(gDrawView, kCopyFromOffscreen1);

    const short middle = static_cast<short>((r.top + r.bottom) / 2);
    for (short frame = firstFrame; frame <= 13; frame++) {
        const unsigned start = GetFrameCounter();
        gDrawView = gOffscreen1;
        gSrcRect = r;
        gDestRect = r;
        IssueDrawing(gDrawView, kCopyFromOffscreen2);
        if (frame == 13) {
            AddNewCard(value, suit, newFace, 1);
        } else {
            WEXRect working = r;
            working.Inset(0, kFlipInset[frame]);
            // Small cards would turn inside out: keep a 1-pixel sliver on the middle line.
            if (working.bottom - working.top < 1) {
                working.top = middle;
                working.bottom = static_cast<short>(middle + 1);
            }
            DrawCard(value, suit, &working, frame >= 7 ? newFace : oldFace);
        }
        CopyToWindow(kCopyFromOffscreen1, r);
        SleepUntilFrameCounter(start + 9);  // a frame lasts until 8 ms have fully passed
    }
}

bool CPile::TrackMouse(short card) {
    SetClosedHandCursor();
    gDrawView = gOffscreen1;
    // The card is hilited and then drawn plain again, each copied to the window; the answer is
    // always true.
    HiliteCard(card, 10);
    CopyFromOffscreen1();
    UnhiliteCard(card);
    CopyFromOffscreen1();
    return true;
}

void CPile::Shuffle() {
    gServices().PlaySound(5000);
    const short n = fCount;
    // Only value and suit move between places; each place keeps its face-up flag. With fewer than
    // two cards nothing is swapped, though the sound still plays.
    for (short i = 1; i <= n - 1; i++) {
        const short a = static_cast<short>(i + GetRandom(static_cast<unsigned short>(n - i + 1)));
        std::swap(fCards[i]->fValue, fCards[a]->fValue);
        std::swap(fCards[i]->fSuit, fCards[a]->fSuit);
    }
}

void CPile::Sort(short value) {
    for (short m = fCount; m >= 2; m--) {
        for (short i = 2; i <= m; i++) {
            CCard *lower = fCards[i - 1];
            CCard *upper = fCards[i];
            // A matching card passes only over non-matching ones, so all cards of `value` sink to
            // the bottom with the order of the rest kept: 5, 3, 5 sorted on 3 becomes 3, 5, 5.
            if (upper->fValue == value && lower->fValue != value) {
                std::swap(lower->fValue, upper->fValue);
                std::swap(lower->fSuit, upper->fSuit);
                std::swap(lower->fFaceUp, upper->fFaceUp);
            }
        }
    }
}

short CPile::WhereIs(short value, short suit) {
    for (short i = 1; i <= fCount; i++) {
        short v, s;
        GetCardInfo(i, &v, &s);
        if (v == value && s == suit)
            return i;
    }
    // The lowest matching place wins; 0 means the card is not in the pile.
    return 0;
}

void CPile::PopUpCard(short card) {
    GetCardRect(card, &gPopUpOldCardRect);
    gNewCardRect = gPopUpOldCardRect;
    gNewCardRect.Offset(0, static_cast<short>(-(gCardWidth / 2)));
    gMouseTrackingMode = 5;
    gPopUpCardPile = this;
    // -666 keeps the first mouse move from wiping a look that was never drawn.
    gPopUpCardNum = -666;
    PopUpCardMouseMoved();
}

void CPile::PopUpCardMouseMoved() {
    WEXPoint mouse;
    mouse.Set(gWEXMouseX, gWEXMouseY);
    const short a = PtInPile(mouse);
    // When the card under the mouse changes, the previous raised look is wiped from gOffscreen1's
    // copy of the table.
    if (gPopUpCardNum != a && gPopUpCardNum != -666)
        CopyToWindow(kCopyFromOffscreen1, gPopUpUnion);  // wipe the previous look
    gPopUpCardNum = a;
    // Only a card with another above it pops up; the top card and misses (-1 or 0) show nothing.
    if (!(a > 0 && a < fCount))
        return;

    gDrawView = Offscreen2();
    GetCardRect(a, &gPopUpOldCardRect);
    gAdjacentRRect = RoundPlace(static_cast<short>(a + 1));
    gNewCardRect = gPopUpOldCardRect;
    // The look is assembled in the second offscreen: the erased union, the card below, the raised
    // card lifted by half a card width, and the card above drawn over it.
    gNewCardRect.Offset(0, static_cast<short>(-(gCardWidth / 2)));
    gPopUpUnion = gPopUpOldCardRect;
    gPopUpUnion.Union(&gNewCardRect);
    gSrcRect = gPopUpUnion;
    gDestRect = gPopUpUnion;
    IssueDrawing(gDrawView, kErase);
    if (a > 1)
        fCards[a - 1]->Draw();
    short value, suit;
    GetCardInfo(a, &value, &suit);
    DrawCard(value, suit, &gNewCardRect, 1);
    fCards[a + 1]->Draw();

    // The raised card shows above the card below it and under the one that covers it.
    fClip.Set(&gPopUpUnion);
    WEXRegion cover;
    cover.Set(&gAdjacentRRect);
    fClip.Subtract(&cover);
    WEXWindow *window = gServices().TableWindow();
    // Without a table window the copy still happens, only unclipped.
    if (window)
        window->PushMask(&fClip);
    CopyToWindow(kCopyFromOffscreen2, gPopUpUnion);
    if (window)
        window->PopMask();
}

void CPile::PopUpCardMouseUp() {
    CopyToWindow(kCopyFromOffscreen1, gPopUpUnion);
    // Restores the table from gOffscreen1 and ends the pop-up tracking mode.
    gMouseTrackingMode = 7;
}

void CPile::GetTopCard(CCard *) { VDebugStr("GetTopCard not working yet"); }

// Example: with capacity 10, -2 gives 0 and 15 gives 10.
void CPile::SetNumberOfCards(short count) { fCount = count < 0 ? 0 : count > fCapacity ? fCapacity : count; }
