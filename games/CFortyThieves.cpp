/*
 * Sets up and plays Forty Thieves on the shared Westcliff table helpers, which build, deal, lay
 * out and handle clicks, while the code here holds the move rules. ValidMove decides drags from
 * the ten columns or the waste to a column or one of the eight foundations. IsMoveSafe refuses a
 * card that would put one of a suit's two foundations more than a card ahead of the other.
 */
#include "games/CFortyThieves.h"

#include <algorithm>

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/GameRules.h"
#include "games/WestcliffTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"

void CFortyThieves::ITheGame(unsigned char restoring) {
    // Two foundations for each suit: spades, diamonds, clubs, hearts.
    static constexpr short kSuits[8] = {1, 1, 3, 3, 2, 2, 4, 4};
    SetUpWestcliffTable(*this, kHeader, kSuits);
    FinishSetUp(this, kHeader, restoring);
}

// Four rows face up, and the waste's first card.
void CFortyThieves::Deal() {
    DealWestcliffRows(*this, kWaste, 4, 1);
    DealCardTo(kWaste, 1);
    CGame::Deal();
}

void CFortyThieves::AdjustLayout(unsigned char first) {
    LayOutWestcliffTable(*this, {kWaste, 104, 104, 64, 16}, first);
}

bool CFortyThieves::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    // Only columns 2 to 11 and the waste (12) give cards, and the target must be named by its top
    // card, which is 0 for an empty pile.
    if (!from || !to || fromPile < kFirstColumn || fromPile > kWaste || toCard != to->GetNumberOfCards())
        return false;
    const short n = from->GetNumberOfCards();
    if (fromCard < 1 || fromCard > n || (fromPile == kWaste && fromCard != n))
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);

    if (toPile >= kFirstColumn && toPile <= kLastColumn && toPile != fromPile) {
        // An empty column takes any card; otherwise the target's top must be the same suit and one
        // higher, e.g. a 7 of spades takes the 6 of spades.
        if (to->GetNumberOfCards() > 0 && !(s == ts && tv == v + 1))
            return false;
        if (fromCard == n)
            return true;
        if (!EveryCardFits(from, fromCard, [](short below, short belowSuit, short above, short aboveSuit) {
                return aboveSuit == belowSuit && above == below - 1;
            }))
            return false;
        // A run moves as if card by card through the empty piles: 2^e cards.
        short empty = 0;
        // The target is left out of the count even when it is empty. Example: a three-card run
        // with one other empty column needs 3 <= 2 and fails; with two empty columns it needs 3 <=
        // 4 and passes.
        for (short p = kFirstColumn; p <= kLastColumn; p++)
            if (p != toPile && Pile(p)->GetNumberOfCards() == 0)
                empty++;
        if (n - fromCard + 1 > (1 << empty)) {
            gNotEnoughEmptySpacesFlag = 1;
            return false;
        }
        return true;
    }
    if (toPile >= fFirstFoundation && toPile < fFirstFoundation + fNumFoundations) {
        return fromCard == n && TakesNextInSuit(to, v, s);
    }
    return false;
}

// The two foundations of a suit are kept close together.
bool CFortyThieves::IsMoveSafe(short pile, short card) {
    short v, s;
    Pile(pile)->GetCardInfo(card, &v, &s);
    short tops[2], found = 0;
    for (short f = fFirstFoundation; f < fFirstFoundation + fNumFoundations && found < 2; f++) {
        short startValue, startSuit;
        static_cast<CFoundation *>(Pile(f))->GetStartCard(&startValue, &startSuit);
        if (startSuit != s)
            continue;
        short tv, ts;
        Pile(f)->GetCardInfo(Pile(f)->GetNumberOfCards(), &tv, &ts);
        tops[found++] = tv;
    }
    // Aces always go up, and a suit without two foundations is not held back.
    if (v == 1 || found < 2)
        return true;
    const short lo = std::min(tops[0], tops[1]), hi = std::max(tops[0], tops[1]);
    // Example: tops 3 and 5 allow a 4 but not a 6, and tops 4 and 4 allow a 5.
    return lo != hi ? v <= hi : v <= lo + 1;
}

void CFortyThieves::Click(WEXPoint pt) { ClickWestcliffTable(*this, pt, kWaste); }
