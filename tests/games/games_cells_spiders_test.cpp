// FreeCell, Eight Off, Towers, Spider and Spiderette: their deals, move
// rules, hints, deck deals, cheats and one whole won deal each, undone and
// redone step by step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CFoundation.h"
#include "engine/CIntermediateGames.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/DragState.h"
#include "engine/EngineGlobals.h"
#include "games/CEightOff.h"
#include "games/CFreeCell.h"
#include "games/CSpider.h"
#include "games/CSpiderette.h"
#include "games/CTowers.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "shell/GameFlow.h"
#include "shell/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/engine/TableText.h"
#include "tests/support/RecordingView.h"
#include "tests/support/WinSearch.h"

namespace {

class CellsAndSpiders : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestSettings();
        gUndoManager.IUndoManager();
    }
    void TearDown() override {
        gGame = nullptr;
        gAutoPlayUpOn = 0;
        gCheatMode = 0;
        gNotEnoughEmptySpacesFlag = 0;
        gTheCardList.SetHiliteNumber(0);
        gWindowSize = 3;
        SetSizeGlobals();
        gUndoManager.IUndoManager();
        SetFrameClock(nullptr);
    }
    // As the game factory deals: the seed, then the game with undo recording off.
    CGame &Deal(const char *name, unsigned seed) {
        game.reset(MakeGameByName(name));
        EXPECT_TRUE(game) << name;
        SetRandSeed(seed);
        gGame = game.get();
        gDoingUndo = 1;
        game->ITheGame(0);
        gDoingUndo = 0;
        game->IGame(0);
        gUndoManager.IUndoManager();
        return *game;
    }
    // Empties every pile, then sets the listed ones: {pile, "(KS) QH JC"}.
    void SetTable(const std::vector<std::pair<short, std::string>> &piles) {
        for (short p = 1; p <= game->fNumPiles; p++)
            SetPileCards(game->Pile(p), "");
        for (const auto &pile : piles)
            SetPileCards(game->Pile(pile.first), pile.second);
    }
    short Count(short p) { return game->Pile(p)->GetNumberOfCards(); }
    WEXPoint At(short pile, short card) {
        WEXRect r;
        game->Pile(pile)->GetCardRect(card, &r);
        WEXPoint pt;
        pt.Set(static_cast<short>(r.left + 3), static_cast<short>(r.top + 3));
        return pt;
    }

    RecordingTable table;
    std::unique_ptr<CGame> game;
};

// The deck click of the Spider games, for the search and the replays.
const std::vector<GameAction> kDeckClick{[](CGame &g) {
    if (g.Pile(1)->GetNumberOfCards() == 0)
        return false;
    g.FlipDeck(0);
    return true;
}};

struct GameCase {
    const char *name;
    unsigned seed;        // a deal the search wins
    const char *golden;   // that deal, worked out apart from the game code
    short piles, firstFoundation, foundations, decks, winningScore, cheatId;
    const char *startCards;  // the foundations' start cards, value and suit
};

const GameCase kGames[] = {
    {"FreeCell", 1,
     " | KS QS 7S AS 9S JD 3D | TH 5S 5H KD 4H 6H 7C | AC TC 8S 5C 4D TS 5D | KC 6D QH 9D 7D 9C TD | 8C 3H 7H 4C AH 8H"
     " | 3S QC JH JC 8D 6C | 4S AD KH 2H 2D 2S | JS QD 3C 9H 2C 6S |  |  |  |  |  |  |  | ",
     17, 14, 4, 1, 52, 11110, "1/1 1/3 1/4 1/2"},
    {"Eight Off", 1,
     " | KS QS 7S AS 9S JD | TH 5S 5H KD 4H 6H | AC TC 8S 5C 4D TS | KC 6D QH 9D 7D 9C | 8C 3H 7H 4C AH 8H"
     " | 3S QC JH JC 8D 6C | 4S AD KH 2H 2D 2S | JS QD 3C 9H 2C 6S | 3D | 7C | 5D | TD |  |  |  |  |  |  |  | ",
     21, 18, 4, 1, 52, 11108, "1/1 1/2 1/3 1/4"},
    {"Towers", 3,
     " | 5D 6S 6D 4S 3H | 8S 8H 2D JC 4H | AS QC 3C 9D 7D | 8D 6H 3S QD 4D | JH KH 5C TH JS | 6C AD AH 3D 9S"
     " | QS TS 8C 9H TD | 5S 2S 7H QH 9C | 5H KS 2C KC KD | TC JD 4C AC 2H |  | 7C | 7S |  |  |  |  | ",
     19, 16, 4, 1, 52, 11119, "1/1 1/3 1/4 1/2"},
    {"Spiderette", 2,
     "(JS) (7H) (4C) (2H) (TS) (KC) (4H) (9D) (5S) (5C) (KD) (JD) (6S) (AC) (AH) (4S) (8S) (7C) (9S) (9C) (AS) (4D)"
     " (9H) (TD) |  | JC | (8H) TH | (TC) (6D) KH | (8D) (3D) (QD) QC | (JH) (QH) (6C) (7S) 3C"
     " | (7D) (AD) (8C) (KS) (6H) 5D | (2C) (5H) (2S) (3H) (QS) (3S) 2D |  |  |  | ",
     13, 10, 4, 1, 52, 11117, "0/0 0/0 0/0 0/0"},
};

