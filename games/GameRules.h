// Small pieces that game classes use to state their layouts and rules.
#pragma once

#include "engine/CGame.h"

class CFoundation;
class CPile;

struct CardInfo {
    short value = 0;  // 1 to 13; 0 for no card
    short suit = 0;   // 1 to 4 (an empty foundation gives its start suit)
};

// Card `card` of pile `pile` as GetCardInfo reads it.
CardInfo CardAt(CGame *game, short pile, short card);
// Whether `card` is the top card (or, for 0, the empty spot) of an existing pile.
bool IsTopCard(CGame *game, short pile, short card);
// The numbers of a game's header, as the game class frame lists them.
struct GameHeader {
    short piles, firstFoundation, foundations, dealToPile, cardsPerTurn;
    bool scoreBoxAtTopLeft;  // else the layout places the score box
};
// Sets the header of one deck (and the score box at (8, 8) when asked).
void SetHeader(CGame *game, const GameHeader &header);
// The common end of ITheGame: lays the piles out, sets the winning score,
// reads the saved game or deals, then sets the deck flash and the cheat question.
void FinishSetUp(CGame *game, unsigned char restoring, short winningScore, unsigned char flashEmptyDeck,
                 short cheatDialogID);
// A foundation whose start card is (value, suit).
CFoundation *NewFoundation(short value, short suit);
// Lays out `pile` with its first card's top-left corner at (left, top).
void PlaceCard(CPile *pile, short left, short top, short dh, short dv, short capacity, unsigned char first);
// A card one higher of the same suit as the target (an empty foundation
// gives value 0 and its start suit, so it takes the ace of that suit).
inline bool BuildsUpInSuit(const CardInfo &moved, const CardInfo &target) {
    return moved.suit == target.suit && moved.value == target.value + 1;
}
