/*
 * Sets up and plays Canfield. The base value is taken from the first card dealt to foundation 8,
 * and every foundation starts from it. A thirteen-card reserve refills empty tableau piles after
 * every move that is not an undo; the refills happen in the MoveCard, MoveSequenceOfCards and
 * DoForceMove overrides, which also start autoplay for certain move kinds. The base value travels
 * through the saved game and is checked against foundation 8 on reading.
 */
#include "games/CCanfield.h"

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameRules.h"
#include "games/KlondikeTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {

// The move kinds after which autoplay runs.
bool FollowedByAutoPlay(short kind) {
    return kind == 1 || kind == 2 || kind == 4 || kind == 8 || kind == 9 || kind == 10 || kind == 11;
}

}  // namespace

void CCanfield::ITheGame(unsigned char restoring) {
    // Stays 0 until Deal or ReadGame sets it from foundation 8's card.
    fBaseValue = 0;
    SetHeader(this, kHeader);
    fPiles[1] = new CDeckWithRedeal;
    fPiles[kReserve] = new CStack;
    fPiles[kWaste] = new CStack;
    for (short p = 2; p <= 5; p++)
        fPiles[p] = new CPile;
    for (short p = 8; p <= 11; p++)
        fPiles[p] = new CFoundation;  // no start card until the deal
    FinishSetUp(this, kHeader, restoring);
}

void CCanfield::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    // The reserve takes 13 cards with 0 as the second argument; only its top card is flipped, at
    // the end of Deal.
    for (short i = 0; i < 13; i++)
        DealCardTo(kReserve, 0);
    for (short p = 2; p <= 5; p++)
        DealCardTo(p, 1);
    DealCardTo(8, 1);  // its value becomes the base value
    // Must follow the deal to pile 8, because the start cards are read from the card just placed
    // there.
    GiveFoundationsTheirStartCards();
    Pile(kReserve)->FlipTopCard();
    CGame::Deal();
}

// Foundation 8 keeps its own card's suit, and piles 9 to 11 take the other three suits in order:
// with a base card of value 7 in suit 3, they get suits 1, 2 and 4, all starting at 7. If pile 8
// is empty, suit 1 is used and fBaseValue keeps its old value.
void CCanfield::GiveFoundationsTheirStartCards() {
    short suit = 1;  // only a damaged saved game leaves foundation 8 empty
    if (Pile(8)->GetNumberOfCards() > 0)
        Pile(8)->GetCardInfo(1, &fBaseValue, &suit);
    short f = 8;
    static_cast<CFoundation *>(Pile(f++))->SetStartCard(fBaseValue, suit);
    for (short other = 1; other <= 4; other++)
        if (other != suit)
            static_cast<CFoundation *>(Pile(f++))->SetStartCard(fBaseValue, other);
    gDrawView = gOffscreen1;
    for (short p = 8; p <= 11; p++) {
        Pile(p)->Draw();
        Pile(p)->CopyFromOffscreen1();
    }
}

void CCanfield::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth;
    const short cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    const short g = gWindowSize <= 2 ? 6 : 5;
    const short T = static_cast<short>(8 + ch * 1.25);
    // Tableau offset limit: 11 at size 3, 18 from size 5 up, and 14 at sizes 1, 2 and 4.
    short rows = gWindowSize == 3 ? 11 : gWindowSize >= 5 ? 18 : 14;

    // The column right of the deck: one card width plus 13 pixels past the deck's left edge.
    const short side = static_cast<short>(cw / 5 + cw + 13);
    WEXRect r(static_cast<short>(cw / 5), T, static_cast<short>(cw / 5 + cw), static_cast<short>(T + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);
    // The reserve goes 13 pixels below the deck row, and the waste beside the deck at the deck's
    // height.
    r.Move(side, static_cast<short>(T + ch + 13));
    Pile(kReserve)->SetPileRects(&r, 0, 0, 13, first);
    r.Move(side, T);
    Pile(kWaste)->SetPileRects(&r, 0, 0, 35, first);

    // Centres the four tableau piles with three 5-pixel gaps.
    r.Move(static_cast<short>((W - 4 * cw - 15) / 2), T);
    for (short p = 2; p <= 5; p++) {
        Pile(p)->SetPileRects(&r, 0, s, 52, first);
        Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + 5), 0);
    }

    r.Move(static_cast<short>((W - 4 * cw - 3 * g) / 2), 8);
    for (short p = 8; p <= 11; p++) {
        Pile(p)->SetPileRects(&r, 0, 0, 13, first);
        Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        r.Offset(static_cast<short>(cw + g), 0);
    }
}

