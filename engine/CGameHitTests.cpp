// Hit tests: which pile and card lie under a point, a rectangle, or hold a card.
#include "engine/CGame.h"
#include "engine/CPile.h"

void CGame::WhereIsPoint(WEXPoint pt, short *pile, short *card) {
    *pile = 0;
    *card = -1;
    // Higher piles are drawn over lower ones, so the last claim wins.
    for (short i = 1; i <= fNumPiles; i++) {
        if (!Pile(i))
            continue;
        short c = Pile(i)->PtInPile(pt);
        if (c >= 0) {
            *pile = i;
            *card = c;
        }
    }
}

void CGame::WhereIsRect(WEXRect r, short *pile, short *card) {
    *pile = -1;
    *card = -1;
    int best = 0;
    for (short i = 1; i <= fNumPiles; i++) {
        if (!Pile(i))
            continue;
        WEXPoint overlap = Pile(i)->RectInPile(&r);
        if (overlap.v > best) {
            best = overlap.v;
            *pile = i;
            *card = overlap.h;
        }
    }
}

void CGame::WhereIsCard(short value, short suit, short *pile, short *card) {
    *pile = 0;
    *card = 0;
    for (short i = 1; i <= fNumPiles; i++) {
        if (!Pile(i))
            continue;
        short at = Pile(i)->WhereIs(value, suit);
        if (at != 0) {
            *pile = i;
            *card = at;
            return;
        }
    }
}
