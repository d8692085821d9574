// The default winnable-deal lists of ZAV.txt (strings 11000 + game id): each
// reads to the count it announces with no seed twice, and a few listed deals
// of every game are proven again by the solver program, whose printed moves
// are played on a fresh deal to the game's own win test; at every move, the
// deal and its undo history as the program saves them are what it takes up
// again. The solver runs without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "games/GameTable.h"
#include "games/SavedDeal.h"
#include "platform/WEXCodec.h"
#include "platform/WEXResources.h"
#include "tests/engine/EngineTestSettings.h"
#include "search/GameSearches.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

class WinnableSeeds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeDB(ZAV_BUILT_DATA "/ZAV.txt"); }
    static void TearDownTestSuite() { CloseDB(); }
    void SetUp() override { UseTestSettings(); }
    void TearDown() override {
        gGame = nullptr;
        gAutoPlayUpOn = 0;
    }

    static std::string Text(short id) {
        char *text = nullptr;
        return GetStringResource(static_cast<short>(11000 + id), &text) ? text : "";
    }
    static WinnableList List(short id) { return SeedsFromText(Text(id).c_str()); }

    RecordingTable table;
};

TEST_F(WinnableSeeds, EveryListReadsToItsCountWithNoSeedTwice) {
    for (const GameTableEntry &entry : kGameTable) {
        SCOPED_TRACE(entry.name);
        const std::string text = Text(entry.id);
        if (text.empty()) {
            ADD_FAILURE() << "data/ZAV.txt has no string " << 11000 + entry.id
                          << ", the game's list: add it, tools/solver/make-winnable-seeds.sh fills it";
            continue;
        }
        std::istringstream words(text);
        int announced = -1;
        words >> announced;
        std::vector<std::string> seeds;
        for (std::string word; words >> word;)
            seeds.push_back(word);
        EXPECT_EQ(static_cast<int>(seeds.size()), announced) << "the count names every seed written";
        EXPECT_GE(announced, 1);
        EXPECT_LE(announced, kMaxWinnableSeeds);
        WinnableList list = List(entry.id);
        EXPECT_EQ(static_cast<int>(list.size()), announced);
        std::sort(list.begin(), list.end());
        const auto twice = std::adjacent_find(list.begin(), list.end());
        EXPECT_TRUE(twice == list.end()) << "seed " << *twice << " is listed twice";
    }
}

struct Proof {
    const char *game;
    std::vector<unsigned> seeds;  // listed seeds whose wins the solver finds quickly
};

// The solver's line for one seed: "proven SEED ... moves: MOVE ...", its
// moves read back; false when it proved nothing.
bool Solve(const char *game, unsigned seed, std::vector<SearchMove> *moves) {
    const std::string command =
        "env -u DISPLAY " + std::string(ZAV_SOLVER) + " --tables 50000 \"" + game + "\" " + std::to_string(seed);
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    if (pclose(pipe) != 0)
        return false;
    const std::string head = "proven " + std::to_string(seed) + " ";
    const size_t at = output.find(head);
    const size_t colon = output.find(':', at);
    if (at != 0 || colon == std::string::npos)
        return false;
    std::istringstream words(output.substr(colon + 1, output.find('\n', colon) - colon - 1));
    moves->clear();
    for (std::string word; words >> word;) {
        SearchMove m;
        if (word == "deck") {
            m.kind = SearchMove::kDeck;
        } else if (word == "special") {
            m.kind = SearchMove::kSpecial;
            words >> m.special;
        } else if (std::sscanf(word.c_str(), "%hd:%hd->%hd", &m.from, &m.card, &m.to) != 3) {
            return false;
        }
        moves->push_back(m);
    }
    return !moves->empty();
}

// Whether the game's deal in play, saved as the program saves it, and its
// undo history are taken up again: each card of the game once in its piles,
// each move naming piles it has.
bool TakenUpAgain(CGame &game, short id) {
    game.SaveGame();
    std::vector<unsigned char> save(CSavedGame::kRecordSize), header(CUndoManager::kHeaderSize),
        moves(gUndoManager.MovesSize());
    WEXCodec s(save.data(), save.size()), h(header.data(), header.size()), m(moves.data(), moves.size());
    gSavedGame.Put(s);
    gUndoManager.PutHeader(h);
    gUndoManager.PutMoves(m);
    return SavedGameUsable(s) && CUndoManager::StoredHistoryHolds(h, m, PilesOfGame(id));
}

// The solver program proves a listed deal within a small budget, and the
// moves it prints, played on a fresh deal of that seed, win at the last move
// and not before.
TEST_F(WinnableSeeds, ListedDealsAreWonThroughTheGamesOwnRules) {
    // clang-format off
    const Proof proofs[] = {
        {"Alisa", {195, 83}},
        {"Baker's Dozen", {591, 321}},
        {"Black Hole", {6, 387}},
        {"Bristol", {262, 77}},
        {"Calculation", {290, 594}},
        {"Canfield", {107, 244}},
        {"Carpet", {251, 82}},
        {"Casino Klondike", {63, 332}},
        {"Eight Off", {287, 135}},
        {"Forty Thieves", {474, 453}},
        {"FreeCell", {133, 201}},
        {"Golf", {255, 660}},
        {"Klondike", {504, 368}},
        {"Montana", {91, 119}},
        {"Poker Square", {801, 104}},
        {"Pyramid", {429, 839}},
        {"Spider", {95, 32}},
        {"Spiderette", {154, 218}},
        {"Three Shuffles", {187, 590}},
        {"Towers", {346, 81}},
        {"Westcliff", {936, 385}},
        {"Whitehead", {159, 50}},
        {"Yukon", {213, 112}},
    };
    // clang-format on
    ASSERT_EQ(std::size(proofs), static_cast<size_t>(kGameCount)) << "every game needs its proof in proofs here";
    for (const Proof &proof : proofs) {
        const GameTableEntry *entry = FindGameByName(proof.game);
        ASSERT_NE(entry, nullptr) << proof.game;
        const WinnableList list = List(entry->id);
        const GameSearch g = SearchFor(proof.game);
        EXPECT_FALSE(proof.seeds.empty()) << proof.game;
        for (unsigned seed : proof.seeds) {
            SCOPED_TRACE(std::string(proof.game) + " seed " + std::to_string(seed));
            EXPECT_TRUE(std::find(list.begin(), list.end(), static_cast<int32_t>(seed)) != list.end()) << "not listed";
            std::vector<SearchMove> moves;
            ASSERT_TRUE(Solve(proof.game, seed, &moves)) << "no win found";
            std::unique_ptr<CGame> game = DealForSearch(proof.game, seed, g.autoPlay);
            EXPECT_TRUE(TakenUpAgain(*game, entry->id)) << "the deal";
            for (size_t i = 0; i < moves.size(); i++) {
                ASSERT_FALSE(g.search.Won(*game)) << "won before move " << i;
                ASSERT_TRUE(g.search.Play(*game, moves[i])) << "move " << i << ": " << moves[i].Text();
                EXPECT_TRUE(TakenUpAgain(*game, entry->id)) << "after move " << i << ": " << moves[i].Text();
                ClearDrawLog();
            }
            if (entry->traits.scoreIsPoints)  // scored in points: a total at or above the winning score wins
                EXPECT_GE(game->Score(), game->fWinningScore);
            else
                EXPECT_EQ(game->Score(), game->fWinningScore);
            gGame = nullptr;
        }
    }
}

}  // namespace
