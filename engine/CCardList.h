// The cards shown hilited right now: those of a held value or suit key, or
// every card with a legal move (hilite number 666).
#pragma once

#include "platform/WEXGeometry.h"

class CCardList {
public:
    static constexpr short kMaxEntries = 104;
    static constexpr short kAllMoves = 666;

    void ICardList() { ClearEntries(); }
    void AddEntry(short pile, short card, short kind);
    void HiliteEm();
    void UnhiliteEm();
    void ClearEntries();
    short GetHiliteNumber() const { return fHiliteNumber; }
    void SetHiliteNumber(short n);
    bool AreMovesHilited() const { return fCount > 0; }
    void Idle();

    char fHeldKey = ' ';      // the value or suit key whose hilite shows
    short fHiliteNumber = 0;  // 0 none, 1..13 a value, -1..-4 a suit, 666 all moves
    short fCount = 0;
    WEXPoint fEntries[kMaxEntries];  // h = pile number, v = card index
    short fKinds[kMaxEntries];       // hint kind of each entry
};

extern CCardList gTheCardList;

// Runs action with the hilite taken down, then shows the same hilite again,
// worked out anew on the changed table. The hilite number counts, not the
// lit cards: the all-moves hilite with nothing to light must come back lit
// when the action leaves cards that can move.
template <typename Action>
void WithoutHilite(Action action) {
    short saved = gTheCardList.GetHiliteNumber();
    if (saved)
        gTheCardList.SetHiliteNumber(0);
    action();
    if (saved)
        gTheCardList.SetHiliteNumber(saved);
}

// The card value (1..13) or negated suit (-1..-4) of a typed key; 0 for others.
short GetValueFromKey(char c);
