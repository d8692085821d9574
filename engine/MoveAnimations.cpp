// The move animations: each move shows itself here before the piles are
// updated. With flights on the card flies; with flights off only its old and
// new places are repainted. The card leaves the picture of its pile in
// Offscreen 1 before anything is copied, so no part of it stays behind. On a
// headless table (the deal search's) a drop or a throw shows nothing.
#include "engine/MoveAnimations.h"

#include <cmath>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/DragState.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/FlyingCards.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"

namespace {

constexpr float kCurveTurn = 0.7853981625f;  // the curve starts this far off the straight line
constexpr int kShortReturn = 9;              // pixels: a return this short flies as kind 3

bool Flying() { return gFlyingCardsOn == 1; }

bool Overlap(const WEXRect &a, const WEXRect &b) {
    WEXRect common = a;
    common.Intersect(&b);
    return !common.IsEmpty();
}

WEXRect Union(WEXRect a, const WEXRect &b) {
    a.Union(&b);
    return a;
}

// Start velocity of a curved flight from rect into target: length 40, turned
// off the straight line so that the card swings into its place.
WEXPoint CurveVelocity(const WEXRect &rect, const WEXRect &target) {
    const short sh = static_cast<short>(rect.left + gCardWidth / 2),
                sv = static_cast<short>(rect.top + gCardHeight / 2);
    const short th = static_cast<short>(target.left + gCardWidth / 2),
                tv = static_cast<short>(target.top + gCardHeight / 2);
    float angle = std::atan2(static_cast<float>(tv - sv), static_cast<float>(th - sh));
    angle += target.left < rect.left ? -kCurveTurn : kCurveTurn;
    WEXPoint v;
    v.Set(static_cast<short>(std::cos(angle) * 40), static_cast<short>(std::sin(angle) * 40));
    return v;
}

// The start velocity of a curved flight from rect to card `index` of `to`;
// nothing flies without flights, so no velocity is worked out then.
WEXPoint CurveVelocityTo(CPile *to, short index, const WEXRect &rect) {
    WEXPoint v;
    v.Set(0, 0);
    if (!Flying())
        return v;
    WEXRect target;
    to->GetCardRect(index, &target);
    return CurveVelocity(rect, target);
}

bool IsCurve(short kind) { return (kind >= kMoveDoubleClick && kind <= kMoveRedo) || kind == kMoveFromDeck; }

// The unlit target repainted on the window except under the dropped card.
void RepaintTargetAroundCard(const WEXRect &target, const WEXRect &card) {
    WEXRect area = target;
    gNewMask.Set(&area);
    WEXRound shape;
    shape.rect = card;
    shape.SetRound(gCardCurve, gCardCurve);
    WEXRegion cardRgn;
    cardRgn.Set(&shape);
    gNewMask.Subtract(&cardRgn);
    WEXView *window = gServices().TableWindow();
    IssueDrawing(window, kSetNewMask);
    CopyToWindow(kCopyFromOffscreen1, target);
    IssueDrawing(window, kRestoreMask);
}

// The lit target of a drop at `index` - 1 drawn plain in Offscreen 1; its
// rectangle and that of the landing slot.
void UnlightTarget(CPile *to, short index, WEXRect *lit, WEXRect *slot) {
    gDrawView = gOffscreen1;
    to->UnhiliteCard(static_cast<short>(index - 1));
    to->GetCardRect(static_cast<short>(index - 1), lit);
    to->GetCardRect(index, slot);
}

// A return without a flight: the pile redrawn in Offscreen 1, the place let
// go and the home place shown, in one copy when they overlap.
void ShowReturnWithoutFlight(CPile *p, void (CPile::*redraw)(), const WEXRect &rect, const WEXRect &home) {
    (p->*redraw)();
    if (!Overlap(rect, home)) {
        CopyToWindow(kCopyFromOffscreen1, rect);
        (p->*redraw)();
        CopyToWindow(kCopyFromOffscreen1, home);
    } else {
        CopyToWindow(kCopyFromOffscreen1, Union(home, rect));
    }
}

}  // namespace