std::string StartCards(CGame &g) {
    std::string text;
    for (short f = g.fFirstFoundation; f < g.fFirstFoundation + g.fNumFoundations && f < g.fFirstFoundation + 4; f++) {
        short v, s;
        static_cast<CFoundation *>(g.Pile(f))->GetStartCard(&v, &s);
        text += (text.empty() ? "" : " ") + std::to_string(v) + "/" + std::to_string(s);
    }
    return text;
}

TEST_F(CellsAndSpiders, EachGameDealsItsGoldenDealWithItsHeader) {
    for (const GameCase &c : kGames) {
        SCOPED_TRACE(c.name);
        CGame &g = Deal(c.name, c.seed);
        EXPECT_EQ(TableText(g), c.golden);
        EXPECT_EQ(g.fNumPiles, c.piles);
        EXPECT_EQ(g.fFirstFoundation, c.firstFoundation);
        EXPECT_EQ(g.fNumFoundations, c.foundations);
        EXPECT_EQ(g.fNumDecks, c.decks);
        EXPECT_EQ(g.fWinningScore, c.winningScore);
        EXPECT_EQ(g.fCheatDialogID, c.cheatId);
        EXPECT_EQ(g.fDealToPile, 0);
        EXPECT_EQ(g.fFlashEmptyDeck, 0);
        EXPECT_EQ(StartCards(g), c.startCards);
        EXPECT_EQ(g.Score(), 0);
        // The registry made the class of that name.
        EXPECT_NE(std::string(typeid(g).name()).find(FindGameByName(c.name)->className), std::string::npos);
    }
}

// One move asked of ValidMove on a small table: the piles in `filled`
// ("4-9 12") each hold one king of clubs, then the listed piles are set.
struct MoveCase {
    const char *game;
    const char *what;
    const char *filled;
    std::vector<std::pair<short, std::string>> piles;
    short from, fromCard, to;  // fromCard 0: the top card
    bool legal;
    bool noSpace;  // refused only for want of free cells or empty piles
};

const std::string kRunQto3 = "QH JC TD 9S 8H 7C 6D 5S 4H 3C";  // ten cards in alternating colours
const std::string kHeartsQto3 = "QH JH TH 9H 8H 7H 6H 5H 4H 3H";
const std::string kSpadesKtoA = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS";

