// A small depth-first search over a game's own moves, for tests that want a
// winning line of play for a chosen deal: card moves the game's ValidMove
// allows (made through its MoveCard or MoveSequenceOfCards, as a drop), deck
// clicks (its FlipDeck), and moves of the game's own through a callback.
// It knows no game: all it learns of one comes through CGame and the options.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/CGame.h"

struct WinMove {
    enum Kind { kCard, kDeck, kSpecial };
    Kind kind = kCard;
    short from = 0, card = 0, to = 0;
    int special = 0;  // the game's own move, for doSpecial
};

struct WinSearchOptions {
    // The deal is won (default: Score() equals the winning score).
    std::function<bool(CGame &)> won;
    // State the piles do not show (redeals left, flags), saved and restored
    // around every try.
    std::function<std::vector<short>(CGame &)> getExtra;
    std::function<void(CGame &, const std::vector<short> &)> setExtra;
    // The game's own moves, and how to make one.
    std::function<void(CGame &, std::vector<WinMove> &)> specials;
    std::function<void(CGame &, const WinMove &)> doSpecial;
    // Larger is tried first (default: moves to a foundation first).
    std::function<int(CGame &, const WinMove &)> priority;
    bool deckClicks = true;     // FlipDeck(0) is a move
    bool topCardsOnly = true;   // else every face-up card with the cards above it
    long maxNodes = 100000;     // tables tried before giving up
};

// The moves from the game's present table to a win; false when none was
// found within maxNodes. The table is left as it was, with no undo history.
bool FindWin(CGame &game, const WinSearchOptions &options, std::vector<WinMove> *moves);

// Makes one move as the search makes it.
void PlayWinMove(CGame &game, const WinSearchOptions &options, const WinMove &move);

// The table and the extra state as text, for comparing whole tables.
std::string WinSearchState(CGame &game, const WinSearchOptions &options);
