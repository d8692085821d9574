#include "games/GameRules.h"

#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "rendering/WindowSizes.h"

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

void SetHeader(CGame *game, const GameHeader &header) {
    game->fNumPiles = header.piles;
    game->fFirstFoundation = header.firstFoundation;
    game->fNumFoundations = header.foundations;
    game->fNumDecks = 1;
    game->fDealToPile = header.dealToPile;
    game->fCardsPerTurn = header.cardsPerTurn;
    if (header.scoreBoxAtTopLeft) {
        game->fScoreLeft = 8;
        game->fScoreTop = 8;
    }
}

void FinishSetUp(CGame *game, unsigned char restoring, short winningScore, unsigned char flashEmptyDeck,
                 short cheatDialogID) {
    game->AdjustLayout(1);
    game->fWinningScore = winningScore;
    if (restoring)
        game->ReadGame();
    else
        game->Deal();
    game->fFlashEmptyDeck = flashEmptyDeck;
    game->fCheatDialogID = cheatDialogID;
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