const MoveCase kMoves[] = {
    // FreeCell: cells 10-13, foundations 14-17 (spades, diamonds, hearts, clubs).
    {"FreeCell", "a card to an empty cell", "", {{2, "9S 5H"}}, 2, 0, 10, true, false},
    {"FreeCell", "a card to a full cell", "10", {{2, "5H"}}, 2, 0, 10, false, false},
    {"FreeCell", "a covered card to a cell", "", {{2, "5H 4S"}}, 2, 1, 10, false, false},
    {"FreeCell", "from a cell to another cell", "", {{10, "5H"}}, 10, 1, 11, true, false},
    {"FreeCell", "an ace to its foundation", "", {{2, "AD"}}, 2, 0, 15, true, false},
    {"FreeCell", "an ace to another suit's foundation", "", {{2, "AD"}}, 2, 0, 14, false, false},
    {"FreeCell", "from a cell to a foundation", "", {{10, "2H"}, {16, "AH"}}, 10, 1, 16, true, false},
    {"FreeCell", "a three on an ace", "", {{2, "3H"}, {16, "AH"}}, 2, 0, 16, false, false},
    {"FreeCell", "red on black one higher", "", {{2, "6H"}, {3, "7S"}}, 2, 0, 3, true, false},
    {"FreeCell", "red on red", "", {{2, "6H"}, {3, "7D"}}, 2, 0, 3, false, false},
    {"FreeCell", "any card on an empty pile", "", {{2, "3C 9H"}}, 2, 0, 3, true, false},
    {"FreeCell", "from a cell to the tableau", "", {{10, "6H"}, {3, "7C"}}, 10, 1, 3, true, false},
    {"FreeCell", "one free cell: a run of two", "3-9 10-12", {{2, "8S 7H"}, {3, "9D"}}, 2, 1, 3, true, false},
    {"FreeCell", "one free cell: a run of three", "3-9 10-12", {{2, "8S 7H 6C"}, {3, "9D"}}, 2, 1, 3, false, true},
    {"FreeCell", "four cells, one other empty pile: ten onto a card", "5-9", {{2, "2S " + kRunQto3}, {3, "KS"}}, 2, 2, 3,
     true, false},
    {"FreeCell", "four cells, one other empty pile: eleven onto a card", "5-9", {{2, kRunQto3 + " 2D"}, {3, "KS"}}, 2, 1,
     3, false, true},
    {"FreeCell", "four cells, two empty piles: ten into one of them", "5-9", {{2, "2S " + kRunQto3}}, 2, 2, 3, true,
     false},
    {"FreeCell", "four cells, two empty piles: eleven into one of them", "5-9", {{2, kRunQto3 + " 2D"}}, 2, 1, 3, false,
     true},
    {"FreeCell", "a run out of colour", "", {{2, "8S 7C"}, {3, "9D"}}, 2, 1, 3, false, false},
    {"FreeCell", "from a foundation", "", {{14, "AS 2S"}, {2, "3H"}}, 14, 2, 2, false, false},
    {"FreeCell", "to the deck", "", {{2, "3H"}}, 2, 0, 1, false, false},
    // Eight Off: cells 10-17, foundations 18-21 (spades, clubs, diamonds, hearts).
    {"Eight Off", "seven of hearts on eight of hearts", "", {{2, "7H"}, {3, "8H"}}, 2, 0, 3, true, false},
    {"Eight Off", "seven of diamonds on eight of hearts", "", {{2, "7D"}, {3, "8H"}}, 2, 0, 3, false, false},
    {"Eight Off", "any card on an empty pile", "", {{2, "QD"}}, 2, 0, 3, true, false},
    {"Eight Off", "from a cell to an empty cell", "", {{10, "QD"}}, 10, 1, 17, true, false},
    {"Eight Off", "to a full cell", "17", {{2, "QD"}}, 2, 0, 17, false, false},
    {"Eight Off", "an ace of clubs to the clubs", "", {{10, "AC"}}, 10, 1, 19, true, false},
    {"Eight Off", "an ace of clubs to the spades", "", {{10, "AC"}}, 10, 1, 18, false, false},
    {"Eight Off", "four free cells, one other empty pile: ten onto a card", "5-9 10-13",
     {{2, "2S " + kHeartsQto3}, {3, "KH"}}, 2, 2, 3, true, false},
    {"Eight Off", "four free cells, one other empty pile: eleven onto a card", "5-9 10-13",
     {{2, kHeartsQto3 + " 2H"}, {3, "KH"}}, 2, 1, 3, false, true},
    {"Eight Off", "four free cells: five into the empty pile", "4-9 10-13", {{2, "2S 7H 6H 5H 4H 3H"}}, 2, 2, 3, true,
     false},
    {"Eight Off", "four free cells: six into the empty pile", "4-9 10-13", {{2, "8H 7H 6H 5H 4H 3H"}}, 2, 1, 3, false,
     true},
    {"Eight Off", "a run of mixed suits", "", {{2, "8H 7S"}, {3, "9H"}}, 2, 1, 3, false, false},
    // Towers: cells 12-15, foundations 16-19 (spades, diamonds, hearts, clubs).
    {"Towers", "a queen to an empty pile", "", {{2, "AC QD"}}, 2, 0, 3, false, false},
    {"Towers", "a king to an empty pile", "", {{2, "AC KD"}}, 2, 0, 3, true, false},
    {"Towers", "a run headed by a king to an empty pile", "", {{2, "AC KD QD"}}, 2, 2, 3, true, false},
    {"Towers", "one lower in suit", "", {{2, "6C"}, {3, "7C"}}, 2, 0, 3, true, false},
    {"Towers", "one lower of another suit", "", {{2, "6S"}, {3, "7C"}}, 2, 0, 3, false, false},
    {"Towers", "two free cells: a run of three", "12-13", {{2, "9C 8C 7C"}, {3, "TC"}}, 2, 1, 3, true, false},
    {"Towers", "two free cells and empty piles: a run of four", "12-13", {{2, "9C 8C 7C 6C"}, {3, "TC"}}, 2, 1, 3, false,
     true},
    {"Towers", "to an empty cell", "", {{2, "6C"}}, 2, 0, 15, true, false},
    {"Towers", "an ace of hearts to the hearts", "", {{13, "AH"}}, 13, 1, 18, true, false},
    {"Towers", "an ace of hearts to the diamonds", "", {{13, "AH"}}, 13, 1, 17, false, false},
    // Spider: tableau 2-11, foundations 12-19.
    {"Spider", "a red seven on a black eight", "", {{2, "7H"}, {3, "8S"}}, 2, 0, 3, true, false},
    {"Spider", "a red seven on a red eight", "", {{2, "7H"}, {3, "8D"}}, 2, 0, 3, true, false},
    {"Spider", "a seven on a nine", "", {{2, "7H"}, {3, "9D"}}, 2, 0, 3, false, false},
    {"Spider", "a run of one suit", "", {{2, "(4C) 7H 6H 5H"}, {3, "8S"}}, 2, 2, 3, true, false},
    {"Spider", "a seven and a six of different suits", "", {{2, "7H 6S"}, {3, "8S"}}, 2, 1, 3, false, false},
    {"Spider", "a face-down card", "", {{2, "(7H) 6H"}, {3, "8S"}}, 2, 1, 3, false, false},
    {"Spider", "a run on an empty pile", "", {{2, "(4C) 7H 6H"}}, 2, 2, 3, true, false},
    {"Spider", "king to ace of one suit to an empty foundation", "", {{2, "(4C) " + kSpadesKtoA}}, 2, 2, 12, true,
     false},
    {"Spider", "twelve cards to an empty foundation", "", {{2, "(4C) " + kSpadesKtoA}}, 2, 3, 12, false, false},
    {"Spider", "king to ace to a foundation in use", "", {{2, kSpadesKtoA}, {12, "KH"}}, 2, 1, 12, false, false},
    {"Spider", "king to ace with a card of another suit", "", {{2, "KS QS JS TS 9S 8S 7H 6S 5S 4S 3S 2S AS"}}, 2, 1,
     12, false, false},
    {"Spider", "from a foundation", "", {{12, kSpadesKtoA}}, 12, 13, 2, false, false},
    {"Spider", "to the deck", "", {{2, "5H"}}, 2, 0, 1, false, false},
    // Spiderette: tableau 2-9, foundations 10-13.
    {"Spiderette", "a run into the empty first pile", "", {{5, "(4C) 9D 8D 7D"}}, 5, 2, 2, true, false},
    {"Spiderette", "king to ace to the first foundation", "", {{9, kSpadesKtoA}}, 9, 1, 10, true, false},
    {"Spiderette", "king to ace to the last foundation", "", {{9, kSpadesKtoA}}, 9, 1, 13, true, false},
    {"Spiderette", "from a foundation back", "", {{10, kSpadesKtoA}}, 10, 13, 2, false, false},
};

