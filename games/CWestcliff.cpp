/*
 * Westcliff's game hooks: set-up, deal, layout and clicks pass kWaste to the shared Westcliff
 * table helpers. ValidMove judges moves from the columns and the waste onto columns and
 * foundations, and IsMoveSafe rates a card by the other colour's foundations.
 */
#include "games/CWestcliff.h"

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "games/GameRules.h"
#include "games/WestcliffTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"

void CWestcliff::ITheGame(unsigned char restoring) {
    static constexpr short kSuits[4] = {1, 2, 3, 4};
    SetUpWestcliffTable(*this, kHeader, kSuits);
    // The piles must exist before FinishSetUp, which lays them out and then deals into them.
    FinishSetUp(this, kHeader, restoring);
}

// Three rows, the last face up.
void CWestcliff::Deal() {
    DealWestcliffRows(*this, kWaste, 3, 3);
    CGame::Deal();
}

void CWestcliff::AdjustLayout(unsigned char first) { LayOutWestcliffTable(*this, {kWaste, 52, 52, 25, 15}, first); }

bool CWestcliff::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    // Sources are the columns and the waste, the last pile allowed. Cards only go on top, so
    // toCard must equal the target's count.
    if (!from || !to || fromPile < kFirstColumn || fromPile > kWaste || toCard != to->GetNumberOfCards())
        return false;
    const short n = from->GetNumberOfCards();
    if (fromCard < 1 || fromCard > n || !from->Place(fromCard)->fFaceUp)
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);

    if (toPile >= kFirstColumn && toPile <= kLastColumn && toPile != fromPile) {
        // Only the waste's top card leaves it.
        if (fromPile == kWaste && fromCard != n)
            return false;
        if (to->GetNumberOfCards() > 0 && !(Alternate(s, ts) && tv == v + 1))
            return false;
        return EveryCardFits(from, fromCard, [](short below, short belowSuit, short above, short aboveSuit) {
            return Alternate(belowSuit, aboveSuit) && above == below - 1;
        });
    }
    if (toPile >= fFirstFoundation && toPile < fFirstFoundation + fNumFoundations) {
        return fromCard == n && TakesNextInSuit(to, v, s);
    }
    return false;
}

bool CWestcliff::IsMoveSafe(short pile, short card) {
    short v, s;
    Pile(pile)->GetCardInfo(card, &v, &s);
    // A red card is judged by the black foundations and a black one by the red. With the lowest
    // black top at 4, a red 6 is safe and a red 7 is not.
    return v <= LowestFoundationTopOfColour(*this, !IsRed(s)) + 2 || v == 1 || v == 2;
}

void CWestcliff::Click(WEXPoint pt) { ClickWestcliffTable(*this, pt, kWaste); }
