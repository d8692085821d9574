// One playing card: a value object that lives in a pile place and knows where
// it lies on the table.
#pragma once

#include "platform/WEXGeometry.h"

class CCard {
public:
    CCard() {}

    void ICard(short value, short suit, WEXRect *rect, unsigned char faceUp);
    void SetCard(short value, short suit, unsigned char faceUp, unsigned char draw);
    void SetRect(WEXRect *r) { fRect = *r; }
    void GetRect(WEXRect *r) const { *r = fRect; }
    void Draw();
    void Hilite(short style);
    void Unhilite() { Draw(); }
    bool PtInMe(WEXPoint pt) const { return pt.InRect(&fRect); }
    short RectInMe(WEXRect *r) const;

    short fValue = 0;  // 1 ace .. 13 king; 0 no card
    short fSuit = 0;   // 1 spades, 2 clubs, 3 diamonds, 4 hearts; 0 no card
    WEXRect fRect;
    unsigned char fFaceUp = 0;
};

// The stored form of one card: 128 x face up + 16 x (suit - 1) + value.
unsigned char CardToByte(short value, short suit, unsigned char faceUp);
// False for a byte with bit 6 set or a value outside 1..13; the outputs are
// then left untouched.
bool ByteToCard(unsigned char byte, short *value, short *suit, unsigned char *faceUp);
