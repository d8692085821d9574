// A depth-first search for a won deal over a game's own rules: from the
// table as it stands it tries every legal move the game's ValidMove allows
// (a single top card through MoveCard, a face-up run through
// MoveSequenceOfCards, both as drops) and the game's special moves, backs
// out of each through the game's own undo, and never visits a table twice.
// Games without extra state (everything lies in the piles) only.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class CGame;

struct SearchMove {
    short from = 0;  // 0: special move `to` of the caller's list
    short card = 0;
    short to = 0;
};

// A move of the game's own beyond dragging (a deck turn, ...): makes it and
// answers true, or answers false when it cannot be made now.
using SpecialMove = std::function<bool(CGame &)>;

struct WinSearch {
    std::vector<SpecialMove> specials;
    long maxTables = 200000;  // tables visited before the search gives up
    // Takes a move to a foundation, when there is one, as the only choice.
    bool foundationsFirst = false;
    // Orders the other moves, lower first (a game's playing sense); none: as found.
    std::function<int(CGame &, const SearchMove &)> rank;

    // The moves that win from here (Score() reaches fWinningScore), or false.
    // The table is left as it was found, through the game's undo.
    bool Find(CGame &game, std::vector<SearchMove> *moves);
    // Makes one move of a found list; false when it made none.
    bool Play(CGame &game, const SearchMove &move);

private:
    bool Search(CGame &game, std::vector<SearchMove> *moves);
    std::vector<SearchMove> Candidates(CGame &game);
    std::unordered_set<std::string> seen_;
    long visited_ = 0;
};

// The special move that turns the deck once, while it holds cards.
SpecialMove DeckTurn();
