/*
 * Whitehead's game hooks on the shared Klondike table. Set-up, deal, layout, clicks, deck turns
 * and cheat clicks go to the Klondike helpers, while ValidMove, FindValidMove and IsMoveSafe hold
 * the game's own rules. FindValidMove picks a double-click target by asking ValidMove about
 * foundations first, then filled piles, then empty ones.
 */
#include "games/CWhitehead.h"

#include "engine/CDeck.h"
#include "engine/CPile.h"
#include "games/GameRules.h"
#include "games/KlondikeTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

void CWhitehead::ITheGame(unsigned char restoring) {
    SetUpKlondikeTable(*this, kHeader, new CDeckWithRedeal);
    FinishSetUp(this, kHeader, restoring);
}

void CWhitehead::Deal() {
    DealKlondikeTriangle(*this, true);
    CGame::Deal();
}

void CWhitehead::AdjustLayout(unsigned char first) {
    LayOutKlondikeTable(*this, kWaste, 10, KlondikeRows(gWindowSize), first);
}

bool CWhitehead::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    // Sources are the columns and the waste, pile 9. Cards only go on top, so toCard must equal
    // the target's count.
    if (!from || !to || fromPile < kFirstColumn || fromPile > kWaste || toCard != to->GetNumberOfCards())
        return false;
    if (fromCard < 1 || fromCard > from->GetNumberOfCards())
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);

    if (toPile >= fFirstFoundation && toPile < fFirstFoundation + fNumFoundations) {
        return fromCard == from->GetNumberOfCards() && TakesNextInSuit(to, v, s);
    }
    if (toPile >= kFirstColumn && toPile <= kLastColumn && toPile != fromPile) {
        // Down in the same colour; anything on an empty pile.
        if (to->GetNumberOfCards() > 0 && !(SameColour(s, ts) && tv == v + 1))
            return false;
        // Only a run of one suit moves together.
        return EveryCardFits(from, fromCard, [](short below, short belowSuit, short above, short aboveSuit) {
            return aboveSuit == belowSuit && above == below - 1;
        });
    }
    return false;
}

// A double-click prefers a foundation, then a pile whose top card has the
// moving card's suit, then any pile with cards, then an empty pile.
bool CWhitehead::FindValidMove(short pile, short card, short *to, short *toIdx) {
    // Piles 0 and 1, the deck, never start a move. Foundations are tried first.
    if (pile <= 1 || !Pile(pile))
        return false;
    short choice = 0;
    for (short f = fFirstFoundation; f < fFirstFoundation + fNumFoundations && !choice; f++)
        if (ValidMove(pile, card, f, Pile(f)->GetNumberOfCards()))
            choice = f;
    if (!choice) {
        short v, s, sameSuit = 0, lowest = 0;
        Pile(pile)->GetCardInfo(card, &v, &s);
        // The scan runs down from the last pile below the foundations. sameSuit keeps the first,
        // highest-numbered pile whose top has the card's suit, and lowest ends on the
        // lowest-numbered pile that takes the card. If piles 4 and 7 take it and only 7 matches, 7
        // wins; with neither matching, 4 wins.
        for (short t = static_cast<short>(fFirstFoundation - 1); t >= 2; t--) {
            const short count = Pile(t)->GetNumberOfCards();
            if (count == 0 || !ValidMove(pile, card, t, count))
                continue;
            short tv, ts;
            Pile(t)->GetCardInfo(count, &tv, &ts);
            if (ts == s && !sameSuit)
                sameSuit = t;
            lowest = t;
        }
        choice = sameSuit ? sameSuit : lowest;
    }
    // Empty piles come last, the lowest-numbered first, and are tried only when no other target
    // was found.
    for (short t = 2; t < fFirstFoundation && !choice; t++)
        if (Pile(t)->GetNumberOfCards() == 0 && ValidMove(pile, card, t, 0))
            choice = t;
    if (!choice)
        return false;
    *to = choice;
    *toIdx = static_cast<short>(Pile(choice)->GetNumberOfCards() + 1);
    return true;
}

// Builds are by colour, so the foundations of the card's own colour decide.
bool CWhitehead::IsMoveSafe(short pile, short card) {
    // A waste card is never safe while the deck still holds cards.
    if (pile == kWaste && Pile(1)->GetNumberOfCards() > 0)
        return false;
    short v, s;
    Pile(pile)->GetCardInfo(card, &v, &s);
    // With the lowest red foundation top at 3, a red 5 is safe and a red 6 is not. An empty
    // foundation of that colour leaves only aces and twos safe.
    return v <= LowestFoundationTopOfColour(*this, IsRed(s)) + 2 || v == 1 || v == 2;
}

void CWhitehead::Click(WEXPoint pt) { ClickKlondikeTable(*this, pt, kWaste); }

void CWhitehead::FlipDeck(unsigned char animate) { FlipKlondikeDeck(*this, kWaste, animate); }

void CWhitehead::CheatClick(WEXPoint pt) { KlondikeCheatClick(*this, pt); }
