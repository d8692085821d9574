// FreeCell, Eight Off, Towers, Spider and Spiderette: their deals, move
// rules, hints, deck deals, cheats and one whole won deal each, undone and
// redone step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/engine/TableText.h"
#include "tests/support/rendering/RecordingView.h"
#include "search/GameSearches.h"
#include "tests/games/GameTest.h"

namespace {

class CellsAndSpiders : public NamedGameTest {
protected:
    // Empties every pile, then sets the listed ones: {pile, "(KS) QH JC"}.
    void SetTable(const std::vector<std::pair<short, std::string>> &piles) {
        for (short p = 1; p <= game->fNumPiles; p++)
            SetPileCards(game->Pile(p), "");
        for (const auto &pile : piles)
            SetPileCards(game->Pile(pile.first), pile.second);
    }
};

struct GameCase {
    const char *name;
    unsigned seed;       // a deal the search wins
    const char *golden;  // that deal, worked out apart from the game code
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

// clang-format off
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
// clang-format on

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
        if (Count(c.to) > 0) {
            EXPECT_FALSE(game->ValidMove(c.from, fromCard, c.to, static_cast<short>(Count(c.to) - 1)))
                << "only onto the top";
        }
    }
}

// The lowest card of a pile that a move may start from, asked of the game:
// the top card, or the descending run on top; none off a foundation.
struct FirstMovableCase {
    const char *game;
    const char *what;
    short pile;
    const char *cards;
    short first;
};

const FirstMovableCase kFirstMovable[] = {
    {"FreeCell", "a run in alternating colours", 2, "5C 9H 8S 7D", 2},
    {"FreeCell", "the whole pile a run", 2, "9H 8S 7D", 1},
    {"FreeCell", "a run broken by colour", 2, "9H 8S 7C", 3},
    {"FreeCell", "an empty pile", 2, "", 1},
    {"FreeCell", "a cell", 10, "QD", 1},
    {"FreeCell", "a foundation", 14, "AS 2S", 3},
    {"Eight Off", "a run broken by suit", 2, "9H 8H 7S", 3},
    {"Eight Off", "a run in suit", 2, "KC 9H 8H 7H", 2},
    {"Towers", "a run in suit", 2, "9C 8C 7C", 1},
    {"Towers", "a foundation", 17, "AD", 2},
};

// ValidMove lets no card below the game's first movable card move anywhere.
void ExpectNothingMovesBelowTheFirstMovableCard(CGame &g) {
    const unsigned char flag = gNotEnoughEmptySpacesFlag;
    for (short from = 2; from <= g.fNumPiles; from++) {
        const short count = g.Pile(from)->GetNumberOfCards(), first = g.FirstMovableCard(from);
        EXPECT_TRUE(first >= 1 && first <= count + 1) << "pile " << from;
        for (short card = 1; card < first && card <= count; card++)
            for (short to = 2; to <= g.fNumPiles; to++)
                EXPECT_FALSE(to != from && g.ValidMove(from, card, to, g.Pile(to)->GetNumberOfCards()))
                    << TableText(g) << ": card " << card << " of pile " << from << " to " << to;
    }
    gNotEnoughEmptySpacesFlag = flag;
}

// On set piles; AWonDealUndoesToTheDealAndRedoesToTheWin checks every table
// of a whole won deal of each game as well.
TEST_F(CellsAndSpiders, NoCardBelowTheFirstMovableOneMoves) {
    for (const FirstMovableCase &c : kFirstMovable) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        Deal(c.game, 1);
        SetTable({{c.pile, c.cards}, {3, "KS"}, {4, "KD"}, {5, "KC"}, {6, "KH"}});
        EXPECT_EQ(game->FirstMovableCard(c.pile), c.first);
        ExpectNothingMovesBelowTheFirstMovableCard(*game);
    }
}