bool CCanfield::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    // Sources run from pile 2 to the waste, and the target must be addressed at its top (0 for an
    // empty pile).
    if (!from || !to || fromPile < 2 || fromPile > kWaste || toCard != to->GetNumberOfCards())
        return false;
    const short n = from->GetNumberOfCards();
    if (fromCard < 1 || fromCard > n)
        return false;
    const short b = fBaseValue;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);

    if (toPile >= fFirstFoundation && toPile < fFirstFoundation + fNumFoundations) {
        if (fromCard != n)
            return false;
        // An empty foundation accepts only a card of the base value in the suit given to it by
        // GiveFoundationsTheirStartCards.
        if (to->GetNumberOfCards() == 0) {
            short startValue, startSuit;
            static_cast<CFoundation *>(to)->GetStartCard(&startValue, &startSuit);
            return v == b && s == startSuit;
        }
        // Up in suit, the ace following the king unless the foundations start at the ace.
        return s == ts && (v == tv + 1 || (b != 1 && v == 1 && tv == 13));
    }
    if (toPile < 2 || toPile > 5 || toPile == fromPile)
        return false;
    // Down in alternating colours, never onto a card of the base value; a
    // king goes on an ace unless the foundations start at the ace.
    if (to->GetNumberOfCards() > 0 &&
        !(Alternate(s, ts) && ((v == tv - 1 && tv != b) || (b != 1 && v == 13 && tv == 1))))
        return false;
    // A single card goes onto any fitting card, but it may fill an empty tableau pile only when it
    // comes from the waste.
    if (fromCard == n)
        return to->GetNumberOfCards() > 0 || fromPile == kWaste;
    // A run moves only as the whole pile.
    if (fromCard != 1)
        return false;
    // Every pair of neighbours in the pile must alternate in colour and descend by one, with a
    // king allowed on an ace when the base value is not 1.
    return EveryCardFits(from, 1, [b](short below, short belowSuit, short above, short aboveSuit) {
        return Alternate(belowSuit, aboveSuit) && (above == below - 1 || (b != 1 && above == 13 && below == 1));
    });
}

// Each empty tableau pile takes the reserve's current top card; the reserve count is read again
// for each pile, so an empty reserve stops the refill.
void CCanfield::RefillFromReserve() {
    for (short p = 2; p <= 5; p++) {
        const short reserve = Pile(kReserve)->GetNumberOfCards();
        if (Pile(p)->GetNumberOfCards() == 0 && reserve > 0)
            DoForceMove(kReserve, reserve, p, 1, 0, 1, 4);
    }
}

void CCanfield::MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                         short kind) {
    CGame::MoveCard(velocity, rect, from, card, to, flip, kind);
    // Undo restores both cards and piles on its own, so neither a refill nor autoplay may follow
    // it.
    if (gDoingUndo)
        return;
    RefillFromReserve();
    if (gAutoPlayUpOn && FollowedByAutoPlay(kind))
        SmartAutoPlay();
}

void CCanfield::MoveSequenceOfCards(WEXPoint velocity, WEXRect *rect, short from, short card, short to, short kind) {
    CGame::MoveSequenceOfCards(velocity, rect, from, card, to, kind);
    // Unlike MoveCard, a moved run refills the tableau but does not start autoplay.
    if (!gDoingUndo)
        RefillFromReserve();
}

void CCanfield::DoForceMove(short from, short card, short to, unsigned char a, unsigned char flip, unsigned char c,
                            short kind) {
    // RefillFromReserve calls back into DoForceMove with kind 4, which is in the autoplay list, so
    // each refilled card can start autoplay and another refill pass.
    CGame::DoForceMove(from, card, to, a, flip, c, kind);
    // The deal's autoplay refills too.
    if (!gDoingUndo || gDoingDeal)
        RefillFromReserve();
    if (gAutoPlayUpOn && !gDoingUndo && FollowedByAutoPlay(kind))
        SmartAutoPlay();
}

bool CCanfield::IsMoveSafe(short pile, short card) {
    // A waste card is never treated as safe while the deck still has cards.
    if (pile == kWaste && Pile(1)->GetNumberOfCards() > 0)
        return false;
    short v, s;
    Pile(pile)->GetCardInfo(card, &v, &s);
    const short counted = Counted(v);
    // Otherwise the card is safe when its counted value is at most 2 above the lowest foundation
    // top of the other colour, or equals the base value or the one after it.
    return counted <= LowestFoundationTopOfColour(*this, !IsRed(s), fBaseValue) + 2 || counted == fBaseValue ||
           counted == fBaseValue + 1;
}

void CCanfield::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile == 1) {
        // Deck clicks go to the shared Klondike deck handler, with this game's waste as the
        // target.
        ClickKlondikeDeck(*this, card, kWaste);
        return;
    }
    if (pile < 2 || pile > kWaste || card < 1)
        return;
    if (card == Pile(pile)->GetNumberOfCards())
        TrackCardDrag(pile, card);
    else if (Pile(pile)->Place(card)->fFaceUp)
        TrackMultiCardDrag(pile, card);
}

void CCanfield::FlipDeck(unsigned char animate) {
    if (Pile(1)->GetNumberOfCards() > 0) {
        // Each card of the turn may refill the tableau and start autoplay.
        CGame::FlipDeck(animate);
    } else if (Pile(kWaste)->GetNumberOfCards() > 0) {
        if (animate)
            FlashDeck();
        // With the deck empty, the waste is turned back into the deck; when both are empty,
        // nothing happens.
        FlipPile(kWaste, 1);
    }
}

void CCanfield::CheatClick(WEXPoint pt) { KlondikeCheatClick(*this, pt); }

void CCanfield::SaveGame() {
    // The base value is stored in the saved game before the base class writes it out.
    gSavedGame.fGameShort56 = fBaseValue;
    CGame::SaveGame();
}

void CCanfield::ReadGame() {
    fBaseValue = gSavedGame.fGameShort56;
    // Keeps the value in range even when foundation 8 proves empty, because
    // GiveFoundationsTheirStartCards then leaves fBaseValue as it is.
    if (fBaseValue < 1 || fBaseValue > 13)
        fBaseValue = 1;
    CGame::ReadGame();
    // The card at the bottom of foundation 8 is the base card: a stored
    // value out of range or at odds with it gives way to it.
    GiveFoundationsTheirStartCards();
}
