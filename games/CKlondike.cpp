#include "games/CKlondike.h"

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "rendering/DrawingCommands.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

namespace {

bool IsRed(short suit) { return suit >= 3; }

bool Alternate(short suitA, short suitB) { return IsRed(suitA) != IsRed(suitB); }

short RowsForSize(short size) {
    switch (size) {
    case 1: return 13;
    case 2: return 12;
    case 3: return 11;
    case 4: return 14;
    default: return 18;
    }
}

}  // namespace

void CKlondike::ITheGame(unsigned char restoring) {
    gDrawView = gOffscreen1;
    fNumPiles = 13;
    fFirstFoundation = 10;
    fNumFoundations = 4;
    fNumDecks = 1;
    fDealToPile = kWaste;
    fCardsPerTurn = 3;
    fScoreLeft = 8;
    fScoreTop = 8;
    fPiles[1] = new CDeckWithRedeal;
    fPiles[kWaste] = new CStack;
    for (short p = 2; p <= 8; p++)
        fPiles[p] = new CPile;
    for (short p = 10; p <= 13; p++) {
        auto *foundation = new CFoundation;
        foundation->SetStartCard(1, static_cast<short>(p - 9));
        fPiles[p] = foundation;
    }
    AdjustLayout(1);
    fWinningScore = 52;
    if (restoring)
        ReadGame();
    else
        Deal();
    fFlashEmptyDeck = 1;
    fCheatDialogID = 11112;
}

void CKlondike::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    for (short k = 2; k <= 8; k++)
        for (short p = k; p <= 8; p++)
            DealCardTo(p, p == k);
    CGame::Deal();
}

void CKlondike::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    const bool small = gWindowSize <= 2;

    const short deckLeft = static_cast<short>(cw / 5);
    const short deckTop = static_cast<short>(H - 2 * ch);
    short foundLeft, foundTop, tabLeft, tabTop;
    if (small) {
        foundLeft = static_cast<short>(W - 2 * cw);
        foundTop = static_cast<short>((H - 4 * ch) / 2);
        const short a = static_cast<short>(cw / 5 + cw + 15);
        tabLeft = static_cast<short>(a + cw + (W - 2 * cw - a - cw - 7 * cw - 30) / 2);
        tabTop = static_cast<short>(ch / 5);
    } else {
        foundLeft = static_cast<short>((W - 4 * cw - 15) / 2);
        foundTop = static_cast<short>(ch / 4);
        tabLeft = static_cast<short>((W - 7 * cw - 30) / 2);
        tabTop = static_cast<short>(foundTop + ch * 1.25);
    }

    WEXRect r(deckLeft, deckTop, static_cast<short>(deckLeft + cw), static_cast<short>(deckTop + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);
    r.Offset(static_cast<short>(cw + 22), 0);
    Pile(kWaste)->SetPileRects(&r, 0, 0, 28, first);

    r.Move(tabLeft, tabTop);
    for (short p = 2; p <= 8; p++) {
        Pile(p)->SetPileRects(&r, 0, s, 52, first);
        Pile(p)->SetPileBoundaries(0, s, 0, RowsForSize(gWindowSize));
        r.Offset(static_cast<short>(cw + 5), 0);
    }

    r.Move(foundLeft, foundTop);
    for (short p = 10; p <= 13; p++) {
        Pile(p)->SetPileRects(&r, 0, 0, 13, first);
        Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        if (small)
            r.Offset(0, static_cast<short>(ch + 5));
        else
            r.Offset(static_cast<short>(cw + 5), 0);
    }
}

bool CKlondike::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    if (!from || !to || fromPile < 2 || fromPile > kWaste || toPile == fromPile)
        return false;
    if (toCard != to->GetNumberOfCards() || fromCard < 1 || fromCard > from->GetNumberOfCards())
        return false;
    if (!from->Place(fromCard)->fFaceUp)
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);

    if (toPile >= 2 && toPile <= 8) {
        if (to->GetNumberOfCards() == 0 ? v != 13 : !(Alternate(s, ts) && tv == v + 1))
            return false;
        // A run must alternate in colour and go down by one all the way up.
        for (short i = static_cast<short>(fromCard + 1); i <= from->GetNumberOfCards(); i++) {
            short below, belowSuit, above, aboveSuit;
            from->GetCardInfo(static_cast<short>(i - 1), &below, &belowSuit);
            from->GetCardInfo(i, &above, &aboveSuit);
            if (!from->Place(i)->fFaceUp || !Alternate(belowSuit, aboveSuit) || above != below - 1)
                return false;
        }
        return true;
    }
    if (toPile >= fFirstFoundation && toPile < fFirstFoundation + fNumFoundations) {
        if (fromCard != from->GetNumberOfCards())
            return false;
        short startValue, startSuit;
        static_cast<CFoundation *>(to)->GetStartCard(&startValue, &startSuit);
        if (s != startSuit)
            return false;
        return to->GetNumberOfCards() == 0 ? v == 1 : v == tv + 1;
    }
    return false;
}

bool CKlondike::IsMoveSafe(short pile, short card) {
    if (pile == kWaste && Pile(1)->GetNumberOfCards() > 0)
        return false;
    const short value = ValueOf(this, pile, card);
    return value <= LowestFoundationTop(this) + 2 || value == 1 || value == 2;
}

void CKlondike::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile == 1) {
        Pile(1)->TrackMouse(card);
        if (Pile(1)->GetNumberOfCards() > 0)
            FlipDeck(0);
        else if (Pile(kWaste)->GetNumberOfCards() > 0)
            FlipPile(kWaste, 1);
        return;
    }
    if (pile < 2 || pile > kWaste || card < 1)
        return;
    if (card == Pile(pile)->GetNumberOfCards())
        TrackCardDrag(pile, card);
    else if (Pile(pile)->Place(card)->fFaceUp)
        TrackMultiCardDrag(pile, card);
}

void CKlondike::FlipDeck(unsigned char animate) {
    CPile *deck = Pile(1);
    if (deck->GetNumberOfCards() == 0) {
        if (Pile(kWaste)->GetNumberOfCards() == 0)
            return;
        if (animate)
            FlashDeck();
        FlipPile(kWaste, 1);
        return;
    }
    // Autoplay waits for the whole turn, not between its cards.
    const unsigned char autoPlay = gAutoPlayUpOn;
    gAutoPlayUpOn = 0;
    CGame::FlipDeck(animate);
    gAutoPlayUpOn = autoPlay;
    SmartAutoPlay();
}

void CKlondike::CheatClick(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    CPile *deck = Pile(1);
    if (pile != 1 || deck->GetNumberOfCards() < 2) {
        CGame::CheatClick(pt);
        return;
    }
    if (!deck->TrackMouse(deck->GetNumberOfCards())) {
        gServices().PlaySound(7001);
    } else {
        fCheated = 1;
        fCheatCount++;
        fCardsPerTurn = 1;
        gServices().PlaySound(7000);
        FlipDeck(0);
        fCardsPerTurn = 3;
        if (gAutoPlayUpOn)
            SmartAutoPlay();
        gUndoManager.IUndoManager();
        gMovedACard = 1;
    }
    gCheatMode = 0;
}