// ValidMove lets no card go to a pile that the game's PilesThatMayTake leaves out.
void ExpectNoMoveOutsideTheNamedPiles(CGame &g) {
    const unsigned char flag = gNotEnoughEmptySpacesFlag;
    uint64_t all = 0;
    for (short p = 2; p <= g.fNumPiles; p++)
        all |= uint64_t{1} << p;
    for (short from = 2; from <= g.fNumPiles; from++)
        for (short card = 1; card <= g.Pile(from)->GetNumberOfCards(); card++) {
            const uint64_t named = g.PilesThatMayTake(from, card, all);
            EXPECT_EQ(named & ~all, 0u) << "only piles asked about";
            for (short to = 2; to <= g.fNumPiles; to++)
                EXPECT_FALSE(to != from && !(named >> to & 1) &&
                             g.ValidMove(from, card, to, g.Pile(to)->GetNumberOfCards()))
                    << TableText(g) << ": card " << card << " of pile " << from << " to " << to;
        }
    gNotEnoughEmptySpacesFlag = flag;
}

// The piles a card may go to, as the game names them, on set piles.
struct NamedPilesCase {
    const char *game;
    const char *what;
    std::vector<std::pair<short, std::string>> piles;
    short from, card;
    std::vector<short> named;
};

TEST_F(CellsAndSpiders, ACardGoesOnlyToThePilesTheGameNames) {
    const std::vector<std::pair<short, std::string>> freeCell = {{2, "KC 7D"}, {3, "8C"},  {4, "8S"},
                                                                 {5, "8H"},    {10, "QS"}, {15, "AD 2D 3D 4D 5D 6D"}};
    const std::vector<std::pair<short, std::string>> towers = {
        {2, "KC QH"}, {3, "KH"}, {4, "KS"}, {18, "AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH"}};
    const NamedPilesCase cases[] = {
        {"FreeCell",
         "a top card: the other colour, empty piles and cells, its foundation",
         freeCell,
         2,
         2,
         {3, 4, 6, 7, 8, 9, 11, 12, 13, 15}},
        {"FreeCell", "a card under another: the tableau only", freeCell, 2, 1, {6, 7, 8, 9}},
        {"FreeCell", "a card in a cell", freeCell, 10, 1, {6, 7, 8, 9, 11, 12, 13}},
        {"FreeCell", "a foundation's card", freeCell, 15, 6, {}},
        {"Towers", "a top card that is no king: no empty pile", towers, 2, 2, {3, 12, 13, 14, 15, 18}},
        {"Towers", "a king: every empty pile", towers, 2, 1, {5, 6, 7, 8, 9, 10, 11}},
        {"Eight Off",
         "in suit only",
         {{2, "9C 8D"}, {3, "9D"}, {4, "9S"}, {10, "2C"}, {20, "AD 2D 3D 4D 5D 6D 7D"}},
         2,
         2,
         {3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 20}},
    };
    for (const NamedPilesCase &c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        Deal(c.game, 1);
        SetTable(c.piles);
        uint64_t all = 0, expected = 0;
        for (short p = 2; p <= game->fNumPiles; p++)
            all |= uint64_t{1} << p;
        for (short p : c.named)
            expected |= uint64_t{1} << p;
        EXPECT_EQ(game->PilesThatMayTake(c.from, c.card, all), expected);
        ExpectNoMoveOutsideTheNamedPiles(*game);
    }
}

TEST_F(CellsAndSpiders, SpiderDealsARowOntoEveryPileEmptyOnesToo) {
    struct Row {
        const char *game;
        short piles, clicks;
    };
    for (const Row &row : {Row{"Spider", 10, 5}, Row{"Spiderette", 8, 3}}) {
        SCOPED_TRACE(row.game);
        CGame &g = Deal(row.game, 11);
        EXPECT_EQ(Count(1), row.piles * row.clicks);
        SetPileCards(g.Pile(3), "");  // an empty pile still gets its card
        for (short click = 1; click <= row.clicks; click++) {
            const std::string before = TableText(g);
            const short deck = Count(1);
            g.Click(PointOn(1, deck));
            EXPECT_EQ(Count(1), deck - row.piles);
            EXPECT_EQ(Count(3), click);
            for (short p = 2; p <= row.piles + 1; p++)
                EXPECT_EQ(g.Pile(p)->Place(Count(p))->fFaceUp, 1);
            if (click == 1) {
                // One undo takes the whole row back; a redo deals it again.
                gUndoManager.Undo();
                EXPECT_EQ(TableText(g), before);
                gUndoManager.Redo();
                EXPECT_EQ(Count(1), deck - row.piles);
            }
        }
        const std::string empty = TableText(g);
        g.Click(PointOn(1, 0));
        g.FlipDeck(1);
        EXPECT_EQ(TableText(g), empty) << "an empty deck deals nothing";
    }
}

