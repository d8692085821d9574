// What FreeCell, Eight Off and Towers share: the runs they build, how many
// cards their empty cells and piles let them move at once, the foundation
// rule, and the hint scan over their piles.
#pragma once

#include "engine/CGame.h"
#include "games/Runs.h"

// The empty piles among first..last; `except` is not counted.
short EmptyPiles(const CGame *game, short first, short last, short except = 0);

// A run of `cards` moves when it is no longer than `limit`; a longer one is
// refused for want of space, which the drag reports afterwards.
bool RunFits(short cards, short limit);

// The checks before every rule: both piles exist, the source is one of
// piles 2..lastSource, the target another pile from 2 up, `fromCard` a card
// of the source and `toCard` the target's top.
bool IsMoveShape(const CGame *game, short fromPile, short fromCard, short toPile, short toCard, short lastSource);

// A cell takes one card, and only while it is empty.
bool CellTakes(const CGame *game, short fromPile, short fromCard, short toPile);

// A tableau pile takes card `fromCard` with the cards above it: onto a card
// by BuildsDown; onto an empty pile any card, or only a king (kingsOnly).
// The cards moved must form a run and be no more than `runLimit`.
bool TableauTakes(CGame *game, short fromPile, short fromCard, short toPile, bool sameSuit, bool kingsOnly,
                  short runLimit);

// The foundation rule of all three: the top card of pile `fromPile` goes on
// an empty foundation when it is the ace of its start suit, else on the
// next value of the foundation's suit.
bool FoundationTakes(CGame *game, short fromPile, short fromCard, short toPile, short toCard);

// How a hint names a move to an empty tableau pile: as a move to an empty
// pile (kind 1), or like any tableau move (kind 5).
enum class EmptyPileHint { kEmptyPile, kTableau };

// Lists every card of piles 2..lastPile that has a target, scanning each
// pile from the top down (only while the cards keep the top card's suit,
// when sameSuitOnly), and shows the list. Kinds: 10 a foundation; a cell
// (piles firstCell..lastPile) 1; a tableau pile 5 when it holds cards, else
// as `emptyPile` says.
void HiliteCellGameMoves(CGame *game, short firstCell, short lastPile, bool sameSuitOnly, EmptyPileHint emptyPile);

// Lays out the row of four cells and the two pairs of foundations above the
// tableau: cells from `firstCell`, foundations `pairL` and `pairR` (two
// piles each). lShift and rShift move the pairs sideways.
void LayOutCellRow(CGame *game, unsigned char first, short firstCell, short pairL, short pairR, short lShift,
                   short rShift);