void CGame::DoAnimation(short kind, WEXPoint velocity, WEXRect *rect, short from, short card, short to, short toIdx,
                        unsigned char flip) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    if (!src || !dst || !rect || src->GetNumberOfCards() < 1)
        return;
    const unsigned char faceUp = src->Place(src->GetNumberOfCards())->fFaceUp;
    unsigned char newFace = faceUp && flip ? 0 : 1;
    if (kind == kMoveTurnOver)
        newFace = faceUp;
    short value, suit;
    gDrawView = gOffscreen1;
    if (gServices().Headless()) {
        // Taking the card off and putting it back only turns its face here.
        CCard *top = src->Place(src->GetNumberOfCards());
        value = top->fValue;
        suit = top->fSuit;
        top->fFaceUp = newFace;
    } else {
        src->RemoveTopCard(&value, &suit, 1, 1);
        src->AddNewCard(value, suit, newFace, 0);
    }

    if (kind == kMoveNone) {
        ReturnCardAnimation(velocity, value, suit, rect, from, card);
    } else if (kind == kMoveDropped) {
        DoDragAnimation(velocity, value, suit, rect, to, toIdx);
    } else if (kind == kMoveThrown) {
        ThrowCardAnimation(velocity, value, suit, rect, to, toIdx, kMoveThrown);
    } else if (IsCurve(kind)) {
        ThrowCardAnimation(CurveVelocityTo(dst, toIdx, *rect), value, suit, rect, to, toIdx, kind);
    } else if (kind == kMoveTurnOver) {
        src->FlipTopCard();
    }
    gDrawView = gOffscreen1;
}

void CGame::ReturnCardAnimation(WEXPoint velocity, short value, short suit, WEXRect *rect, short pile, short index) {
    CPile *p = Pile(pile);
    WEXRect home;
    p->GetCardRect(index, &home);
    gDrawView = gOffscreen1;
    if (rect->left == home.left && rect->top == home.top && rect->right == home.right && rect->bottom == home.bottom) {
        p->DrawTopCard();
        return;
    }
    if (Flying()) {
        FlyOneCard(value, suit, rect, &home, velocity,
                   DistanceMoved(*rect, home) > kShortReturn ? kMoveNone : kMoveShortReturn);
        gDrawView = gOffscreen1;
        p->DrawTopCard();
        return;
    }
    ShowReturnWithoutFlight(p, &CPile::DrawTopCard, *rect, home);
}

void CGame::DoDragAnimation(WEXPoint velocity, short value, short suit, WEXRect *rect, short pile, short index) {
    if (gServices().Headless())
        return;
    WEXRect lit, slot;
    UnlightTarget(Pile(pile), index, &lit, &slot);
    if (Flying()) {
        RepaintTargetAroundCard(lit, *rect);
        FlyOneCard(value, suit, rect, &slot, velocity, kMoveDropped);
        return;
    }
    // The card at its landing slot, the unlit target and its old image in one copy.
    const WEXRect u = Union(Union(*rect, lit), slot);
    gSrcRect = u;
    gDestRect = u;
    IssueDrawing(Offscreen2(), kCopyFromOffscreen1);
    gDrawView = Offscreen2();
    DrawCard(value, suit, &slot, 1);
    CopyToWindow(kCopyFromOffscreen2, u);
}

void CGame::ThrowCardAnimation(WEXPoint velocity, short value, short suit, WEXRect *rect, short pile, short index,
                               short kind) {
    if (gServices().Headless())
        return;
    WEXRect slot;
    Pile(pile)->GetCardRect(index, &slot);
    if (Flying()) {
        FlyOneCard(value, suit, rect, &slot, velocity, kind);
        return;
    }
    // Only the old image goes; the move itself paints the target.
    WEXRect old = *rect;
    old.Inset(-2, -2);
    CopyToWindow(kCopyFromOffscreen1, old);
}