TEST_F(CellsAndSpiders, WhereADoubleClickSendsACard) {
    struct Case {
        const char *game;
        const char *what;
        std::vector<std::pair<short, std::string>> piles;
        short from, to;  // to 0: nowhere
    };
    // clang-format off
    const Case cases[] = {
        {"FreeCell", "an empty pile before a cell", {{5, "4C 9H"}}, 5, 2},
        {"FreeCell", "a card before an empty pile", {{5, "4C 9H"}, {8, "TS"}}, 5, 8},
        {"FreeCell", "a cell when no pile is empty", {{2, "KC"}, {3, "KC"}, {4, "KC"}, {5, "KC"}, {6, "KC"}, {7, "KC"}, {8, "KC"}, {9, "KC 9H"}}, 9, 10},
        {"FreeCell", "a foundation first", {{5, "4C AH"}, {8, "2S"}}, 5, 16},
        {"Spider", "the highest pile with the same suit", {{2, "8H"}, {3, "8S"}, {4, "8H"}, {5, "8D"}, {11, "7H"}}, 11, 4},
        {"Spider", "else the lowest pile with cards", {{4, "8C"}, {5, "8D"}, {11, "7H"}}, 11, 4},
        {"Spider", "the lowest empty foundation for a whole run", {{6, kSpadesKtoA}, {12, "KH"}}, 6, 13},
        {"Spiderette", "the lowest foundation, though they are scanned from the last", {{6, kSpadesKtoA}}, 6, 10},
        {"Spiderette", "the lowest empty pile", {{6, "(3C) 5D"}}, 6, 2},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        Deal(c.game, 1);
        SetTable(c.piles);
        short card = 1;
        while (card < Count(c.from) && !game->Pile(c.from)->Place(card)->fFaceUp)
            card++;
        if (c.to >= game->fFirstFoundation || std::string(c.game) == "FreeCell")
            card = c.to >= game->fFirstFoundation && std::string(c.game) != "FreeCell" ? card : Count(c.from);
        short to = 0, toIdx = 0;
        EXPECT_TRUE(game->FindValidMove(c.from, card, &to, &toIdx));
        EXPECT_EQ(to, c.to);
        EXPECT_EQ(toIdx, Count(c.to) + 1);
        const short on = Count(c.to);
        EXPECT_TRUE(game->DoubleClick(c.from, card));
        EXPECT_GT(Count(c.to), on);
    }
}

TEST_F(CellsAndSpiders, HintKinds) {
    struct Case {
        const char *game;
        std::vector<std::pair<short, std::string>> piles;
        short watched;                          // the pile whose hints are checked
        std::vector<std::vector<short>> hints;  // card, kind
    };
    // clang-format off
    const Case cases[] = {
        // A free cell is an empty pile to go to; a run onto a card is kind 5.
        {"FreeCell", {{2, "KC 8S 7H"}, {3, "9D"}, {10, "KC"}, {11, "KC"}, {12, "KC"}}, 2, {{2, 5}, {3, 1}}},
        // The top of the pile and the card under it, of its suit; the scan
        // ends at the seven of spades.
        {"Eight Off", {{2, "9H 8H 7S 6H 5H"}, {3, "7H"}, {4, "KC"}, {5, "KC"}, {6, "KC"}, {7, "KC"}, {8, "KC"},
                       {9, "KC"}, {10, "KC"}, {11, "KC"}, {12, "KC"}, {13, "KC"}, {14, "KC"}, {15, "KC"}, {16, "KC"}},
         2, {{4, 5}, {5, 1}}},
        // An empty cell counts 1, an empty pile 5 like any tableau target.
        {"Towers", {{2, "KD QD"}, {12, "KC"}, {13, "KC"}, {14, "KC"}}, 2, {{1, 5}, {2, 1}}},
        // Every face-up card with a target, never a face-down one.
        {"Spider", {{2, "(9H) 8S 7S"}, {3, "9D"}}, 2, {{2, 5}, {3, 1}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.game);
        Deal(c.game, 1);
        SetTable(c.piles);
        gTheCardList.ClearEntries();
        game->HiliteAllMoves();
        std::vector<std::vector<short>> listed;
        for (short i = 0; i < gTheCardList.fCount; i++)
            if (gTheCardList.fEntries[i].h == c.watched)
                listed.push_back({gTheCardList.fEntries[i].v, gTheCardList.fKinds[i]});
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.hints);
        gTheCardList.ClearEntries();
    }
}

