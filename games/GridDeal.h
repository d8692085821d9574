// The deal of the five-by-five grid games (Alisa, Poker Square).
#pragma once

class CGame;

// Fills pile `stock` with the 52 cards face down, shuffles it, keeps only
// its 25 bottom cards (the others are out of the game; the pile keeps all
// its places) and deals them face up onto piles firstCell to firstCell + 24,
// drawn card by card.
void DealGridFromStock(CGame *game, short stock, short firstCell);
