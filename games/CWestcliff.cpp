#include "games/CWestcliff.h"

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "games/GameRules.h"
#include "games/WestcliffTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"

void CWestcliff::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    fPiles[kWaste] = new CPile;
    for (short p = 2; p <= 10; p++)
        fPiles[p] = new CPile;
    for (short p = 12; p <= 15; p++)
        fPiles[p] = NewFoundation(1, static_cast<short>(p - 11));
    FinishSetUp(this, kHeader, restoring);
}

void CWestcliff::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    for (short pass = 1; pass <= 3; pass++)
        for (short p = 2; p <= 10; p++)
            DealCardTo(p, pass == 3);
    CGame::Deal();
}

void CWestcliff::AdjustLayout(unsigned char first) { LayOutWestcliffTable(*this, {kWaste, 52, 52, 25, 15}, first); }

bool CWestcliff::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    if (!from || !to || fromPile < 2 || fromPile > kWaste || toCard != to->GetNumberOfCards())
        return false;
    const short n = from->GetNumberOfCards();
    if (fromCard < 1 || fromCard > n || !from->Place(fromCard)->fFaceUp)
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);

    if (toPile >= 2 && toPile <= 10 && toPile != fromPile) {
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
    return v <= LowestFoundationTopOfColour(*this, !IsRed(s)) + 2 || v == 1 || v == 2;
}

void CWestcliff::Click(WEXPoint pt) { ClickWestcliffTable(*this, pt, kWaste); }
