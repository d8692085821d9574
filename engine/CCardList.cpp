#include "engine/CCardList.h"

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"

CCardList gTheCardList;

void CCardList::AddEntry(short pile, short card, short kind) {
    if (fCount >= kMaxEntries)
        return;
    fEntries[fCount].Set(pile, card);
    fKinds[fCount] = kind;
    fCount++;
}

void CCardList::ClearEntries() {
    for (short i = 0; i < kMaxEntries; i++) {
        fEntries[i].Set(0, 0);
        fKinds[i] = 0;
    }
    fCount = 0;
    fHiliteNumber = 0;
}

// The pile of an entry, or null when the current game has no such pile.
static CPile *EntryPile(const WEXPoint &entry) { return gGame->Pile(entry.h); }

// Redraws every entry's card with paint(pile, card, kind) into Offscreen 1
// and copies it to the window; with no game the list is only emptied.
template <typename Paint>
static void RedrawEntries(CCardList &list, Paint paint) {
    if (!gGame) {
        list.ClearEntries();
        return;
    }
    // The hint must reach the window, also after a flight left Offscreen 2 current.
    gDrawView = gOffscreen1;
    for (short i = 0; i < list.fCount; i++) {
        CPile *pile = EntryPile(list.fEntries[i]);
        if (!pile)
            continue;
        paint(pile, list.fEntries[i].v, list.fKinds[i]);
        pile->CopyCardFromOffscreen1(list.fEntries[i].v);
    }
}

void CCardList::HiliteEm() {
    RedrawEntries(*this, [](CPile *pile, short card, short kind) { pile->HiliteCard(card, kind); });
}

void CCardList::UnhiliteEm() {
    RedrawEntries(*this, [](CPile *pile, short card, short) { pile->UnhiliteCard(card); });
}

void CCardList::SetHiliteNumber(short n) {
    if (!gGame) {
        ClearEntries();
        return;
    }
    if (n == fHiliteNumber)
        return;
    // A value or suit hilite keeps priority over the all-moves display.
    if (n == kAllMoves && fHiliteNumber != 0)
        return;
    if (fHiliteNumber != 0) {
        UnhiliteEm();
        ClearEntries();
    }
    fHiliteNumber = n;
    if (n == kAllMoves)
        gGame->HiliteAllMoves();
    else if (n < 0)
        gGame->HiliteCardsBySuit(static_cast<short>(-n));
    else if (n >= 1 && n <= 13)
        gGame->HiliteCardsByRank(n);
    else if (n != 0)
        VDebugStr("Invalid Hilite Number in CCardList::SetHiliteNumber");
}

void CCardList::Idle() {
    // Ends a key hilite even when the window never saw the key's release.
    if (fHeldKey != ' ' && !IsKeyDown(fHeldKey)) {
        fHeldKey = ' ';
        SetHiliteNumber(0);
    }
}

short GetValueFromKey(char c) {
    switch (c) {
    case 'A':
    case 'a':
    case '1':
    case '!': return 1;
    case '2':
    case '@': return 2;
    case '3':
    case '#': return 3;
    case '4':
    case '$': return 4;
    case '5':
    case '%': return 5;
    case '6':
    case '^': return 6;
    case '7':
    case '&': return 7;
    case '8':
    case '*': return 8;
    case '9':
    case '(': return 9;
    case '0':
    case ')': return 10;
    case 'J':
    case 'j': return 11;
    case 'Q':
    case 'q': return 12;
    case 'K':
    case 'k': return 13;
    case 'S':
    case 's': return -1;
    case 'C':
    case 'c': return -2;
    case 'D':
    case 'd': return -3;
    case 'H':
    case 'h': return -4;
    default: return 0;
    }
}
