// A foundation: a stack that shows, greyed while empty, the card it must start with.
#pragma once

#include "engine/CStack.h"

class CFoundation : public CStack {
public:
    CFoundation() { fStartCard.fFaceUp = 1; }

    void SetStartCard(short value, short suit) { fStartCard.SetCard(value, suit, 1, 0); }
    void GetStartCard(short *value, short *suit) const {
        *value = fStartCard.fValue;
        *suit = fStartCard.fSuit;
    }
    void Draw() override;
    // The start card's suit: the suit an empty foundation takes.
    short SuitWhenEmpty() const override { return fStartCard.fSuit; }

    CCard fStartCard;  // (0, 0): no start card
};
