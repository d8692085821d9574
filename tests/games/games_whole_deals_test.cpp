// Pyramid, Montana, Poker Square, Three Shuffles and Golf side by side: the
// deal each makes from a seed, one whole deal won through the game's own
// moves then undone to the deal and redone to the win, and the game's share
// of the saved game.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/CDeck.h"
#include "engine/CSavedGame.h"
#include "games/CGolf.h"
#include "games/CMontana.h"
#include "games/CPokerSquare.h"
#include "games/CPyramid.h"
#include "games/CThreeShuffles.h"
#include "games/GameTable.h"
#include "tests/games/GameTest.h"
#include "search/GameSearches.h"

namespace {

struct GameRow {
    const char *menuName;
    short id;
    // Header: piles, deal-to pile, first foundation and how many, the
    // winning score, the flash flag and the cheat question.
    short piles, dealTo, firstFoundation, foundations, winning;
    unsigned char flash;
    short cheatId;
    unsigned winSeed;    // a deal the search wins
    const char *golden;  // the table after the deal from seed 1234
    unsigned char autoPlay;
    WinSearch search;
};

// The whole table as text, with what else the search tells tables apart by.
std::string State(const WinSearch &search, CGame &game) {
    return TableText(game) + (search.extraState ? " # " + search.extraState(game) : "");
}

std::vector<GameRow> Rows() {
    const auto search = [](const char *name) { return SearchFor(name).search; };
    return {
        {"Pyramid", 15, 32, 2, 32, 1, 52, 1, 11115, 5,
         "(9D) (KC) (5C) (KD) (TH) (TC) (7C) (JC) (5S) (6H) (JH) (8H) (AD) (3H) (5D) (2S) (QS) (AH) (2H) (3C) (KS) "
         "(9H) (2C) (6C) |  | 4D | 8D | 7S | 6S | 9C | 5H | KH | 8S | JS | 4H | AC | 4C | 3S | 7H | QD | 8C | 4S | "
         "AS | JD | 6D | QC | 3D | TS | 2D | 7D | QH | 9S | TD |  | ",
         1, search("Pyramid")},
        {"Montana", 13, 53, 0, 54, 0, 48, 1, 11113, 43,
         " | 4D | 8D | 7S | 6S | 9C | 5H | KH | 8S | JS | 4H |  | 4C | 3S | 7H | QD | 8C | 4S |  | JD | 6D | QC | "
         "3D | TS | 2D | 7D | QH | 9S | TD | 6C | 2C | 9H | KS | 3C | 2H |  | QS | 2S | 5D | 3H |  | 8H | JH | 6H | "
         "5S | JC | 7C | TC | TH | KD | 5C | KC | 9D",
         0, search("Montana")},
        {"Poker Square", 14, 27, 0, 0, 0, 200, 0, 11114, 1,
         " | TD | 6C | 2C | 9H | KS | 3C | 2H | AH | QS | 2S | 5D | 3H | AD | 8H | JH | 6H | 5S | JC | 7C | TC | TH "
         "| KD | 5C | KC | 9D | ",
         0, search("Poker Square")},
        {"Three Shuffles", 18, 21, 0, 18, 4, 52, 1, 11118, 115,
         " | 3C TD KC | JD 3D 4S | 7C 3H 8S | 5H QC 5D | 6H 7D TS | KS QS 7S | 9C JS 8H | 4C 9D KD | TH JC 5C | 6C "
         "2S 4H | 3S 4D QD | 6S TC 8C | 5S KH 2H | 6D 7H JH | QH 2C 9H | 9S 2D 8D | AS | AC | AD | AH",
         1, search("Three Shuffles")},
        {"Golf", 11, 9, 9, 9, 1, 0, 0, 11111, 9,
         "(9D) (KC) (5C) (KD) (TH) (TC) (7C) (JC) (5S) (6H) (JH) (8H) (AD) (3H) (5D) (2S) (QS) | 4D 8S QD 3D 6C | "
         "8D JS 8C TS 2C | 7S 4H 4S 2D 9H | 6S AC AS 7D KS | 9C 4C JD QH 3C | 5H 3S 6D 9S 2H | KH 7H QC TD AH | ",
         0, search("Golf")},
    };
}

class WholeDeals : public ::testing::Test {
protected:
    void SetUp() override { UseTestSettings(); }
    void TearDown() override { ResetGameGlobals(); }

