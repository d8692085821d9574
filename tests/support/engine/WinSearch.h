// A search for a won deal through a game's own rules, for tests: from the
// most promising table found so far (judged by the piles alone) it tries
// the cards and runs that the game's ValidMove lets go somewhere, plus the
// game's own actions (a deck click, say), made through the game's own move
// operations. Nothing in it knows a game. Autoplay should be off while it
// runs.
#pragma once

#include <functional>
#include <vector>

class CGame;

// One player action: card `card` of pile `from` (with the cards above it)
// dropped on pile `to`; with `from` 0, the game's own action number `card`.
struct PlayerMove {
    short from = 0;
    short card = 0;
    short to = 0;
};

// A game's own action: acts and answers true, or answers false when it
// cannot act now. What it does must be one step for the undo manager.
using GameAction = std::function<bool(CGame &)>;

// Plays one move as the player would: a drop (move kind 1) of the card or
// of the run, or the game's action.
void PlayPlayerMove(CGame &game, const PlayerMove &move, const std::vector<GameAction> &actions);

// Finds a line of play from the table as it is to a win (Score() equal to
// the winning score) within `maxPositions` tables looked at; the table is
// left as it was, with an empty undo history. False when none was found.
bool FindWinningLine(CGame &game, const std::vector<GameAction> &actions, long maxPositions,
                     std::vector<PlayerMove> *line);
