#include "games/CCasinoKlondike.h"

#include <algorithm>

#include "engine/CDeck.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/KlondikeTable.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"

CDeckWithLimitedRedeal *CCasinoKlondike::Deck() const { return static_cast<CDeckWithLimitedRedeal *>(Pile(1)); }

void CCasinoKlondike::ITheGame(unsigned char restoring) {
    auto *deck = new CDeckWithLimitedRedeal;
    deck->fRedealsLeft = kRedeals;
    SetUpKlondikeTable(*this, kHeader, deck);
    FinishSetUp(this, kHeader, restoring);
}

// Unlike Klondike, a waste card may go up while the deck holds cards.
bool CCasinoKlondike::IsMoveSafe(short pile, short card) { return CSmartAutoPlayRedBlackGame::IsMoveSafe(pile, card); }

// A redeal (or its redo) uses one up; its undo gives it back.
void CCasinoKlondike::FlipPile(short from, short to) {
    Deck()->fRedealsLeft = static_cast<short>(Deck()->fRedealsLeft + (to == 1 ? -1 : 1));
    CGame::FlipPile(from, to);
}

void CCasinoKlondike::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile != 1) {
        CKlondike::Click(pt);
        return;
    }
    if (Deck()->GetNumberOfCards() > 0) {
        Deck()->TrackMouse(card);
        FlipDeck(0);
    } else if (Deck()->fRedealsLeft > 0) {
        Deck()->TrackMouse(card);
        if (Pile(kWaste)->GetNumberOfCards() > 0)
            FlipPile(kWaste, 1);
    }
}

void CCasinoKlondike::FlipDeck(unsigned char animate) {
    if (Deck()->GetNumberOfCards() == 0) {
        if (Pile(kWaste)->GetNumberOfCards() == 0 || Deck()->fRedealsLeft <= 0)
            return;
        if (animate)
            FlashDeck();
        FlipPile(kWaste, 1);
        return;
    }
    CGame::FlipDeck(animate);
}

// The cheat buys one more redeal once none are left.
void CCasinoKlondike::CheatClick(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile != 1 || Deck()->GetNumberOfCards() > 0 || Deck()->fRedealsLeft > 0 ||
        Pile(kWaste)->GetNumberOfCards() == 0) {
        CGame::CheatClick(pt);
        return;
    }
    if (!Deck()->TrackMouse(0)) {
        gServices().PlaySound(7001);
    } else {
        fCheated = 1;
        fCheatCount++;
        gServices().PlaySound(7000);
        // The redeal uses up the one it is given: none are left afterwards.
        Deck()->fRedealsLeft = 1;
        FlipPile(kWaste, 1);
        if (gAutoPlayUpOn)
            SmartAutoPlay();
        gUndoManager.IUndoManager();
        gMovedACard = 1;
    }
    gCheatMode = 0;
}

short CCasinoKlondike::Score() { return static_cast<short>(-52 + 5 * CGame::Score()); }

void CCasinoKlondike::SaveGame() {
    gSavedGame.fGameShort5684 = Deck()->fRedealsLeft;
    CGame::SaveGame();
}

void CCasinoKlondike::ReadGame() {
    // A damaged record must not leave a count that the redeal button and the clicks disagree on.
    Deck()->fRedealsLeft = std::clamp<short>(gSavedGame.fGameShort5684, 0, kRedeals);
    CGame::ReadGame();
}
