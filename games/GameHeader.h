// A game's header, the columns of the game class frame: its game id (its
// place in the Game menu), the piles, the first foundation and how many,
// the decks, the pile the deck turns to and how many cards a turn, the
// winning score, whether an empty deck flashes, and whether the score box
// sits at (8, 8) (else the layout places it); and, for a game that keeps
// fewer cards in its piles than its decks hold, how many it keeps.
#pragma once

struct GameHeader {
    short gameId, piles, firstFoundation, foundations, decks, dealToPile, cardsPerTurn, winningScore;
    bool flashEmptyDeck, scoreBoxAtTopLeft;
    short cardsKept = 0;  // 0: every card of its decks
};