TEST_F(CellsAndSpiders, AutoplayFollowsEachGamesSafety) {
    struct Case {
        const char *game;
        std::vector<std::pair<short, std::string>> piles;
        const char *after;  // the table after autoplay
    };
    // clang-format off
    const Case cases[] = {
        // Up to two above the lowest foundation: the three goes, the four does not.
        {"FreeCell", {{2, "4S 3C"}, {14, "AS"}, {15, "AD"}, {16, "AH"}, {17, "AC 2C"}},
         " | 4S |  |  |  |  |  |  |  |  |  |  |  | AS | AD | AH | AC 2C 3C"},
        // Every card that fits goes up.
        {"Eight Off", {{2, "5S 4S"}, {18, "AS 2S 3S"}},
         " |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | AS 2S 3S 4S 5S |  |  | "},
        // Nothing moves by itself.
        {"Spider", {{2, kSpadesKtoA}}, nullptr},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.game);
        Deal(c.game, 1);
        SetTable(c.piles);
        const std::string before = TableText(*game);
        gAutoPlayUpOn = 1;
        game->SmartAutoPlay();
        gAutoPlayUpOn = 0;
        EXPECT_EQ(TableText(*game), c.after ? c.after : before);
    }
}

TEST_F(CellsAndSpiders, TheCheatPullsUpACoveredCardAndIsCounted) {
    for (const GameCase &c : kGames) {
        SCOPED_TRACE(c.name);
        CGame &g = Deal(c.name, c.seed);
        short pile = 3;
        SetPileCards(g.Pile(pile), "9C 8D 7S");
        gUndoManager.AddMove(2, 1, 3, 1, false);
        // The top card itself is refused and changes nothing.
        gCheatMode = 1;
        g.CheatClick(PointOn(pile, 3));
        EXPECT_EQ(g.fCheatCount, 0);
        EXPECT_EQ(gCheatMode, 0);
        EXPECT_EQ(PileText(g.Pile(pile)), "9C 8D 7S");
        EXPECT_EQ(gUndoManager.fCount, 1);
        gCheatMode = 1;
        g.CheatClick(PointOn(pile, 1));
        EXPECT_EQ(PileText(g.Pile(pile)), "8D 7S 9C");
        EXPECT_EQ(g.fCheated, 1);
        EXPECT_EQ(g.fCheatCount, 1);
        EXPECT_EQ(gUndoManager.fCount, 0) << "no undo reaches back across a cheat";
    }
}

