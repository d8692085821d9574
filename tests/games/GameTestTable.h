// A game of the collection on a recording table, dealt as the game factory
// deals it, with piles that tests set from short texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/engine/TableText.h"
#include "tests/support/rendering/RecordingView.h"

class GameTestTable : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestSettings();
        gUndoManager.IUndoManager();
    }
    void TearDown() override {
        gGame = nullptr;
        game.reset();
        gAutoPlayUpOn = 0;
        gCheatMode = 0;
        gNotEnoughEmptySpacesFlag = 0;
        gWindowSize = 3;
        SetSizeGlobals();
        gUndoManager.IUndoManager();
        SetFrameClock(nullptr);
    }
    // Made from its menu name and dealt with undo recording off, as the game factory does it.
    CGame &Deal(const char *name, unsigned seed) {
        gGame = nullptr;
        game.reset(MakeGameByName(name));
        EXPECT_NE(game, nullptr) << name;
        gGameChoice = FindGameByName(name)->id;
        SetRandSeed(seed);
        gGame = game.get();
        gDoingUndo = 1;
        game->ITheGame(0);
        gDoingUndo = 0;
        game->IGame(0);
        gUndoManager.IUndoManager();
        return *game;
    }
    // Empties every pile.
    void ClearTable() {
        for (short p = 1; p <= game->fNumPiles; p++)
            SetPileCards(game->Pile(p), "");
    }
    // Sets piles from "2: (KS) QH | 9: AS", bottom card first, brackets face down.
    void SetPiles(const std::string &piles) {
        size_t at = 0;
        while (at < piles.size()) {
            size_t end = piles.find('|', at);
            if (end == std::string::npos)
                end = piles.size();
            const std::string part = piles.substr(at, end - at);
            const size_t colon = part.find(':');
            if (colon != std::string::npos)
                SetPileCards(game->Pile(static_cast<short>(std::stoi(part.substr(0, colon)))), part.substr(colon + 1));
            at = end + 1;
        }
    }
    short Count(short p) { return game->Pile(p)->GetNumberOfCards(); }
    std::string Text(short p) { return PileText(game->Pile(p)); }
    WEXPoint PointOn(short pile, short card) {
        WEXRect r;
        game->Pile(pile)->GetCardRect(card, &r);
        WEXPoint pt;
        pt.Set(static_cast<short>(r.left + 3), static_cast<short>(r.top + 3));
        return pt;
    }

    RecordingTable table;
    std::unique_ptr<CGame> game;
};
