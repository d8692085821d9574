// The rules Spider and Spiderette share, over a game's own piles: the
// tableau is piles 2 to fFirstFoundation - 1, the foundations follow it.
// Cards build down regardless of suit, runs of one suit move together, any
// card or run goes on an empty pile, and a foundation takes only a whole
// run from king to ace of one suit.
#pragma once

#include "platform/WEXGeometry.h"

class CGame;

bool SpiderValidMove(CGame *game, short fromPile, short fromCard, short toPile, short toCard);

// Where a double-click sends a card: the lowest foundation that takes it;
// else the highest-numbered tableau pile whose top card has the card's
// suit, else the lowest-numbered one with cards, else the lowest empty one.
bool SpiderFindValidMove(CGame *game, short pile, short card, short *to, short *toIdx);

// A press on the deck deals (game->FlipDeck(0)); on a tableau card it picks
// the card up.
void SpiderClick(CGame *game, WEXPoint pt);

// One face-up card from the deck onto every tableau pile, empty ones too,
// while the deck lasts; one undo takes the whole deal back.
void SpiderDeal(CGame *game, unsigned char animate);