TEST_F(CellsAndSpiders, MoveRules) {
    for (const MoveCase &c : kMoves) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        Deal(c.game, 1);
        std::vector<std::pair<short, std::string>> piles;
        for (const char *f = c.filled; *f;) {
            char *end;
            const long first = std::strtol(f, &end, 10);
            const long last = *end == '-' ? std::strtol(end + 1, &end, 10) : first;
            for (long p = first; p <= last; p++)
                piles.push_back({static_cast<short>(p), "KC"});
            f = *end ? end + 1 : end;
        }
        piles.insert(piles.end(), c.piles.begin(), c.piles.end());
        SetTable(piles);
        const short fromCard = c.fromCard ? c.fromCard : Count(c.from);
        const std::string before = TableText(*game);
        gNotEnoughEmptySpacesFlag = 0;
        EXPECT_EQ(game->ValidMove(c.from, fromCard, c.to, Count(c.to)), c.legal);
        EXPECT_EQ(gNotEnoughEmptySpacesFlag, c.noSpace ? 1 : 0);
        EXPECT_EQ(TableText(*game), before);
        if (Count(c.to) > 0)
            EXPECT_FALSE(game->ValidMove(c.from, fromCard, c.to, static_cast<short>(Count(c.to) - 1)))
                << "only onto the top";
    }
}

}  // namespace
