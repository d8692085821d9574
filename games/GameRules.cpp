#include "games/GameRules.h"

#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "shell/WindowSizes.h"

CardInfo CardAt(CGame *game, short pile, short card) {
    CardInfo info;
    if (CPile *p = game->Pile(pile))
        p->GetCardInfo(card, &info.value, &info.suit);
    return info;
}

bool IsTopCard(CGame *game, short pile, short card) {
    CPile *p = game->Pile(pile);
    return p && card == p->GetNumberOfCards();
}

CFoundation *NewFoundation(short value, short suit) {
    auto *foundation = new CFoundation;
    foundation->SetStartCard(value, suit);
    return foundation;
}

void PlaceCard(CPile *pile, short left, short top, short dh, short dv, short capacity, unsigned char first) {
    WEXRect r(left, top, static_cast<short>(left + gCardWidth), static_cast<short>(top + gCardHeight));
    pile->SetPileRects(&r, dh, dv, capacity, first);
}
