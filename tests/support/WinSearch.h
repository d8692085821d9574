// A depth-first search for a won deal through a game's own rules, for
// tests that play a whole deal: card moves are asked of the game's
// ValidMove and made by its MoveCard and MoveSequenceOfCards, the deck is
// turned by its FlipDeck, and a game's own special moves come through the
// options. Each step is taken back by undo, so the search needs gGame set to
// the game and an undo history in use.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CGame;

struct SearchStep {
    enum Kind { kMove, kDeck, kSpecial };
    Kind kind = kMove;
    short from = 0, card = 0, to = 0;  // a move: card `card` of `from` (with the cards on it) to `to`
    int special = 0;                   // a special move: its number for doSpecial
    std::string Text() const;
};

struct WinSearchOptions {
    bool deckTurns = true;  // a turn of the deck (FlipDeck(0)) is a move
    long nodeLimit = 200000;
    size_t maxDepth = 400;  // steps on one path (the search recurses once per step)
    // What besides the cards tells two tables apart (a redeal count, a base value).
    std::function<std::string(CGame &)> extraState;
    // The game's own moves: how many the table offers now, and playing one.
    std::function<int(CGame &)> specialCount;
    std::function<void(CGame &, int)> doSpecial;
};

// Plays one step as the player would: a move dropped on its target (move
// kind 1), a deck turn, or a special move.
void PlayStep(CGame &game, const SearchStep &step, const WinSearchOptions &options = {});

// Looks for steps that take the table as it stands to a win (Score() equals
// fWinningScore). True with the steps when found within the node limit; the
// table is left as it was.
bool FindWin(CGame &game, std::vector<SearchStep> *steps, const WinSearchOptions &options = {});
