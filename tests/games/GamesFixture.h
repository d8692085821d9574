// Deals a game by its menu name as the game factory does (seeded, undo
// recording off during the deal) on a recording table, with helpers to set
// piles from text and to play a found win back and forth.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
#include "search/GameSearches.h"

class GamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestSettings();
        gUndoManager.SetPlayer(nullptr, nullptr, &dealUndos);
        gUndoManager.IUndoManager();
    }
    void TearDown() override {
        gGame = nullptr;
        delete game;
        gAutoPlayUpOn = 0;
        gCheatMode = 0;
        gQuickHelpHackOn = 0;
        gUndoManager.SetPlayer(nullptr, nullptr, nullptr);
        gUndoManager.IUndoManager();
        SetFrameClock(nullptr);
    }
    CGame &Deal(const char *name, unsigned seed) {
        gGame = nullptr;
        delete game;
        SetRandSeed(seed);
        game = MakeGameByName(name);
        EXPECT_NE(game, nullptr) << name << " is not registered";
        gGame = game;
        gDoingUndo = 1;
        game->ITheGame(0);
        gDoingUndo = 0;
        game->IGame(0);
        gUndoManager.IUndoManager();
        ClearDrawLog();
        return *game;
    }
    CPile *P(short p) { return game->Pile(p); }
    short Count(short p) { return P(p)->GetNumberOfCards(); }
    void Set(short p, const std::string &cards) { SetPileCards(P(p), cards); }
    void ClearTable() {
        for (short p = 1; p <= game->fNumPiles; p++)
            Set(p, "");
    }
    WEXPoint At(short pile, short card) {
        WEXRect r;
        P(pile)->GetCardRect(card, &r);
        WEXPoint pt;
        pt.Set(static_cast<short>(r.left + 3), static_cast<short>(r.top + 3));
        return pt;
    }
    // The player drops card `card` of `from` on `to`.
    void Drop(short from, short card, short to) {
        WEXRect r;
        P(from)->GetCardRect(card, &r);
        game->MoveCard(gVelocity, &r, from, card, to, 0, 1);
    }

    // Finds a win of the deal of `seed`, plays it from a fresh deal, then
    // undoes it move by move to the deal and redoes it to the win, matching
    // the whole table at every step; the win is reached once, at the end.
    // `arrange`, when given, lays out the table after the deal.
    void WinUndoAndRedo(const char *name, unsigned seed, WinSearch search,
                        const std::function<void()> &arrange = nullptr) {
        SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
        Deal(name, seed);
        if (arrange)
            arrange();
        std::vector<SearchMove> moves;
        ASSERT_TRUE(search.Find(*game, &moves)) << "no win found";
        Deal(name, seed);
        if (arrange)
            arrange();
        std::vector<std::string> tables{TableText(*game)};
        for (size_t i = 0; i < moves.size(); i++) {
            ASSERT_NE(game->Score(), game->fWinningScore) << "won before move " << i;
            ASSERT_TRUE(search.Play(*game, moves[i])) << "move " << i;
            tables.push_back(TableText(*game));
        }
        EXPECT_EQ(game->Score(), game->fWinningScore);
        const short records = gUndoManager.fCount;
        for (size_t i = moves.size(); i > 0; i--) {
            gUndoManager.Undo();
            ASSERT_EQ(TableText(*game), tables[i - 1]) << "undo of move " << i - 1;
        }
        EXPECT_EQ(gCanDoUndo, 0);
        for (size_t i = 1; i <= moves.size(); i++) {
            gUndoManager.Redo();
            ASSERT_EQ(TableText(*game), tables[i]) << "redo of move " << i - 1;
            EXPECT_EQ(game->Score() == game->fWinningScore, i == moves.size());
        }
        EXPECT_EQ(gCanDoRedo, 0);
        EXPECT_EQ(gUndoManager.fCount, records) << "undo and redo add no records";
    }

    RecordingTable table;
    CGame *game = nullptr;
    int dealUndos = 0;
};
