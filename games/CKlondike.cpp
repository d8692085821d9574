/*
 * Sets up and plays Klondike on the shared Klondike table helpers, which build, deal, lay out,
 * handle clicks, turn the deck and cheat, while the code here holds the move and safety rules.
 * ValidMove covers drags from a column or the waste to a column or a foundation. IsMoveSafe judges
 * a card by the lowest foundation top.
 */
#include "games/CKlondike.h"

#include "engine/CDeck.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/GameRules.h"
#include "games/KlondikeTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

void CKlondike::ITheGame(unsigned char restoring) {
    SetUpKlondikeTable(*this, kHeader, new CDeckWithRedeal);
    FinishSetUp(this, kHeader, restoring);
}

void CKlondike::Deal() {
    DealKlondikeTriangle(*this, false);
    CGame::Deal();
}

void CKlondike::AdjustLayout(unsigned char first) {
    LayOutKlondikeTable(*this, kWaste, 10, KlondikeRows(gWindowSize), first);
}

bool CKlondike::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    // Sources run from the first column through the waste, so the deck is refused, and so is a
    // move back onto the same pile.
    if (!from || !to || fromPile < kFirstColumn || fromPile > kWaste || toPile == fromPile)
        return false;
    if (toCard != to->GetNumberOfCards() || fromCard < 1 || fromCard > from->GetNumberOfCards())
        return false;
    if (!from->Place(fromCard)->fFaceUp)
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);

    if (toPile >= kFirstColumn && toPile <= kLastColumn) {
        // An empty column takes only a king; otherwise the card must alternate in colour and be
        // one lower, e.g. a red 9 on a black 10.
        if (to->GetNumberOfCards() == 0 ? v != 13 : !(Alternate(s, ts) && tv == v + 1))
            return false;
        // A run must be face up, alternate in colour and go down by one all the way up.
        for (short i = static_cast<short>(fromCard + 1); i <= from->GetNumberOfCards(); i++)
            if (!from->Place(i)->fFaceUp)
                return false;
        return EveryCardFits(from, fromCard, [](short below, short belowSuit, short above, short aboveSuit) {
            return Alternate(belowSuit, aboveSuit) && above == below - 1;
        });
    }
    if (toPile >= fFirstFoundation && toPile < fFirstFoundation + fNumFoundations) {
        return fromCard == from->GetNumberOfCards() && TakesNextInSuit(to, v, s);
    }
    return false;
}

bool CKlondike::IsMoveSafe(short pile, short card) {
    // A waste card does not count as safe while the deck still holds cards.
    if (pile == kWaste && Pile(1)->GetNumberOfCards() > 0)
        return false;
    const short value = ValueOf(this, pile, card);
    // Example: with the lowest foundation top at 3, cards up to 5 count as safe, and aces and twos
    // always do.
    return value <= LowestFoundationTop(this) + 2 || value == 1 || value == 2;
}

void CKlondike::Click(WEXPoint pt) { ClickKlondikeTable(*this, pt, kWaste); }

void CKlondike::FlipDeck(unsigned char animate) { FlipKlondikeDeck(*this, kWaste, animate); }

void CKlondike::CheatClick(WEXPoint pt) { KlondikeCheatClick(*this, pt); }
