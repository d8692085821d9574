// The search for games whose stock deals a row onto every column (Spider,
// Spiderette): a deal is the one move that cannot be taken back in play, so
// the search goes in stages. Between two deals it looks for the best table
// the card moves reach (few cards face down, empty columns, long runs of one
// suit, suits completed), within a few tables; from the best of them it
// deals and goes on to the next stage, and when a later stage comes to
// nothing it deals from the next-best table of the stage before. The last
// stage, with the stock empty, looks for the win. Every move is played
// through the WinSearch it is given (the game's ValidMove and move code),
// whose table budget decides, and whose time limit is a safety stop.
#pragma once

#include <vector>

#include "search/WinSearch.h"

class CGame;

struct StagedSearch {
    long stageTables;      // tables a stage looks at before it deals
    long lastStageTables;  // tables the stage after the last deal looks at
    int tries;             // best tables of a stage dealt from, in turn

    bool operator()(const WinSearch &search, CGame &game, std::vector<SearchMove> *moves, long *looked,
                    bool *timedOut) const;
};

// How good a table looks before a deal, the higher the better: completed
// suits, cards turned up, empty columns, cards lying on one higher of their
// suit, less for cards lying on anything else.
long StageScore(CGame &game);
