/*
 * Draws the stack, then greys the start card into an empty foundation's first card place.
 */
#include "engine/CFoundation.h"

#include "rendering/CardDrawing.h"

void CFoundation::Draw() {
    CStack::Draw();
    if (fCount < 1 && fStartCard.fValue != 0) {
        WEXRect r;
        GetCardRect(1, &r);
        DrawGreyedOutCard(fStartCard.fValue, fStartCard.fSuit, &r, 1);
    }
}