TEST_F(CellsAndSpiders, PressesPickUpWhatTheRulesLetMove) {
    struct Case {
        const char *game;
        short pile, card;  // card -1: the empty spot
        short startPile;   // 0: no drag
        short mode;
    };
    // clang-format off
    const Case cases[] = {
        {"FreeCell", 3, 2, 3, 1},      // a card with cards on it: a run drag
        {"FreeCell", 3, 3, 3, 0},      // the top card
        {"Eight Off", 10, 1, 10, 0},   // a card in a cell
        {"Eight Off", 18, -1, 0, 0},   // a foundation
        {"Towers", 13, 1, 13, 0},
        {"Spider", 2, 1, 0, 0},        // a face-down card
        {"Spider", 2, 2, 2, 1},
        {"Spiderette", 2, -1, 0, 0},   // an empty pile
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.game) + " pile " + std::to_string(c.pile));
        CGame &g = Deal(c.game, 1);
        SetPileCards(g.Pile(2), "(KD) 8S 7S");
        SetPileCards(g.Pile(3), "9C 8D 7S");
        gStartPile = 0;
        gMouseTrackingMode = kTrackNothing;
        g.Click(PointOn(c.pile, c.card < 0 ? 0 : c.card));
        EXPECT_EQ(gStartPile, c.startPile);
        if (c.startPile) {
            EXPECT_EQ(gMouseTrackingMode, c.mode);
            gMouseTrackingMode = kTrackNothing;
        }
    }
}

// A whole deal won by the game's own rules, then undone move by move to the
// deal and redone to the win, the whole table matching at every step; at
// every table no card below the game's first movable card goes anywhere, nor
// any card to a pile the game does not name.
TEST_F(CellsAndSpiders, AWonDealUndoesToTheDealAndRedoesToTheWin) {
    for (const GameCase &c : kGames) {
        SCOPED_TRACE(c.name);
        CGame &g = Deal(c.name, c.seed);
        const WinSearch search = SearchFor(c.name).search;
        std::vector<SearchMove> line;
        ASSERT_TRUE(search.Find(g, &line));
        ASSERT_EQ(TableText(g), c.golden) << "the search leaves the deal as it was";

        std::vector<std::string> tables{TableText(g)};
        std::vector<short> positions{0};
        int wins = 0;
        for (const SearchMove &move : line) {
            ASSERT_NE(g.Score(), g.fWinningScore);
            search.Play(g, move);
            ASSERT_GT(gUndoManager.fPosition, positions.back()) << "every move is recorded";
            ExpectNothingMovesBelowTheFirstMovableCard(g);
            ExpectNoMoveOutsideTheNamedPiles(g);
            tables.push_back(TableText(g));
            positions.push_back(gUndoManager.fPosition);
            wins += g.Score() == g.fWinningScore;
        }
        EXPECT_EQ(wins, 1) << "won once, at the last move";
        EXPECT_EQ(g.Score(), g.fWinningScore);

        for (size_t i = tables.size() - 1; i > 0; i--) {
            gUndoManager.Undo();
            ASSERT_EQ(gUndoManager.fPosition, positions[i - 1]) << "undo of move " << i;
            ASSERT_EQ(TableText(g), tables[i - 1]) << "undo of move " << i;
        }
        EXPECT_EQ(gCanDoUndo, 0);
        for (size_t i = 1; i < tables.size(); i++) {
            gUndoManager.Redo();
            ASSERT_EQ(gUndoManager.fPosition, positions[i]) << "redo of move " << i;
            ASSERT_EQ(TableText(g), tables[i]) << "redo of move " << i;
        }
        EXPECT_EQ(gCanDoRedo, 0);
        EXPECT_EQ(g.Score(), g.fWinningScore);
    }
}

// Where the piles lie at the seven window sizes: the corner of a pile's
// first card, or of the score box (pile 0).
struct Corners {
    const char *game;
    short pile;
    short at[7][2];
};

