/*
 * Sets up, deals, lays out and plays Carpet. ITheGame builds the deck, the waste, eighteen
 * one-card cells and four foundations. Deal puts the aces on the foundations and seventeen
 * shuffled cards in the cells. ValidMove lets a cell take only from the waste and a foundation
 * take from the waste or a cell, while Click turns the deck or starts a drag. Once the deck is
 * empty, CheatClick can send the waste back into it.
 */
#include "games/CCarpet.h"

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

void CCarpet::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    // The deck starts with no redeals left; CheatClick below is what turns the waste back into it.
    auto *deck = new CDeckWithLimitedRedeal;
    deck->fRedealsLeft = 0;
    fPiles[1] = deck;
    fPiles[kWaste] = new CStack;
    for (short p = kFirstCell; p <= kLastCell; p++)
        fPiles[p] = new CStack;
    for (short p = kFirstFoundation; p < kFirstFoundation + 4; p++)
        fPiles[p] = NewFoundation(0, 0);
    FinishSetUp(this, kHeader, restoring);
}

void CCarpet::Deal() {
    gDrawView = gOffscreen1;
    CPile *deck = Pile(1);
    // Only values 2 to 13 go in the deck, 48 cards, because the four aces go straight to the
    // foundations below.
    for (short suit = 1; suit <= 4; suit++)
        for (short value = 2; value <= 13; value++)
            deck->AddNewCard(value, suit, 0, 0);
    deck->Shuffle();
    DrawAllPiles();
    // Foundation 21 gets the ace of suit 1, 22 the ace of suit 2, and so on, so each foundation's
    // suit follows its position.
    for (short suit = 1; suit <= 4; suit++) {
        CPile *f = Pile(static_cast<short>(kFirstFoundation - 1 + suit));
        f->AddNewCard(1, suit, 1, 1);
        f->CopyFromOffscreen1();
    }
    // The last cell starts empty.
    for (short p = kFirstCell; p < kLastCell; p++)
        DealCardTo(p, 1);
    // Cells 3 to 19 now hold 17 cards and the deck 48 - 17 = 31, which is kWasteCapacity.
    CAutoPlayAlwaysGame::Deal();
}

void CCarpet::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const bool small = gWindowSize <= 2;
    short c, cellLeft, cellTop, foundLeft, foundTop, foundAcross, foundDown;
    if (small) {
        c = 3;
        // The two extra card widths put the carpet's centre one card left of the window's: (W -
        // 7cw - 12) / 2 + (5cw + 12) / 2 = W / 2 - cw.
        cellLeft = static_cast<short>((W - 2 * cw - 5 * cw - 4 * c) / 2);
        cellTop = static_cast<short>((H - 4 * ch - 3 * c) / 2);
        // The foundation column at the right edge would lie under the table
        // buttons: it stands just left of them.
        foundLeft = static_cast<short>(W - 60 - cw - 5);
        foundTop = static_cast<short>((H - 4 * ch - 24) / 2);
        foundAcross = 0;
        foundDown = static_cast<short>(ch + 8);
    } else {
        c = 10;
        cellLeft = static_cast<short>((W - 5 * cw - 4 * c) / 2);
        // The four rows are centred in the height left below the foundation row, which starts at
        // ch / 4 and is one card high.
        cellTop = static_cast<short>(ch / 4 + ch + (H - ch / 4 - 5 * ch - 3 * c) / 2);
        foundLeft = static_cast<short>((W - 4 * cw - 30) / 2);
        foundTop = static_cast<short>(ch / 4);
        foundAcross = static_cast<short>(cw + 10);
        foundDown = 0;
    }

    const short deckTop = static_cast<short>((H - ch) / 2);
    PlaceCard(Pile(1), 10, deckTop, 0, 0, 52, first);
    PlaceCard(Pile(kWaste), static_cast<short>(10 + cw + 22), deckTop, 0, 0, kWasteCapacity, first);

    // Cells are positions 1 to 18 of a carpet of four rows of five.
    for (short p = kFirstCell; p <= kLastCell; p++) {
        // Example: cell 20 is index 17, so row 3, column 2; the last row holds only three cells.
        const short row = static_cast<short>((p - kFirstCell) / 5), column = static_cast<short>((p - kFirstCell) % 5);
        PlaceCard(Pile(p), static_cast<short>(cellLeft + column * (cw + c)),
                  static_cast<short>(cellTop + row * (ch + c)), 0, 0, 1, first);
    }

    for (short k = 0; k < 4; k++) {
        CPile *f = Pile(static_cast<short>(kFirstFoundation + k));
        PlaceCard(f, static_cast<short>(foundLeft + k * foundAcross), static_cast<short>(foundTop + k * foundDown), 0,
                  0, 13, first);
        f->SetPileBoundaries(0, 0, 0, 0);
    }
}

bool CCarpet::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    // Both the moved card and the target must be their piles' top cards, so only single cards
    // move.
    if (!IsTopCard(this, fromPile, fromCard) || fromCard < 1 || !IsTopCard(this, toPile, toCard))
        return false;
    if (toPile >= kFirstCell && toPile <= kLastCell)
        return fromPile == kWaste && toCard == 0;
    if (toPile >= kFirstFoundation && toPile < kFirstFoundation + 4 && fromPile >= kWaste && fromPile <= kLastCell) {
        const CardInfo moved = CardAt(this, fromPile, fromCard);
        return TakesNextInSuit(Pile(toPile), moved.value, moved.suit);
    }
    return false;
}

void CCarpet::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    CPile *p = Pile(pile);
    if (!p)
        return;
    if (pile == 1) {
        if (p->GetNumberOfCards() > 0 && p->TrackMouse(p->GetNumberOfCards()))
            FlipDeck(0);
    } else if (pile <= kLastCell && card > 0 && card == p->GetNumberOfCards()) {
        // The waste and the cells drag only their top card, and foundation clicks do nothing.
        TrackCardDrag(pile, card);
    }
}

void CCarpet::CheatClick(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    CPile *deck = Pile(1);
    // Any click other than one on an empty deck with cards in the waste goes to the base class's
    // cheat handling.
    if (pile != 1 || deck->GetNumberOfCards() > 0 || Pile(kWaste)->GetNumberOfCards() == 0) {
        CAutoPlayAlwaysGame::CheatClick(pt);
        return;
    }
    // One more pass: the waste goes back into the deck.
    if (deck->TrackMouse(0)) {
        fCheated = 1;
        fCheatCount++;
        gServices().PlaySound(7000);
        FlipPile(kWaste, 1);
        gUndoManager.IUndoManager();
        gMovedACard = 1;
    } else {
        gServices().PlaySound(7001);
    }
    // Cheat mode is cleared after either outcome.
    gCheatMode = 0;
}
