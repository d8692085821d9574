// The classes between CGame and the games: how autoplay judges a move to a
// foundation safe, and whether hints and move counts try every face-up card
// (so that runs can be moved). They add no fields.
#pragma once

#include "engine/CGame.h"

// Every autoplay move is safe.
class CAutoPlayAlwaysGame : public CGame {
public:
    void Deal() override;
    void MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                  short kind) override;
    void MoveSequenceOfCards(WEXPoint velocity, WEXRect *rect, short from, short card, short to, short kind) override;
    void CheatClick(WEXPoint pt) override;
    bool IsMoveSafe(short pile, short card) override;
};

// Hints and move counts over every face-up tableau card.
class CPileDragGame : public CGame {
public:
    short CountValidMoves() override;
    void HiliteAllMoves() override;
};

// Safe up to the lowest foundation top + 2, and aces and twos always.
class CSmartAutoPlayGameType1 : public CGame {
public:
    bool IsMoveSafe(short pile, short card) override;
};

// Safe up to the lowest foundation top + 1.
class CSmartAutoPlayGameType2 : public CGame {
public:
    bool IsMoveSafe(short pile, short card) override;
};

// Safe only when it is the one move on the table.
class CSmartAutoPlayGameType3 : public CGame {
public:
    bool IsMoveSafe(short pile, short card) override;
};

// The rule of Type 1.
class CSmartAutoPlayRedBlackGame : public CGame {
public:
    bool IsMoveSafe(short pile, short card) override;
};

// Hints over every face-up tableau card; a king at the bottom of a pile
// (not the deal-to pile) is hinted as a move to an empty pile.
class CPileDragGame2 : public CSmartAutoPlayRedBlackGame {
public:
    short CountValidMoves() override;
    void HiliteAllMoves() override;
};

// The lowest top value over the foundations (an empty one counts 0), or
// 1000 for a game without foundations.
short LowestFoundationTop(CGame *game);
// The value of card `card` of pile `pile`.
short ValueOf(CGame *game, short pile, short card);