const Corners kCorners[] = {
    {"FreeCell", 2, {{81, 76}, {105, 95}, {105, 95}, {155, 110}, {191, 135}, {224, 166}, {277, 197}}},
    {"FreeCell", 10, {{169, 10}, {213, 10}, {213, 10}, {279, 10}, {347, 10}, {416, 10}, {505, 10}}},
    {"FreeCell", 14, {{43, 10}, {106, 10}, {106, 10}, {80, 10}, {98, 10}, {115, 10}, {141, 10}}},
    // At the smallest size the right pair moves left, clear of the buttons.
    {"FreeCell", 16, {{366, 10}, {426, 10}, {426, 10}, {601, 10}, {751, 10}, {909, 10}, {1096, 10}}},
    {"FreeCell", 0, {{8, 256}, {8, 8}, {8, 8}, {8, 454}, {8, 579}, {8, 694}, {8, 804}}},
    {"Eight Off", 1, {{10, 235}, {10, 255}, {10, 315}, {10, 400}, {10, 500}, {10, 583}, {10, 662}}},
    // At the smallest size the tableau starts right of the score box.
    {"Eight Off", 2, {{98, 13}, {112, 17}, {112, 17}, {106, 20}, {130, 25}, {149, 31}, {189, 37}}},
    {"Eight Off", 10, {{63, 235}, {92, 255}, {92, 315}, {106, 400}, {130, 500}, {149, 583}, {189, 662}}},
    // At sizes 1 and 2 the foundation column starts below the buttons.
    {"Eight Off", 18, {{451, 55}, {564, 55}, {564, 56}, {716, 82}, {892, 105}, {1075, 112}, {1298, 117}}},
    {"Eight Off", 21, {{451, 229}, {564, 271}, {564, 275}, {716, 337}, {892, 420}, {1075, 502}, {1298, 582}}},
    {"Towers", 2, {{37, 76}, {51, 95}, {51, 95}, {93, 110}, {113, 135}, {128, 166}, {163, 197}}},
    // At the smallest size the left pair and the cells move right of the score box.
    {"Towers", 12, {{186, 10}, {213, 10}, {213, 10}, {279, 10}, {347, 10}, {416, 10}, {505, 10}}},
    {"Towers", 16, {{98, 10}, {106, 10}, {106, 10}, {100, 10}, {98, 10}, {115, 10}, {141, 10}}},
    {"Towers", 18, {{366, 10}, {426, 10}, {426, 10}, {591, 10}, {751, 10}, {909, 10}, {1096, 10}}},
    // The score box stands below the buttons at the right edge; the foundation
    // row ends left of it, and at sizes 1 and 2 the tableau moves left of it.
    {"Spider", 2, {{8, 68}, {18, 84}, {55, 109}, {97, 98}, {117, 120}, {132, 147}, {167, 175}}},
    {"Spider", 12, {{76, 10}, {108, 10}, {108, 10}, {158, 10}, {194, 10}, {227, 10}, {280, 10}}},
    {"Spider", 0, {{418, 59}, {546, 59}, {546, 59}, {710, 59}, {910, 59}, {1120, 59}, {1370, 59}}},
    {"Spiderette", 1, {{7, 196}, {9, 204}, {9, 264}, {11, 340}, {14, 425}, {18, 490}, {21, 550}}},
    {"Spiderette", 2, {{90, 10}, {115, 13}, {108, 102}, {158, 120}, {194, 150}, {227, 187}, {280, 224}}},
    {"Spiderette", 10, {{432, 55}, {540, 55}, {214, 17}, {280, 20}, {348, 25}, {417, 31}, {506, 37}}},
    // At the smallest size the score box moves left, clear of the first pile.
    {"Spiderette", 0, {{3, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}}},
};

TEST_F(CellsAndSpiders, PilesLieWhereTheLayoutPutsThem) {
    for (short size = 1; size <= 7; size++) {
        gWindowSize = size;
        SetSizeGlobals();
        for (const Corners &c : kCorners) {
            SCOPED_TRACE(std::string(c.game) + " size " + std::to_string(size) + " pile " + std::to_string(c.pile));
            CGame &g = Deal(c.game, 1);
            WEXRect r;
            if (c.pile == 0)
                r.Set(g.fScoreLeft, g.fScoreTop, 0, 0);
            else
                g.Pile(c.pile)->GetCardRect(1, &r);
            EXPECT_EQ(r.left, c.at[size - 1][0]);
            EXPECT_EQ(r.top, c.at[size - 1][1]);
        }
    }
    // A size change moves every pile and keeps every card.
    CGame &g = Deal("Spiderette", 4);
    const std::string before = TableText(g);
    gWindowSize = 2;
    SetSizeGlobals();
    g.AdjustLayout(0);
    EXPECT_EQ(TableText(g), before);
    WEXRect f10;
    g.Pile(10)->GetCardRect(1, &f10);
    EXPECT_EQ(f10.left, 540);
}

}  // namespace
