/*
 * Helpers the games share: card and top-card lookups and the set-up sequence. SetHeader copies the
 * header into the game, the game builds its piles, and FinishSetUp lays them out, then deals or
 * restores. The file also holds foundation makers and tests, the safety measure
 * LowestFoundationTopOfColour, and the descending-run test behind run moves.
 */
#include "games/GameRules.h"

#include <algorithm>

#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

CardInfo CardAt(CGame *game, short pile, short card) {
    CardInfo info;
    // A missing pile leaves info as CardInfo constructs it.
    if (CPile *p = game->Pile(pile))
        p->GetCardInfo(card, &info.value, &info.suit);
    return info;
}

bool IsTopCard(CGame *game, short pile, short card) {
    CPile *p = game->Pile(pile);
    // On an empty pile, card 0 counts as the top.
    return p && card == p->GetNumberOfCards();
}

void ShuffleAndDraw(CGame *game) {
    gDrawView = gOffscreen1;
    game->FillDeck();
    game->Pile(1)->Shuffle();
    game->DrawAllPiles();
}

void SetHeader(CGame *game, const GameHeader &header) {
    gDrawView = gOffscreen1;
    game->fNumPiles = header.piles;
    game->fFirstFoundation = header.firstFoundation;
    game->fNumFoundations = header.foundations;
    game->fNumDecks = header.decks;
    game->fDealToPile = header.dealToPile;
    game->fCardsPerTurn = header.cardsPerTurn;
    if (header.scoreBoxAtTopLeft) {
        game->fScoreLeft = 8;
        game->fScoreTop = 8;
    }
}

void FinishSetUp(CGame *game, const GameHeader &header, unsigned char restoring,
                 const std::function<void()> &beforeDeal) {
    // Layout comes first, so the deal or restore below finds every pile placed. The hook runs
    // after the winning score is set and before any card is dealt.
    game->AdjustLayout(1);
    game->fWinningScore = header.winningScore;
    if (beforeDeal)
        beforeDeal();
    if (restoring)
        game->ReadGame();
    else
        game->Deal();
    game->fFlashEmptyDeck = header.flashEmptyDeck;
    // For example, gameId 21 gives the dialog kFirstCheatDialogID + 21.
    game->fCheatDialogID = static_cast<short>(kFirstCheatDialogID + header.gameId);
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

short LowestFoundationTopOfColour(CGame &game, bool red, short base) {
    // The value stays 1000 when no foundation has a start suit of that colour.
    short lowest = 1000;
    for (short f = game.fFirstFoundation; f < game.fFirstFoundation + game.fNumFoundations; f++) {
        auto *foundation = static_cast<CFoundation *>(game.Pile(f));
        if (!foundation)
            continue;
        short startValue, startSuit;
        foundation->GetStartCard(&startValue, &startSuit);
        if (IsRed(startSuit) != red)
            continue;
        short value, suit;
        foundation->GetCardInfo(foundation->GetNumberOfCards(), &value, &suit);
        // Only nonzero values below base wrap: with base 5, a top of 2 counts as 15.
        if (value != 0 && value < base)
            value = static_cast<short>(value + 13);
        lowest = std::min(lowest, value);
    }
    return lowest;
}

bool TakesNextInSuit(CPile *foundation, short value, short suit) {
    short topValue, topSuit;
    foundation->GetCardInfo(foundation->GetNumberOfCards(), &topValue, &topSuit);
    // A filled foundation takes the next value in its top card's suit; an empty one takes only the
    // ace of its start suit.
    if (foundation->GetNumberOfCards() > 0)
        return suit == topSuit && value == topValue + 1;
    short startValue, startSuit;
    static_cast<CFoundation *>(foundation)->GetStartCard(&startValue, &startSuit);
    return value == 1 && suit == startSuit;
}

bool IsDescendingRun(CPile *pile, short from, bool sameSuit) {
    // A missing pile, or a start outside the pile, is not a run. Every card from `from` to the top
    // must be face up, and each must build down on the one below it.
    if (!pile || from < 1 || from > pile->GetNumberOfCards())
        return false;
    for (short i = from; i <= pile->GetNumberOfCards(); i++)
        if (!pile->Place(i)->fFaceUp)
            return false;
    return EveryCardFits(pile, from, [sameSuit](short below, short belowSuit, short above, short aboveSuit) {
        return BuildsDown(above, aboveSuit, below, belowSuit, sameSuit);
    });
}
