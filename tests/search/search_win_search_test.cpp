// The search plays only moves the game's ValidMove takes, through the game's
// own move code, on a table that draws nothing; a printed win is replayed
// with the same check before every move.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/PlaySettings.h"
#include "search/GameSearches.h"
#include "search/HeadlessTable.h"
#include "tests/engine/TableText.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override { UsePlainPlaySettings(); }
    void TearDown() override { gGame = nullptr; }

    HeadlessTable table;
};

// The first top card that ValidMove sends nowhere onto a non-empty pile.
SearchMove RefusedMove(CGame &game) {
    for (short from = 2; from <= game.fNumPiles; from++)
        for (short to = 2; to <= game.fNumPiles; to++) {
            const short n = game.Pile(from)->GetNumberOfCards(), m = game.Pile(to)->GetNumberOfCards();
            if (from != to && n > 0 && m > 0 && !game.ValidMove(from, n, to, m)) {
                SearchMove move;
                move.from = from;
                move.card = n;
                move.to = to;
                return move;
            }
        }
    return {};
}

TEST_F(SearchTest, AMoveTheGameRefusesIsNeitherPlayedNorReplayed) {
    for (const char *name : {"FreeCell", "Baker's Dozen", "Klondike"}) {
        SCOPED_TRACE(name);
        const GameSearch g = SearchFor(name);
        std::unique_ptr<CGame> game = DealForSearch(name, 1, g.autoPlay);
        const std::string dealt = TableText(*game);
        const SearchMove refused = RefusedMove(*game);
        ASSERT_GT(refused.from, 0);
        EXPECT_FALSE(g.search.Play(*game, refused)) << refused.Text();
        EXPECT_EQ(TableText(*game), dealt);
        EXPECT_EQ(gUndoManager.fPosition, 0);
        EXPECT_FALSE(g.search.Replay(*game, {refused}));
        EXPECT_EQ(TableText(*game), dealt);
        gGame = nullptr;
    }
}

// A found win replays from a fresh deal; the same line with a refused move
// first, or a move after the win, does not.
TEST_F(SearchTest, AFoundWinReplaysAndNothingElseDoes) {
    const GameSearch g = SearchFor("FreeCell");
    std::unique_ptr<CGame> game = DealForSearch("FreeCell", 1, g.autoPlay);
    std::vector<SearchMove> line;
    ASSERT_TRUE(g.search.Find(*game, &line));
    const SearchMove refused = RefusedMove(*game);
    game = DealForSearch("FreeCell", 1, g.autoPlay);
    EXPECT_TRUE(g.search.Replay(*game, line));

    std::vector<SearchMove> badStart = line;
    badStart.insert(badStart.begin(), refused);
    game = DealForSearch("FreeCell", 1, g.autoPlay);
    EXPECT_FALSE(g.search.Replay(*game, badStart));

    std::vector<SearchMove> tooLong = line;
    tooLong.push_back(line.back());
    game = DealForSearch("FreeCell", 1, g.autoPlay);
    EXPECT_FALSE(g.search.Replay(*game, tooLong));
}

// Spider is searched in stages between the stock's deals: the win found
// deals all five rows, leaves the table as dealt, and replays from a fresh
// deal through the game's own rules.
TEST_F(SearchTest, SpiderIsWonInStagesAndTheWinReplays) {
    const GameSearch g = SearchFor("Spider");
    std::unique_ptr<CGame> game = DealForSearch("Spider", 1, g.autoPlay);
    const std::string dealt = TableText(*game);
    std::vector<SearchMove> line;
    ASSERT_TRUE(g.search.Find(*game, &line));
    EXPECT_EQ(TableText(*game), dealt);
    EXPECT_EQ(gUndoManager.fPosition, 0);
    const auto deals = [](const SearchMove &m) { return m.kind == SearchMove::kDeck; };
    EXPECT_EQ(std::count_if(line.begin(), line.end(), deals), 5);
    game = DealForSearch("Spider", 1, g.autoPlay);
    EXPECT_TRUE(g.search.Replay(*game, line));
}