    std::unique_ptr<CGame> Dealt(const GameRow &row, unsigned seed) {
        std::unique_ptr<CGame> game(MakeGameByName(row.menuName));
        EXPECT_NE(game, nullptr) << row.menuName;
        if (game) {
            gGameChoice = row.id;
            std::strcpy(game->fGameName, row.menuName);
            DealFromSeed(*game, seed);
        }
        return game;
    }

    RecordingTable table;
};

TEST_F(WholeDeals, EachGameDealsItsOwnOrderAndHeader) {
    for (const GameRow &row : Rows()) {
        SCOPED_TRACE(row.menuName);
        std::unique_ptr<CGame> game = Dealt(row, 1234);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(TableText(*game), row.golden);
        EXPECT_EQ(game->fNumPiles, row.piles);
        EXPECT_EQ(game->fDealToPile, row.dealTo);
        EXPECT_EQ(game->fFirstFoundation, row.firstFoundation);
        EXPECT_EQ(game->fNumFoundations, row.foundations);
        EXPECT_EQ(game->fWinningScore, row.winning);
        EXPECT_EQ(game->fFlashEmptyDeck, row.flash);
        EXPECT_EQ(game->fCheatDialogID, row.cheatId);
        EXPECT_EQ(FindGameByName(row.menuName)->id, row.id);
        gGame = nullptr;
    }
}

// One whole deal won through the game's own moves; then every step is taken
// back to the deal and played again to the win, the whole table matching
// what it was after each step. The win shows once, at the end.
TEST_F(WholeDeals, AWonDealUndoesToTheDealAndRedoesToTheWin) {
    for (const GameRow &row : Rows()) {
        SCOPED_TRACE(row.menuName);
        gAutoPlayUpOn = row.autoPlay;
        unsigned seed = row.winSeed;
        std::vector<SearchMove> moves;
        for (unsigned tried = seed ? seed : 1; moves.empty() && tried < (seed ? seed + 1 : 400u); tried++) {
            std::unique_ptr<CGame> game = Dealt(row, tried);
            WinSearch quick = row.search;
            if (!seed)
                quick.maxTables = 20000;
            if (quick.Find(*game, &moves))
                seed = tried;
            gGame = nullptr;
        }
        ASSERT_FALSE(moves.empty()) << "no win found";
        if (!row.winSeed)
            ADD_FAILURE() << "pin the win seed " << seed << " (" << moves.size() << " moves)";

        std::unique_ptr<CGame> game = Dealt(row, seed);
        std::vector<std::string> states{State(row.search, *game)};
        std::vector<short> positions{0};
        int wins = row.search.Won(*game) ? 1 : 0;
        for (const SearchMove &move : moves) {
            row.search.Play(*game, move);
            states.push_back(State(row.search, *game));
            positions.push_back(gUndoManager.fPosition);
            ASSERT_GT(positions.back(), positions[positions.size() - 2]) << "every move is recorded";
            wins += row.search.Won(*game) ? 1 : 0;
        }
        EXPECT_TRUE(row.search.Won(*game));
        EXPECT_EQ(wins, 1);
        for (size_t i = states.size() - 1; i > 0; i--) {
            gUndoManager.Undo();
            ASSERT_EQ(gUndoManager.fPosition, positions[i - 1]) << "undo of move " << i;
            ASSERT_EQ(State(row.search, *game), states[i - 1]) << "undo of move " << i;
        }
        EXPECT_EQ(gCanDoUndo, 0);
        for (size_t i = 1; i < states.size(); i++) {
            gUndoManager.Redo();
            ASSERT_EQ(State(row.search, *game), states[i]) << "redo of move " << i;
        }
        EXPECT_TRUE(row.search.Won(*game));
        EXPECT_EQ(gCanDoRedo, 0);
        gGame = nullptr;
        gAutoPlayUpOn = 0;
    }
}

// A deal part-way through, saved and resumed by a new game object, is the
// same table with the same state beyond the piles.
TEST_F(WholeDeals, APartPlayedDealIsResumedAsItWasSaved) {
    for (const GameRow &row : Rows()) {
        SCOPED_TRACE(row.menuName);
        gAutoPlayUpOn = row.autoPlay;
        std::unique_ptr<CGame> game = Dealt(row, row.winSeed);
        std::vector<SearchMove> moves;
        ASSERT_TRUE(row.search.Find(*game, &moves));
        for (size_t i = 0; i < moves.size() / 2; i++)
            row.search.Play(*game, moves[i]);
        game->fCheated = 1;
        game->fCheatCount = 3;
        game->SaveGame();
        EXPECT_EQ(gSavedGame.fGameID, row.id);
        EXPECT_STREQ(gSavedGame.fGameName, row.menuName);
        const std::string saved = State(row.search, *game);
        gGame = nullptr;

        std::unique_ptr<CGame> resumed(MakeGameByName(row.menuName));
        DealFromSeed(*resumed, 99, 1);
        EXPECT_EQ(State(row.search, *resumed), saved);
        EXPECT_EQ(resumed->fDealSeed, game->fDealSeed);
        EXPECT_EQ(resumed->fCheated, 1);
        EXPECT_EQ(resumed->fCheatCount, 3);
        gGame = nullptr;
        gAutoPlayUpOn = 0;
    }
}

// The counts a game keeps in the record's own fields are brought back into
// range when a damaged record is read.
TEST_F(WholeDeals, StoredCountsAreClampedOnReading) {
    struct Case {
        const char *game;
        short *field;
        short stored, redealsLeft;
        // clang-format off
    } cases[] = {
        {"Pyramid", &gSavedGame.fGameShort56, -5, 0},   {"Pyramid", &gSavedGame.fGameShort56, 1, 1},
        {"Pyramid", &gSavedGame.fGameShort56, 300, 2},  {"Montana", &gSavedGame.fGameShort56, -1, 0},
        {"Montana", &gSavedGame.fGameShort56, 3, 2},    {"Three Shuffles", &gSavedGame.fGameShort5684, -32768, 0},
        {"Three Shuffles", &gSavedGame.fGameShort5684, 9, 2},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.stored));
        std::unique_ptr<CGame> game(MakeGameByName(c.game));
        DealFromSeed(*game, 7);
        game->SaveGame();
        *c.field = c.stored;
        std::unique_ptr<CGame> resumed(MakeGameByName(c.game));
        DealFromSeed(*resumed, 7, 1);
        EXPECT_EQ(static_cast<CDeckWithLimitedRedeal *>(resumed->Pile(1))->fRedealsLeft, c.redealsLeft);
        gGame = nullptr;
    }
    // The draw flag is the low byte of its field, 0 or 1.
    for (auto flag : {std::make_pair<short, int>(0x0100, 0), {0x0001, 1}, {0x00FF, 1}, {0x0000, 0}}) {
        CThreeShuffles game;
        DealFromSeed(game, 7);
        game.SaveGame();
        gSavedGame.fGameShort5686 = flag.first;
        CThreeShuffles resumed;
        DealFromSeed(resumed, 7, 1);
        EXPECT_EQ(resumed.fDrawAvailable, flag.second) << flag.first;
        gGame = nullptr;
    }
}

}  // namespace
