// A game on a recording table, dealt as every deal begins, with helpers to
// set piles from short texts, point at cards, drop them, and play a found win
// back and forth. GameTest<Game> holds a game of one class; NamedGameTest
// makes the game of a menu name at each Deal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/BeginDeal.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "search/GameSearches.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/engine/TableText.h"
#include "tests/support/rendering/RecordingView.h"

// Puts back what a game test may have changed among the shared settings.
inline void ResetGameGlobals() {
    gGame = nullptr;
    gAutoPlayUpOn = 0;
    gCheatMode = 0;
    gCountCheat = 1;
    gQuickHelpHackOn = 0;
    gNotEnoughEmptySpacesFlag = 0;
    gTheCardList.ClearEntries();
    gMouseTrackingMode = 7;
    gWindowSize = 3;
    SetSizeGlobals();
    gUndoManager.SetPlayer(nullptr, nullptr, nullptr);
    gUndoManager.IUndoManager();
    SetFrameClock(nullptr);
}

// Deals `game` from `seed` as every deal begins (or reads the saved game).
inline void DealFromSeed(CGame &game, unsigned seed, unsigned char restoring = 0) {
    SetRandSeed(seed);
    BeginDeal(game, restoring);
}

class GameTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestSettings();
        gUndoManager.SetPlayer(nullptr, nullptr, &dealUndos);
        gUndoManager.IUndoManager();
    }
    void TearDown() override { ResetGameGlobals(); }

    CPile *Pile(short p) { return current->Pile(p); }
    short Count(short p) { return Pile(p)->GetNumberOfCards(); }
    std::string Cards(short p) { return PileText(Pile(p)); }
    // Replaces a pile's cards: "(KS) QH JC", bottom first, brackets face down.
    void SetPile(short p, const std::string &cards) { SetPileCards(Pile(p), cards); }
    // Sets piles from "2: (KS) QH | 9: AS".
    void SetPiles(const std::string &piles) {
        size_t at = 0;
        while (at < piles.size()) {
            size_t end = piles.find('|', at);
            if (end == std::string::npos)
                end = piles.size();
            const std::string part = piles.substr(at, end - at);
            const size_t colon = part.find(':');
            if (colon != std::string::npos)
                SetPile(static_cast<short>(std::stoi(part.substr(0, colon))), part.substr(colon + 1));
            at = end + 1;
        }
    }
    void ClearTable() {
        for (short p = 1; p <= current->fNumPiles; p++)
            SetPile(p, "");
    }
    // A point inside card `card` of pile `pile` (0: its empty spot), near its top left.
    WEXPoint PointOn(short pile, short card) {
        WEXRect r;
        Pile(pile)->GetCardRect(card, &r);
        WEXPoint pt;
        pt.Set(static_cast<short>(r.left + 3), static_cast<short>(r.top + 3));
        return pt;
    }
    // The player drops card `card` of `from` (its top card unless said) on `to`.
    void Drop(short from, short card, short to) {
        WEXRect r;
        Pile(from)->GetCardRect(card, &r);
        current->MoveCard(gVelocity, &r, from, card, to, 0, 1);
    }
    void Drop(short from, short to) { Drop(from, Count(from), to); }
    void CheatClickOn(short pile, short card) {
        gCheatMode = 1;
        current->CheatClick(PointOn(pile, card));
    }

    RecordingTable table;
    CGame *current = nullptr;  // the game the helpers work on
    int dealUndos = 0;
};

template <class Game>
class GameTest : public GameTestBase {
protected:
    GameTest() { current = &game; }
    void Deal(unsigned seed) { DealFromSeed(game, seed); }

    Game game;
};

class NamedGameTest : public GameTestBase {
protected:
    void TearDown() override {
        GameTestBase::TearDown();
        game.reset();
    }
    // The game of that menu name, made and dealt from `seed`.
    CGame &Deal(const char *name, unsigned seed) {
        gGame = nullptr;
        game.reset(MakeGameByName(name));
        EXPECT_NE(game, nullptr) << name << " is not registered";
        current = game.get();
        gGameChoice = FindGameByName(name)->id;
        SetRandSeed(seed);
        BeginDeal(*game);
        ClearDrawLog();
        return *game;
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

    std::unique_ptr<CGame> game;
};
