/*
 * Sets, draws and compares one card, and packs it into one byte for storage. ICard fills every
 * field, including the rect; SetCard leaves the rect as it is and draws only when asked. Hilite
 * sets the shared gHiliteMode for one DrawCard call and then puts it back to 2. RectInMe gives the
 * overlap area with another rect, 0 when they do not meet.
 */
#include "engine/CCard.h"

#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"

void CCard::ICard(short value, short suit, WEXRect *rect, unsigned char faceUp) {
    fValue = value;
    fSuit = suit;
    fRect = *rect;
    fFaceUp = faceUp;
}

void CCard::SetCard(short value, short suit, unsigned char faceUp, unsigned char draw) {
    fValue = value;
    fSuit = suit;
    fFaceUp = faceUp;
    if (draw)
        Draw();
}

void CCard::Draw() { DrawCard(fValue, fSuit, &fRect, fFaceUp); }

void CCard::Hilite(short style) {
    gHiliteMode = style;
    Draw();
    gHiliteMode = 2;
}

short CCard::RectInMe(WEXRect *r) const {
    WEXRect common = fRect;
    common.Intersect(r);
    if (common.IsEmpty())
        return 0;
    return static_cast<short>(common.Width() * common.Height());
}

unsigned char CardToByte(short value, short suit, unsigned char faceUp) {
    // Example: queen (12) of hearts (4), face up: (3 << 4) | 12 = 60, and with bit 7 set, 188.
    unsigned byte = ((suit - 1) & 3) << 4 | (value & 15);
    if (faceUp == 1)
        byte |= 128;
    return static_cast<unsigned char>(byte);
}

bool ByteToCard(unsigned char byte, short *value, short *suit, unsigned char *faceUp) {
    short v = byte & 15;
    if ((byte & 64) || v < 1 || v > 13)
        return false;
    *value = v;
    *suit = static_cast<short>(((byte >> 4) & 3) + 1);
    *faceUp = (byte & 128) ? 1 : 0;
    return true;
}
