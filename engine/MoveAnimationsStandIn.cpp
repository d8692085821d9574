// Stand-in until the move animations exist: nothing flies; the card lands at
// once and only its old and new places are repainted.
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineDrawing.h"
#include "engine/MoveAnimations.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"

// Turns the card's face and repaints its places with no flight. The velocity is unused, and apart
// from a turn-over the kind only chooses which rectangles are copied from Offscreen 1 to the
// window.
void CGame::DoAnimation(short kind, WEXPoint, WEXRect *rect, short from, short card, short to, short toIdx,
                        unsigned char flip) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    // A missing pile or an empty source pile leaves everything as it was.
    if (!src || !dst || src->GetNumberOfCards() < 1)
        return;
    const short top = src->GetNumberOfCards();
    const unsigned char faceUp = src->Place(top)->fFaceUp;
    // The card shows its back only when it was face up and flip is set; a face-down card comes out
    // face up.
    unsigned char newFace = (faceUp && flip) ? 0 : 1;
    if (kind == kMoveTurnOver)
        newFace = faceUp;
    short value, suit;
    gDrawView = gOffscreen1;
    // Taking the top card off and adding it back lays it again with its new face.
    src->RemoveTopCard(&value, &suit, 1, 0);
    src->AddNewCard(value, suit, newFace, 0);

    switch (kind) {
    // A return draws the card at home and copies home and the release place together in one copy.
    case kMoveNone: {
        WEXRect home;
        src->GetCardRect(card, &home);
        src->DrawTopCard();
        WEXRect area = home;
        area.Union(rect);
        CopyToWindow(kCopyFromOffscreen1, area);
        break;
    }
    // A drop unlights the target card at toIdx - 1. The release place, that card and the landing
    // slot then go to the window in one copy.
    case kMoveDropped: {
        WEXRect lit, slot;
        dst->UnhiliteCard(static_cast<short>(toIdx - 1));
        dst->GetCardRect(static_cast<short>(toIdx - 1), &lit);
        dst->GetCardRect(toIdx, &slot);
        WEXRect area = *rect;
        area.Union(&lit);
        area.Union(&slot);
        CopyToWindow(kCopyFromOffscreen1, area);
        break;
    }
    case kMoveTurnOver:
        src->FlipTopCard();
        break;
    // Any other kind copies only the card's old image, grown by 2 pixels on each side.
    default: {
        WEXRect old = *rect;
        old.Inset(-2, -2);
        CopyToWindow(kCopyFromOffscreen1, old);
        break;
    }
    }
}

void CGame::DoMultiCardAnimation(short kind, WEXPoint, WEXRect *rect, short from, short card, short to,
                                 short, short) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    if (!src || !dst || card < 1 || card > src->GetNumberOfCards())
        return;
    short value, suit;
    gDrawView = gOffscreen1;
    src->RemoveTopCard(&value, &suit, 1, 0);
    src->AddNewCard(value, suit, 1, 0);

    // Take the run off, index 1 its bottom card.
    const short k = static_cast<short>(src->GetNumberOfCards() - card + 1);
    short values[CPile::kMaxCards + 1] = {}, suits[CPile::kMaxCards + 1] = {};
    // Cards come off the top first, so values[k] holds the top card and values[1] holds the bottom
    // card of the run.
    for (short i = k; i >= 1; i--)
        src->RemoveTopCard(&values[i], &suits[i], i == 1, 0);
    // For a source at fFirstFoundation or beyond, only a 2-pixel strip at the pile's right edge is
    // copied.
    if (from >= fFirstFoundation) {
        WEXRect strip;
        src->GetPileRect(&strip);
        strip.left = static_cast<short>(strip.right - 2);
        CopyToWindow(kCopyFromOffscreen1, strip);
    }
    // A drop's lit target is the destination's current top card.
    if (kind == kMoveDropped)
        dst->UnhiliteCard(dst->GetNumberOfCards());

    // Clear the place where the run will lie.
    WEXRect slot, moved = *rect;
    // The slot is where the next card would lie, and moved is the run's rectangle shifted to that
    // slot.
    dst->GetCardRect(static_cast<short>(dst->GetNumberOfCards() + 1), &slot);
    moved.Move(slot.left, slot.top);
    ClearLandingPlace(to, moved, kErase);

    for (short i = 1; i <= k; i++)
        dst->AddNewCard(values[i], suits[i], 1, 0);
    dst->CheckForAdjustment();
    dst->Draw();
    WEXRect area;
    dst->GetPileRect(&area);
    // A run leaving a foundation for a lower pile also repaints its source pile.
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
    // The run's image where it was released.
    area.Union(rect);
    CopyToWindow(kCopyFromOffscreen1, area);
}