// The table's cards and where each lies.
std::string CardPlaces(CGame &game) {
    std::string text = TableText(game);
    for (short p = 1; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        text += " |";
        for (short i = 1; i <= pile->GetNumberOfCards(); i++) {
            WEXRect r;
            pile->Place(i)->GetRect(&r);
            text += " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                    std::to_string(r.bottom);
        }
    }
    return text;
}

// A table that draws nothing moves the cards as a drawn one does: through a
// whole won deal (drops, runs, deck turns, autoplay, piles that close up as
// they grow) and its undo, the same cards lie in the same places at every
// step, and only the drawn table drew.
TEST_F(SearchTest, AHeadlessMoveLandsTheCardsWhereADrawnOneDoes) {
    const std::pair<const char *, unsigned> deals[] = {{"FreeCell", 1}, {"Klondike", 1}, {"Yukon", 7}};
    for (const auto &[name, seed] : deals) {
        SCOPED_TRACE(name);
        const GameSearch g = SearchFor(name);
        std::unique_ptr<CGame> game = DealForSearch(name, seed, g.autoPlay);
        std::vector<SearchMove> line;
        ASSERT_TRUE(g.search.Find(*game, &line));
        const auto steps = [&] {
            game = DealForSearch(name, seed, g.autoPlay);
            std::vector<std::string> places{CardPlaces(*game)};
            for (const SearchMove &move : line) {
                EXPECT_TRUE(g.search.Play(*game, move)) << move.Text();
                places.push_back(CardPlaces(*game));
            }
            while (gUndoManager.fPosition > 0) {
                gUndoManager.Undo();
                places.push_back(CardPlaces(*game));
            }
            return places;
        };
        const std::vector<std::string> headless = steps();
        std::vector<std::string> drawn;
        {
            RecordingTable recording;
            ClearDrawLog();
            drawn = steps();
            EXPECT_FALSE(DrawLog().empty());
            gGame = nullptr;
            game.reset();
        }
        ASSERT_EQ(headless.size(), drawn.size());
        for (size_t i = 0; i < headless.size(); i++)
            ASSERT_EQ(headless[i], drawn[i]) << "step " << i;
    }
}

// Swaps the cards of two piles of as many cards.
void SwapCards(CGame &game, short a, short b) {
    ASSERT_EQ(game.Pile(a)->GetNumberOfCards(), game.Pile(b)->GetNumberOfCards());
    for (short i = 1; i <= game.Pile(a)->GetNumberOfCards(); i++)
        std::swap(*game.Pile(a)->Place(i), *game.Pile(b)->Place(i));
}

// A table with a card in another free cell, or its columns in another
// order, is the same table to the search; where no piles are declared alike
// (Spider's stock deals to each column in turn) the order tells tables apart.
TEST_F(SearchTest, PilesAGameTreatsAlikeAreKeyedAsASet) {
    const GameSearch g = SearchFor("FreeCell");
    std::unique_ptr<CGame> game = DealForSearch("FreeCell", 1, 0);
    const auto keyAfter = [&](short from, short to) {
        SearchMove move;
        move.from = from;
        move.card = game->Pile(from)->GetNumberOfCards();
        move.to = to;
        EXPECT_TRUE(g.search.Play(*game, move)) << move.Text();
        const uint64_t key = g.search.Key(*game);
        gUndoManager.Undo();
        return key;
    };
    const uint64_t dealt = g.search.Key(*game);
    EXPECT_EQ(keyAfter(2, 10), keyAfter(2, 13));
    EXPECT_NE(keyAfter(2, 10), keyAfter(3, 10));
    EXPECT_EQ(g.search.Key(*game), dealt);

    SwapCards(*game, 2, 3);
    EXPECT_EQ(g.search.Key(*game), dealt) << "two columns swapped";

    const GameSearch spider = SearchFor("Spider");
    game = DealForSearch("Spider", 1, 0);
    const uint64_t spiderDealt = spider.search.Key(*game);
    SwapCards(*game, 2, 3);
    EXPECT_NE(spider.search.Key(*game), spiderDealt);
}

}  // namespace
