// A small table for engine tests: deck (1), three fanned piles (2-4), a
// waste stack (5) and two foundations (6, 7). Moves are legal onto the
// piles a test lists in `accepts`; every move the engine makes is logged
// with its kind.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/DrawingCommands.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVOffscreen.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/engine/TableText.h"
#include "tests/support/rendering/RecordingView.h"

class FixtureGame : public CGame {
public:
    void ITheGame(unsigned char) override {
        gDrawView = gOffscreen1;
        fNumPiles = 7;
        fFirstFoundation = 6;
        fNumFoundations = 2;
        fNumDecks = 1;
        fDealToPile = 5;
        fCardsPerTurn = 1;
        fPiles[1] = new CDeck;
        for (short i = 2; i <= 4; i++)
            fPiles[i] = new CPile;
        fPiles[5] = new CStack;
        for (short i = 6; i <= 7; i++) {
            auto *f = new CFoundation;
            f->SetStartCard(1, static_cast<short>(i - 5));
            fPiles[i] = f;
        }
        AdjustLayout(1);
    }
    void AdjustLayout(unsigned char first) override {
        WEXRect r(8, 8, static_cast<short>(8 + gCardWidth), static_cast<short>(8 + gCardHeight));
        for (short i = 1; i <= 7; i++) {
            const bool fanned = i >= 2 && i <= 4;
            fPiles[i]->SetPileRects(&r, 0, fanned ? 16 : 0, i == 1 ? 52 : 20, first);
            if (fanned)
                fPiles[i]->SetPileBoundaries(0, 16, 0, 12);
            r.Offset(static_cast<short>(gCardWidth + 8), 0);
        }
    }
    // Like every game: never onto the same pile, never out of a foundation.
    // Past `questionLimit` questions it refuses every move, so that an engine
    // loop that never ends fails its test instead of hanging it.
    bool ValidMove(short fromPile, short, short toPile, short) override {
        if (++questions > questionLimit)
            return false;
        return toPile != fromPile && fromPile < fFirstFoundation && accepts.count(toPile) > 0;
    }
    bool IsMoveSafe(short, short) override { return safe; }
    void SmartAutoPlay() override {
        autoPlays++;
        CGame::SmartAutoPlay();
    }
    void MoveCard(WEXPoint v, WEXRect *r, short from, short card, short to, unsigned char flip, short kind) override {
        kinds.push_back(kind);
        CGame::MoveCard(v, r, from, card, to, flip, kind);
    }
    void MoveSequenceOfCards(WEXPoint v, WEXRect *r, short from, short card, short to, short kind) override {
        kinds.push_back(kind);
        CGame::MoveSequenceOfCards(v, r, from, card, to, kind);
    }

    std::set<short> accepts;
    int questions = 0;
    int questionLimit = 1000000;
    bool safe = false;
    int autoPlays = 0;
    std::vector<short> kinds;
};

class FixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestSettings();
        gGame = &game;
        game.ITheGame(0);
        gUndoManager.SetPlayer(nullptr, nullptr, &dealUndos);
        gUndoManager.IUndoManager();
        ClearDrawLog();
    }
    void TearDown() override {
        gGame = nullptr;
        gAutoPlayUpOn = 0;
        gCheatMode = 0;
        gUndoManager.SetPlayer(nullptr, nullptr, nullptr);
        gUndoManager.IUndoManager();
        SetFrameClock(nullptr);
    }
    CPile *P(short p) { return game.Pile(p); }
    void Set(short p, const std::string &cards) { SetPileCards(P(p), cards); }
    // The player drops the top card of `from` on `to`.
    void Drop(short from, short to) {
        WEXRect r;
        P(from)->GetCardRect(P(from)->GetNumberOfCards(), &r);
        game.MoveCard(gVelocity, &r, from, P(from)->GetNumberOfCards(), to, 0, 1);
    }
    WEXPoint At(short pile, short card) {
        WEXRect r;
        P(pile)->GetCardRect(card, &r);
        WEXPoint pt;
        pt.Set(static_cast<short>(r.left + 2), static_cast<short>(r.top + 2));
        return pt;
    }

    RecordingTable table;
    FixtureGame game;
    int dealUndos = 0;
};
