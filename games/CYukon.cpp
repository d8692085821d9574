#include "games/CYukon.h"

#include "engine/CDeck.h"
#include "engine/CPile.h"
#include "games/GameRules.h"
#include "games/KlondikeTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

void CYukon::ITheGame(unsigned char restoring) {
    // Klondike's table without a waste: no deal-to pile, no turn.
    SetUpKlondikeTable(*this, kHeader, new CDeck);
    FinishSetUp(this, kHeader, restoring);
}

void CYukon::Deal() {
    DealKlondikeTriangle(*this, false);
    // The rest of the deck goes face up onto piles 3 to 8.
    for (short pass = 1; pass <= 4; pass++)
        for (short p = 3; p <= 8; p++)
            DealCardTo(p, 1);
    CGame::Deal();
}

void CYukon::AdjustLayout(unsigned char first) {
    const short rows[] = {13, 12, 11, 14, 17, 17, 17};
    LayOutKlondikeTable(*this, 0, 9, rows[gWindowSize >= 1 && gWindowSize <= 7 ? gWindowSize - 1 : 6], first);
}

bool CYukon::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    if (!from || !to || fromPile < 2 || fromPile > 8 || toCard != to->GetNumberOfCards())
        return false;
    if (fromCard < 1 || fromCard > from->GetNumberOfCards() || !from->Place(fromCard)->fFaceUp)
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);

    // Whatever lies on the moving card goes with it, in sequence or not.
    if (toPile >= 2 && toPile <= 8 && toPile != fromPile)
        return to->GetNumberOfCards() == 0 ? v == 13 : Alternate(s, ts) && tv == v + 1;
    if (toPile >= fFirstFoundation && toPile < fFirstFoundation + fNumFoundations) {
        return fromCard == from->GetNumberOfCards() && TakesNextInSuit(to, v, s);
    }
    return false;
}

// Every card is tried: a covered face-up card moves with the cards on it.
bool CYukon::IsThereAValidMove() {
    for (short p = 2; p <= 8; p++)
        for (short j = Pile(p)->GetNumberOfCards(); j >= 1; j--) {
            short to, toIdx;
            if (FindValidMove(p, j, &to, &toIdx))
                return true;
        }
    return false;
}

bool CYukon::IsMoveSafe(short pile, short card) {
    short v, s;
    Pile(pile)->GetCardInfo(card, &v, &s);
    return v <= LowestFoundationTopOfColour(*this, !IsRed(s)) + 1 || v == 1;
}

void CYukon::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile < 2 || pile > 8 || card < 1)
        return;
    if (card == Pile(pile)->GetNumberOfCards())
        TrackCardDrag(pile, card);
    else if (Pile(pile)->Place(card)->fFaceUp)
        TrackMultiCardDrag(pile, card);
}
