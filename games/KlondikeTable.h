// Klondike's table for the games that copy it (Klondike, Casino Klondike,
// Whitehead, Yukon, and Canfield's cheat): the layout of the deck, waste,
// seven tableau piles and foundation block, the triangle deal, the deck
// click and turn with its redeal, and the one-card cheat turn. Kept in one
// place so that a change to Klondike reaches them all.
#pragma once

#include "games/GameRules.h"
#include "platform/WEXGeometry.h"

class CGame;
class CPile;

// Klondike's tableau rows at window size `size`.
short KlondikeRows(short size);

// Klondike's header and piles, in its order: `deck` as pile 1, a CStack
// waste as the deal-to pile (none when the header has none), CPile tableau
// piles 2 to 8, and four foundations from the header's first that start
// with the aces of suits 1 to 4.
void SetUpKlondikeTable(CGame &game, const GameHeader &header, CPile *deck);

// Places the deck, the waste (none when 0), tableau piles 2 to 8 with `rows`
// rows and the foundations from `firstFoundation`.
void LayOutKlondikeTable(CGame &game, short waste, short firstFoundation, short rows, unsigned char first);

// Fills, shuffles and draws the deck, then for k = 2 to 8, for p = k to 8,
// deals one card to pile p, face up when p = k (every card face up with
// `allFaceUp`).
void DealKlondikeTriangle(CGame &game, bool allFaceUp);

// A click on the deck: a turn while it holds cards, else the waste turned
// back onto it (a redeal) while the waste holds cards.
void ClickKlondikeDeck(CGame &game, short card, short waste);

// A click on the table: the deck as above, else a drag from the top card,
// or from a face-up card with those above it, of a pile from 2 to `waste`.
void ClickKlondikeTable(CGame &game, WEXPoint pt, short waste);

// With an empty deck: the redeal, the deck flashed first when `animate`.
// With cards: a turn through CGame::FlipDeck, autoplay held back until the
// whole turn lies on the waste.
void FlipKlondikeDeck(CGame &game, short waste, unsigned char animate);

// The cheat click: on a deck of 2 or more cards a single card is turned;
// every other click is the base cheat.
void KlondikeCheatClick(CGame &game, WEXPoint pt);
