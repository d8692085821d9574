// Dragging a card or a run: it follows the mouse over Offscreen 2, lights a
// legal target under it, and on release is dropped, thrown, taken as a
// double-click or flown back.
#include <cmath>
#include <cstdlib>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/DragState.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

namespace {

// One less than the array's length because the run's cards are stored from index 1.
constexpr short kMaxRun = static_cast<short>(sizeof gCardValues / sizeof gCardValues[0] - 1);
constexpr int kDoubleClickTime = 500;  // milliseconds
constexpr int kClickDistance = 8;      // pixels a click may move the card
constexpr int kThrowSpeed = 7;         // |h| + |v| of the velocity above which a release throws

// Set by FollowMouse and merged into gTempRect by WidenByChangedHilite, so the next copy to the
// window also shows the hilite turning on or off.
WEXRect sChangedRect;  // the target hilite that changed since the last window update

// Uses the table window's mouse location, or the app's last known mouse position when there is no
// table window.
WEXPoint MousePoint() {
    WEXPoint p;
    if (WEXWindow *window = gServices().TableWindow())
        window->GetMouseLoc(&p);
    else
        p.Set(gWEXMouseX, gWEXMouseY);
    return p;
}

bool SameRect(const WEXRect &a, const WEXRect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

WEXRect UnionOf(const WEXRect &a, const WEXRect &b) {
    WEXRect u = a;
    u.Union(&b);
    return u;
}

// Copies r from Offscreen 1 into Offscreen 2.
void CopyIntoOffscreen2(const WEXRect &r) {
    gSrcRect = r;
    gDestRect = r;
    IssueDrawing(Offscreen2(), kCopyFromOffscreen1);
}

// r is left as constructed when the pile is missing.
WEXRect CardRect(CGame *game, short pile, short card) {
    WEXRect r;
    if (CPile *p = game->Pile(pile))
        p->GetCardRect(card, &r);
    return r;
}

// The ring and the press state common to both kinds of drag.
void StartTracking() {
    gNotEnoughEmptySpacesFlag = 0;
    SetClosedHandCursor();
    gLastCardNumber = 0;
    gLastPile = gStartPile;
    gOldMouse = MousePoint();
    // Slot 0 holds the press point, where the first velocity sum starts; gNumValidEntries 1 counts
    // only that slot.
    for (WEXPoint &p : gLocArray)
        p = gOldMouse;
    gLastTicks = 0;
    gNumValidEntries = 1;
    gLastIndex = 0;
    gChosen = 0;
    gChoseChange = 0;
}

// Records the pressed card's value, suit and rect, plus the press time for the double-click test;
// the pile keeps the card.
void BeginDrag(CGame *game, short mode, short pile, short card) {
    gMouseTrackingMode = mode;
    gKindOfMove = 0;
    gStartPile = pile;
    gStartCard = card;
    CPile *p = game->Pile(pile);
    p->GetCardInfo(card, &gStartValue, &gStartSuit);
    p->GetCardRect(card, &gStartRect);
    gClickDownTime = static_cast<int>(GetFrameCounter());
}

}  // namespace

bool CGame::TrackCardDrag(short pile, short card, short *) {
    CPile *p = Pile(pile);
    // A press outside the pile's cards starts no drag, yet still returns true.
    if (!p || card < 1 || card > p->GetNumberOfCards())
        return true;
    BeginDrag(this, kTrackCardDrag, pile, card);
    StartColorDragGraphics();
    return true;
}

bool CGame::TrackMultiCardDrag(short pile, short card, short *) {
    CPile *p = Pile(pile);
    // A run longer than kMaxRun would not fit gCardValues, so it is not dragged; from card 3 of a
    // 10-card pile the run is 8 cards.
    if (!p || card < 1 || card > p->GetNumberOfCards() || p->GetNumberOfCards() - card + 1 > kMaxRun)
        return true;
    BeginDrag(this, kTrackMultiCardDrag, pile, card);
    StartColorMultiDragGraphics();
    return true;
}

void CGame::StartColorDragGraphics() {
    StartTracking();
    CPile *p = Pile(gStartPile);
    // Offscreen 1 shows the pile without the card, which the pile still holds.
    gDrawView = gOffscreen1;
    short value = 0, suit = 0;
    p->RemoveTopCard(&value, &suit, 1, 1);
    p->AddNewCard(value, suit, 1, 0);

    gTheMouse = gOldMouse;
    p->GetCardRect(gStartCard, &gTempRect);
    CopyIntoOffscreen2(gTempRect);
    // The grab offset is the card's top-left minus the mouse: a card at (100, 50) grabbed at (130,
    // 70) gives -30, -20.
    gXOffset = static_cast<short>(gTempRect.left - gOldMouse.h);
    gYOffset = static_cast<short>(gTempRect.top - gOldMouse.v);
    gNewRect = gTempRect;
    // gTempRect, the area last shown, is grown 2 pixels on each side, so the first restore also
    // covers the pixels just outside the card.
    gTempRect.Inset(-2, -2);
}

void CGame::StartColorMultiDragGraphics() {
    StartTracking();
    CPile *p = Pile(gStartPile);
    gVertOffset = p->fDV;
    gNumCardsToMove = p->GetNumberOfCards() - gStartCard + 1;

    gDrawView = gOffscreen1;
    // Cards come off top first into index gNumCardsToMove down to 1, so index 1 holds the picked
    // card.
    for (int i = gNumCardsToMove; i >= 1; i--)
        p->RemoveTopCard(&gCardValues[i], &gCardSuits[i], 1, 1);

    WEXRect r(0, 0, gCardWidth, gCardHeight);
    gOffscreenPileDrawinRect = r;
    gDrawView = MovingPileOffView();
    // The run is painted once into the moving-pile view, each card gVertOffset below the last, and
    // that view is copied at every motion.
    for (int i = 1; i <= gNumCardsToMove; i++) {
        if (gDrawView)
            DrawCard(gCardValues[i], gCardSuits[i], &r, 1);
        r.Offset(0, static_cast<short>(gVertOffset));
    }
    gDrawView = gOffscreen1;
    // AddNewCard with 0 does not draw, as in FillDeck, so the pile's contents are restored while
    // Offscreen 1 still shows the pile without the run.
    for (int i = 1; i <= gNumCardsToMove; i++)
        p->AddNewCard(gCardValues[i], gCardSuits[i], 1, 0);

    WEXRect picked = CardRect(this, gStartPile, gStartCard);
    gTempRect = UnionOf(picked, CardRect(this, gStartPile, p->GetNumberOfCards()));
    gNewRect = gTempRect;
    gTheMouse = gOldMouse;
    gXOffset = static_cast<short>(picked.left - gOldMouse.h);
    gYOffset = static_cast<short>(picked.top - gOldMouse.v);
    CopyIntoOffscreen2(gTempRect);
}

namespace {

// Steps 1 to 5 of a motion: ring, clamp, new rectangle, target hilite.
void FollowMouse(CGame *game, bool run) {
    gOldMouse = gTheMouse;
    gTheMouse = MousePoint();
    const int now = static_cast<int>(GetFrameCounter());
    if (now != gLastTicks) {
        gLastTicks = now;
        // The ring has 10 slots. A new slot is taken only when the frame counter has moved, so
        // several motions within one tick overwrite the same slot; the valid count stops at 10.
        gLastIndex = static_cast<short>((gLastIndex + 1) % 10);
        if (gNumValidEntries <= 9)
            gNumValidEntries++;
    }
    gLocArray[gLastIndex] = gTheMouse;

    // The card stays on the table.
    if (gTheMouse.h < std::abs(gXOffset))
        gTheMouse.h = static_cast<short>(std::abs(gXOffset));
    else if (gTheMouse.h + gXOffset + gCardWidth > gWindowWidth)
        gTheMouse.h = static_cast<short>(gWindowWidth - gCardWidth - gXOffset);
    // A grab 20 pixels below the card's top gives gYOffset -20, so the mouse may not go above 20,
    // which keeps the card's top at 0 or more; the far edges are clamped the same way.
    if (gTheMouse.v < std::abs(gYOffset))
        gTheMouse.v = static_cast<short>(std::abs(gYOffset));
    else if (gTheMouse.v + gYOffset + gCardHeight > gWindowHeight)
        gTheMouse.v = static_cast<short>(gWindowHeight - gCardHeight - gYOffset);

    short height = gCardHeight;
    // A run's rect covers all of its cards: 3 cards of height 96 at spacing 20 give a height of
    // 136.
    if (run)
        height = static_cast<short>(gCardHeight + (gNumCardsToMove - 1) * gVertOffset);
    gNewRect.left = static_cast<short>(gTheMouse.h + gXOffset);
    gNewRect.top = static_cast<short>(gTheMouse.v + gYOffset);
    gNewRect.right = static_cast<short>(gNewRect.left + gCardWidth);
    gNewRect.bottom = static_cast<short>(gNewRect.top + height);

    short pile = -1, card = -1;
    game->WhereIsRect(gNewRect, &pile, &card);
    gDrawView = gOffscreen1;
    // Hilite changes go into sChangedRect and gChoseChange; a target that stays the same returns
    // before gChoseChange is set.
    if (pile > 0 && game->ValidMove(gStartPile, gStartCard, pile, card)) {
        if (!gChosen) {
            game->Pile(pile)->HiliteCard(card, 0);
            sChangedRect = CardRect(game, pile, card);
        } else if (pile != gLastPile || card != gLastCardNumber) {
            // The previous target is unlit before the new one is lit, and both areas go into
            // sChangedRect.
            game->Pile(gLastPile)->UnhiliteCard(gLastCardNumber);
            game->Pile(pile)->HiliteCard(card, 0);
            sChangedRect = UnionOf(CardRect(game, gLastPile, gLastCardNumber), CardRect(game, pile, card));
        } else {
            return;
        }
        gChoseChange = 1;
        gChosen = 1;
        gLastPile = pile;
        gLastCardNumber = card;
    } else if (gChosen) {
        if (CPile *lit = game->Pile(gLastPile))
            lit->UnhiliteCard(gLastCardNumber);
        sChangedRect = CardRect(game, gLastPile, gLastCardNumber);
        gChoseChange = 1;
        gChosen = 0;
    }
}

void WidenByChangedHilite() {
    if (!gChoseChange)
        return;
    gTempRect.Union(&sChangedRect);
    gChoseChange = 0;
}

}  // namespace

void CGame::MouseMovedColorDragGraphics() {
    FollowMouse(this, false);
    // With no rectangle change there is nothing to redraw; a hilite change waits in gChoseChange
    // until the card next moves.
    if (SameRect(gNewRect, gTempRect))
        return;
    WEXRect overlap = gTempRect;
    overlap.Intersect(&gNewRect);
    gNewAndOldIntersect = !overlap.IsEmpty();
    WidenByChangedHilite();
    // When the old and new rects overlap, one copy of their union from Offscreen 2 both erases the
    // old card and shows the new one.
    if (gNewAndOldIntersect) {
        WEXRect u = UnionOf(gTempRect, gNewRect);
        CopyIntoOffscreen2(u);
        gDrawView = Offscreen2();
        DrawCard(gStartValue, gStartSuit, &gNewRect, 1);
        CopyToWindow(kCopyFromOffscreen2, u);
    } else {
        // When they are apart, the old area is restored straight from Offscreen 1, and only the
        // new rect goes through Offscreen 2.
        CopyToWindow(kCopyFromOffscreen1, gTempRect);
        // A clean background first: stale pixels would show in the card's corners.
        CopyIntoOffscreen2(gNewRect);
        gDrawView = Offscreen2();
        DrawCard(gStartValue, gStartSuit, &gNewRect, 1);
        CopyToWindow(kCopyFromOffscreen2, gNewRect);
    }
    // gTempRect now marks where the card is shown, the area the next motion must restore.
    gDrawView = gOffscreen1;
    gTempRect = gNewRect;
}

void CGame::MouseMovedColorMultiDragGraphics() {
    FollowMouse(this, true);
    if (SameRect(gNewRect, gTempRect))
        return;
    WidenByChangedHilite();
    // A run always copies the union in one step, whether the rects overlap or not.
    WEXRect u = UnionOf(gTempRect, gNewRect);
    CopyIntoOffscreen2(u);
    const short height = static_cast<short>(gNewRect.bottom - gNewRect.top);
    // The moving-pile view holds the run from (0, 0), so the source is its top-left corner,
    // gCardWidth wide and the run's height tall.
    gSrcRect.Set(0, 0, gCardWidth, height);
    gDestRect.Set(gNewRect.left, gNewRect.top, static_cast<short>(gNewRect.left + gCardWidth),
                  static_cast<short>(gNewRect.top + height));
    IssueDrawing(Offscreen2(), kCopyFromMovingPileView);
    CopyToWindow(kCopyFromOffscreen2, u);
    gTempRect = gNewRect;
}

namespace {

// Newest ring position minus the oldest valid one.
WEXPoint ReleaseVelocity() {
    WEXPoint sum;
    sum.Set(0, 0);
    // Walks the valid slots from oldest to newest, so the summed differences equal newest minus
    // oldest. With gLastIndex 2 and 4 valid entries, the walk starts at (2 - 4 + 11) % 10 = 9 and
    // adds 9→0, 0→1 and 1→2; the +11 keeps the value positive.
    gIndex = static_cast<short>((gLastIndex - gNumValidEntries + 11) % 10);
    while (gIndex != gLastIndex) {
        short next = static_cast<short>((gIndex + 1) % 10);
        sum.h = static_cast<short>(sum.h + gLocArray[next].h - gLocArray[gIndex].h);
        sum.v = static_cast<short>(sum.v + gLocArray[next].v - gLocArray[gIndex].v);
        gIndex = next;
    }
    return sum;
}

void FinishDragGraphics(CGame *game) {
    gLastRect = gNewRect;
    // Kind 1 is a drop on the lit target and 0 means no target; DoWackyMove may change it to 2, a
    // throw.
    gKindOfMove = gChosen ? 1 : 0;
    WEXPoint sum = ReleaseVelocity();
    // Throws are looked for only when no target is lit under the card.
    if (gThrowsAllowed && !gChosen) {
        game->DoWackyMove(gStartPile, gStartCard, gNewRect, &gLastPile, &gLastCardNumber, &gChosen, sum);
        if (gChosen)
            gKindOfMove = 2;
    }
    gCardDragVelocity = sum;
    // A drop flies its card at a quarter of the release velocity: (40, -12) becomes (10, -3).
    if (gKindOfMove == 1)
        gCardDragVelocity.Set(static_cast<short>(sum.h / 4), static_cast<short>(sum.v / 4));
    SetOpenHandCursor();
}

// The sound of a finished drag, or the double-click a quick press in place is.
void SoundOrDoubleClick(CGame *game) {
    // A drop or throw ends here with its sound.
    if (gKindOfMove != 0) {
        gServices().PlaySound(5001);
        return;
    }
    // Only a release within kClickDistance of its start rect counts as a click.
    if (DistanceMoved(gStartRect, gLastRect) > kClickDistance) {
        gServices().PlaySound(5002);
        return;
    }
    // Unsigned subtraction keeps elapsed correct across a wrap of the frame counter.
    const unsigned elapsed = GetFrameCounter() - static_cast<unsigned>(gClickDownTime);
    // A quick click asks DoubleClick after MoveCard has already run with kind 0; gKindOfMove 4
    // marks that the double-click moved the card.
    if (elapsed <= static_cast<unsigned>(kDoubleClickTime) && game->DoubleClick(gStartPile, gStartCard)) {
        gKindOfMove = 4;
        gServices().PlaySound(5001);
    }
}

}  // namespace

void CGame::FinishColorDragGraphics() {
    FinishDragGraphics(this);
    FinishCardDrag();
}

void CGame::FinishColorMultiDragGraphics() {
    FinishDragGraphics(this);
    FinishMultiCardDrag();
}

void CGame::FinishCardDrag() {
    MoveCard(gCardDragVelocity, &gLastRect, gStartPile, gStartCard, gLastPile, 0, gKindOfMove);
    SoundOrDoubleClick(this);
    gMouseTrackingMode = kTrackNothing;
}

void CGame::FinishMultiCardDrag() {
    // The kind is read before SoundOrDoubleClick, which may change gKindOfMove to 4, so the error
    // shows only for a release that had no target and raised the flag.
    const short kind = gKindOfMove;
    MoveSequenceOfCards(gCardDragVelocity, &gLastRect, gStartPile, gStartCard, gLastPile, gKindOfMove);
    SoundOrDoubleClick(this);
    if (kind == 0 && gNotEnoughEmptySpacesFlag == 1) {
        gServices().ShowError(4);
        gNotEnoughEmptySpacesFlag = 0;
    }
    gMouseTrackingMode = kTrackNothing;
}

void CGame::DoWackyMove(short from, short card, WEXRect rect, short *to, short *toIdx, unsigned char *chosen,
                        WEXPoint velocity) {
    *chosen = 0;
    // A release whose |h| + |v| is 7 or less is no throw; (5, -3) sums to 8 and is tested.
    if (std::abs(velocity.h) + std::abs(velocity.v) <= kThrowSpeed)
        return;
    short preferred = 0, preferredIdx = 0;
    if (!FindValidMove(from, card, &preferred, &preferredIdx))
        preferred = 0;
    // Angles run clockwise from straight up, with v growing downward: a throw upward gives 0 and a
    // throw to the right gives π/2. Pile angles are taken between the rects' top-left corners.
    const float throwAngle = std::atan2(static_cast<float>(velocity.h), static_cast<float>(-velocity.v));
    float best = 3.1415927f;
    for (short i = 1; i <= fNumPiles; i++) {
        if (i == from || !Pile(i))
            continue;
        const short n = Pile(i)->GetNumberOfCards();
        if (!ValidMove(from, card, i, n))
            continue;
        WEXRect target = CardRect(this, i, n);
        const float pileAngle =
            std::atan2(static_cast<float>(target.left - rect.left), static_cast<float>(rect.top - target.top));
        // The gap is folded into 0 to π, so a gap of 5.9 becomes about 0.38.
        float d = std::fabs(pileAngle - throwAngle);
        if (d > 3.14159265f)
            d = std::fabs(6.2831853f - d);
        // Foundations and the pile FindValidMove prefers count at half their angle, so they win
        // near ties.
        if (i >= fFirstFoundation || i == preferred)
            d /= 2;
        // Only piles closer than 2.0923007049 radians to the throw can be chosen; the closest
        // wins, and the card lands one above the target's top.
        if (d < best && d < 2.0923007049f) {
            *chosen = 1;
            best = d;
            *to = i;
            *toIdx = static_cast<short>(n + 1);
        }
    }
}
