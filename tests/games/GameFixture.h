// A game of one class dealt as the game factory deals it, on recording
// views, with helpers to set piles from text and to point at cards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/engine/TableText.h"
#include "tests/support/rendering/RecordingView.h"

// Deals `game` from `seed` with undo recording off, as the factory does.
inline void DealAsTheFactoryDoes(CGame &game, unsigned seed, unsigned char restoring = 0) {
    SetRandSeed(seed);
    gGame = &game;
    gDoingUndo = 1;
    game.ITheGame(restoring);
    gDoingUndo = 0;
    game.IGame(0);
    gUndoManager.IUndoManager();
}

inline void ResetGameGlobals() {
    gGame = nullptr;
    gAutoPlayUpOn = 0;
    gCheatMode = 0;
    gCountCheat = 1;
    gQuickHelpHackOn = 0;
    gMouseTrackingMode = 7;
    gWindowSize = 3;
    SetSizeGlobals();
    gUndoManager.IUndoManager();
    SetFrameClock(nullptr);
}

template <class Game>
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestSettings();
        gUndoManager.IUndoManager();
    }
    void TearDown() override { ResetGameGlobals(); }

    void Deal(unsigned seed) { DealAsTheFactoryDoes(game, seed); }
    // Replaces a pile's cards: "(KS) QH JC", bottom first, brackets face down.
    void SetPile(short p, const std::string &cards) { SetPileCards(game.Pile(p), cards); }
    void ClearTable() {
        for (short p = 1; p <= game.fNumPiles; p++)
            SetPile(p, "");
    }
    std::string Cards(short p) { return PileText(game.Pile(p)); }
    short Count(short p) { return game.Pile(p)->GetNumberOfCards(); }
    // A point inside card `card` of pile `pile` (0: its empty spot), near its top left.
    WEXPoint PointOn(short pile, short card) {
        WEXRect r;
        game.Pile(pile)->GetCardRect(card, &r);
        WEXPoint pt;
        pt.Set(static_cast<short>(r.left + 3), static_cast<short>(r.top + 3));
        return pt;
    }
    // The move of a card dropped on a pile, as the end of a drag makes it.
    void Drop(short from, short to) {
        WEXRect r;
        game.Pile(from)->GetCardRect(Count(from), &r);
        game.MoveCard(gVelocity, &r, from, Count(from), to, 0, 1);
    }
    void CheatClickOn(short pile, short card) {
        gCheatMode = 1;
        game.CheatClick(PointOn(pile, card));
    }

    RecordingTable table;
    Game game;
};
