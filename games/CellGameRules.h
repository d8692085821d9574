// What FreeCell, Eight Off and Towers share: their move rules, told apart
// by a few settings, the hint scan over their piles and the row of cells
// and foundations above the tableau.
#pragma once

#include "engine/CGame.h"
#include "games/GameRules.h"

// The set-up the three games share: the deck as pile 1, empty piles from 2
// up to the foundations (the tableau, then the cells), and the four
// foundations, which start with the aces of `startSuits` in order.
void SetUpCellGame(CGame *game, const GameHeader &header, const short (&startSuits)[4], unsigned char restoring);

// The start of the three games' deal: the deck filled, drawn and shuffled,
// then `rows` face-up rows across tableau piles 2 to `lastTableau`.
void DealCellTableau(CGame *game, short lastTableau, short rows);

// A press on piles 2 to `lastCell` (the tableau and the cells) starts a drag.
void ClickCellGame(CGame *game, WEXPoint pt, short lastCell);

// FreeCell's and Towers' deck at the bottom left and their tableau, piles 2
// to `lastTableau`, centred below the cell row.
void LayOutCellTableau(CGame *game, unsigned char first, short lastTableau);

// What tells the three games' moves apart.
struct CellGameRules {
    short lastTableau;  // the tableau is piles 2..lastTableau
    short firstCell, lastCell;
    bool sameSuit;          // builds in suit, else in alternating colours
    bool kingsOnly;         // only a king (or a run headed by one) on an empty pile
    bool emptyPilesDouble;  // each empty pile other than the target doubles the run limit
};

// ValidMove of a cell game: one card to an empty cell, the top card to its
// foundation, a card or run to the tableau; the run limit is the empty
// cells plus 1, doubled for each other empty pile where the rules say so.
bool CellGameValidMove(CGame *game, const CellGameRules &rules, short fromPile, short fromCard, short toPile,
                       short toCard);

// FirstMovableCard of a cell game: only the top card, or a descending run
// from it, leaves a tableau pile or a cell; nothing leaves a foundation.
short CellGameFirstMovableCard(CGame *game, const CellGameRules &rules, short pile);

// PilesThatMayTake of a cell game: a tableau pile whose top card the card
// builds down on (or an empty one it may start), and, for a top card, an
// empty cell and the foundation whose top card is one below it in its suit.
uint64_t CellGamePilesThatMayTake(CGame *game, const CellGameRules &rules, short pile, short card, uint64_t among);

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