void CGame::DoMultiCardAnimation(short kind, WEXPoint velocity, WEXRect *rect, short from, short card, short to,
                                 short toIdx, short spacing) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    if (!src || !dst || !rect || card < 1 || card > src->GetNumberOfCards())
        return;
    short value, suit;
    gDrawView = gOffscreen1;
    src->RemoveTopCard(&value, &suit, 0, 0);
    src->AddNewCard(value, suit, 1, 0);

    // The run off its pile, index 1 its bottom card, each place painted empty.
    const short k = static_cast<short>(src->GetNumberOfCards() - card + 1);
    short values[CPile::kMaxCards + 1] = {}, suits[CPile::kMaxCards + 1] = {};
    if (gServices().Headless()) {
        // Nothing to show: the run only moves, and its new pile fits itself to it.
        for (short i = k; i >= 1; i--)
            src->RemoveTopCard(&values[i], &suits[i], 0, 0);
        for (short i = 1; i <= k; i++)
            dst->AddNewCard(values[i], suits[i], 1, 0);
        dst->CheckForAdjustment();
        return;
    }
    for (short i = k; i >= 1; i--)
        src->RemoveTopCard(&values[i], &suits[i], i == 1, 1);
    if (from >= fFirstFoundation) {
        WEXRect strip;
        src->GetPileRect(&strip);
        strip.left = static_cast<short>(strip.right - 2);
        CopyToWindow(kCopyFromOffscreen1, strip);
    }

    if (kind == kMoveNone) {
        ReturnPileAnimation(velocity, k, values, suits, rect, from, card, spacing);
    } else if (kind == kMoveDropped) {
        DoDragPileAnimation(velocity, k, values, suits, rect, to, toIdx, spacing);
    } else if (kind == kMoveThrown) {
        ThrowPileAnimation(velocity, k, values, suits, rect, to, toIdx, spacing, kMoveThrown);
    } else if (kind >= kMoveDoubleClick && kind <= kMoveRedo) {
        ThrowPileAnimation(CurveVelocityTo(dst, toIdx, *rect), k, values, suits, rect, to, toIdx, spacing, kind);
    }

    // Clear the place where the run will lie, then lay it there.
    gDrawView = gOffscreen1;
    WEXRect slot, moved = *rect;
    dst->GetCardRect(static_cast<short>(dst->GetNumberOfCards() + 1), &slot);
    moved.Move(slot.left, slot.top);
    ClearLandingPlace(to, moved, kErase);
    for (short i = 1; i <= k; i++)
        dst->AddNewCard(values[i], suits[i], 1, 0);
    dst->CheckForAdjustment();
    dst->Draw();

    WEXRect area;
    dst->GetPileRect(&area);
    if (to < fFirstFoundation && from >= fFirstFoundation) {
        WEXRect r;
        src->GetPileRect(&r);
        area.Union(&r);
    }
    if (to >= fFirstFoundation) {
        WEXRect first, r = *rect;
        dst->GetCardRect(1, &first);
        r.Move(first.left, first.top);
        area.Union(&r);
    }
    area.Union(&moved);
    // Where the run was let go: a move that flew nothing repaints it here.
    area.Union(rect);
    CopyToWindow(kCopyFromOffscreen1, area);
}

void CGame::ReturnPileAnimation(WEXPoint velocity, short count, short *values, short *suits, WEXRect *rect, short pile,
                                short index, short spacing) {
    CPile *p = Pile(pile);
    WEXRect home;
    p->GetCardRect(index, &home);
    gDrawView = gOffscreen1;
    if (rect->left == home.left && rect->top == home.top) {
        p->Draw();
        return;
    }
    if (Flying()) {
        FlyPile(count, values, suits, rect, &home, velocity, spacing,
                DistanceMoved(*rect, home) > kShortReturn ? kMoveThrown : kMoveShortReturn);
        gDrawView = gOffscreen1;
        p->Draw();
        return;
    }
    ShowReturnWithoutFlight(p, &CPile::Draw, *rect, home);
}

void CGame::DoDragPileAnimation(WEXPoint velocity, short count, short *values, short *suits, WEXRect *rect, short pile,
                                short index, short spacing) {
    WEXRect lit, slot;
    UnlightTarget(Pile(pile), index, &lit, &slot);
    if (Flying()) {
        RepaintTargetAroundCard(lit, *rect);
        FlyPile(count, values, suits, rect, &slot, velocity, spacing, kMoveDropped);
        return;
    }
    // Without a flight the landing copy repaints the unlit target as well.
    CopyToWindow(kCopyFromOffscreen1, Union(*rect, slot));
}

void CGame::ThrowPileAnimation(WEXPoint velocity, short count, short *values, short *suits, WEXRect *rect, short pile,
                               short index, short spacing, short kind) {
    WEXRect slot;
    Pile(pile)->GetCardRect(index, &slot);
    if (Flying())
        FlyPile(count, values, suits, rect, &slot, velocity, spacing, kind);
    else
        CopyToWindow(kCopyFromOffscreen1, *rect);
}
