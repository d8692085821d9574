// A pile of cards on the table: a fixed set of card places, of which the
// lowest fCount hold cards, fanned by offsets that shrink to the room the
// game's layout gave and widen again up to what it asked for.
#pragma once

#include "engine/CCard.h"
#include "platform/WEXGeometry.h"
#include "platform/WEXRegion.h"

class CPile {
public:
    static constexpr short kMaxCards = 104;

    CPile() {}
    virtual ~CPile();
    CPile(const CPile &) = delete;
    CPile &operator=(const CPile &) = delete;

    virtual void IPile(WEXRect *first, short dh, short dv, short capacity);
    virtual void SetPileRects(WEXRect *first, short dh, short dv, short n, unsigned char reinit);
    virtual void SetPileBoundaries(short dh, short dv, short columns, short rows);
    virtual bool CheckForAdjustment();
    virtual void AdjustPileRects();
    virtual void Draw();
    virtual void DrawTopCard();
    virtual void GetPileRect(WEXRect *r);
    virtual void CopyCardFromOffscreen1(short card);
    virtual void CopyCardFromOffscreen2(short card);
    virtual void Hilite();
    virtual void HiliteCard(short card, short hintKind);
    virtual void UnhiliteCard(short card);
    virtual void GetCardHiliteRgn(short card, WEXRegion *region);
    virtual void AddNewCard(short value, short suit, unsigned char faceUp, unsigned char draw);
    virtual void RemoveTopCard(short *value, short *suit, unsigned char redrawTop, unsigned char drawEmptied);
    virtual short PtInPile(WEXPoint pt);
    virtual WEXPoint RectInPile(WEXRect *r);  // v = overlap area, h = card index
    // The suit an empty pile asks for, as card 0's suit: none here.
    virtual short SuitWhenEmpty() const { return 0; }

    // The value and suit of card `card`: 0 and 0 outside 1..count, but for
    // card 0, whose suit is the one the empty pile asks for. Inline: rules
    // ask it for every card they look at.
    void GetCardInfo(short card, short *value, short *suit) const {
        if (card >= 1 && card <= fCount) {
            *value = fCards[card]->fValue;
            *suit = fCards[card]->fSuit;
        } else {
            *value = 0;
            *suit = card == 0 ? SuitWhenEmpty() : 0;
        }
    }

    short GetNumberOfCards() const { return fCount; }
    // For a saved game read back: the count, clipped to 0..capacity.
    void SetNumberOfCards(short count);
    void GetCardRect(short card, WEXRect *r);
    void GetMaxPileRect(WEXRect *r);
    void Erase();
    void CopyFromOffscreen1();
    void CopyFromOffscreen2();
    void Unhilite() { Draw(); }
    void FlipTopCard();
    bool TrackMouse(short card);
    void Shuffle();
    void Sort(short value);
    short WhereIs(short value, short suit);
    void PopUpCard(short card);
    void PopUpCardMouseMoved();
    void PopUpCardMouseUp();
    void GetTopCard(CCard *);

    // The card of place i (1 = bottom), or null outside 1..capacity.
    CCard *Place(short i) const { return i >= 1 && i <= fCapacity ? fCards[i] : nullptr; }

    WEXRegion fClip;  // scratch clip while a covered card is drawn
    short fCount = 0;
    short fCapacity = 0;
    CCard *fCards[kMaxCards + 1] = {};  // index 0 unused
    CCard *fCardBlock = nullptr;        // the places' cards
    short fDH = 0;                      // offsets in use now
    short fDV = 0;
    short fMaxWidth = 0;   // room the pile may take; 0 until boundaries are set
    short fMaxHeight = 0;  // 0: no vertical limit
    short fReqDH = 0;      // offsets the layout asked for
    short fReqDV = 0;

protected:
    // Gives places 1..n (at most capacity) the rect first moved by (i - 1) x (dh, dv).
    void PlaceCards(WEXRect *first, short dh, short dv, short n);
    // Frees the card places.
    void DeleteCards();
    // Gives places 1..capacity their cards, in one block; false (no places)
    // when there is no memory for them.
    bool NewCards(short capacity);
    // The rounded outline of place i, corners gCardCurve.
    WEXRound RoundPlace(short i);
    // Pushes the view's mask less the place of the card covering `card`;
    // false (nothing pushed) when there is no view to draw in.
    bool PushClipBelowCover(short card);
    // The card (the empty spot for 0) hilited, or drawn plain again.
    void DrawCardHilited(short card, short hintKind);
    void DrawCardUnhilited(short card);
};

// The card pop-up: a look at a covered card while the button is held.
extern CPile *gPopUpCardPile;
extern int gPopUpCardNum;  // -666 before the first mouse move
extern WEXRect gPopUpOldCardRect;
extern WEXRect gNewCardRect;
extern WEXRound gAdjacentRRect;
extern WEXRect gPopUpUnion;
