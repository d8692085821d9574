// Fanned piles whose empty spot is not drawn, and the one-card places of a
// pyramid, which know the piles they lie on and the piles that lie on them.
#pragma once

#include "engine/CPile.h"

class CNoEmptyPlayPile : public CPile {
public:
    void Draw() override;
};

class CPyramidPile : public CNoEmptyPlayPile {
public:
    void HiliteCard(short card, short hintKind) override;
    void UnhiliteCard(short card) override;
    void GetCardHiliteRgn(short card, WEXRegion *region) override;
    void RemoveTopCard(short *value, short *suit, unsigned char redrawTop, unsigned char drawEmptied) override;
    WEXPoint RectInPile(WEXRect *r) override;

    // Pile numbers; 0 none. Filled by the game that builds the pyramid.
    short fLiesOnLeft = 0;
    short fLiesOnRight = 0;
    short fLainOnLeft = 0;
    short fLainOnRight = 0;

private:
    bool IsCovered();
    // fClip := the current target's mask less the covering cards; pushed.
    bool PushUncoveredClip();
};
