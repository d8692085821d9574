// Every game at every window size: nothing a player needs is hidden or off
// the table. Each pile's reach (its largest rectangle, or for a squared pile
// every place it may fill) lies on the table and clear of the score box,
// the table buttons and every other pile's reach. One table for all games.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

struct LayoutRow {
    const char *game;
    // Piles that need no room: off the table, or empty after the deal and
    // never clicked.
    std::set<short> ignored;
    // Pixels by which two reaches may share their edge rows (rows of piles
    // that overlap by design, leaving every card's index in sight).
    short overlap = 0;
};

const LayoutRow kRows[] = {
    // Baker's Dozen, Black Hole, Bristol, Calculation, Carpet and Alisa.
    {"Baker's Dozen", {1}},
    {"Black Hole", {1}},
    {"Bristol", {}},
    {"Calculation", {1}, 5},
    {"Carpet", {}},
    {"Alisa", {1, 27}},
};

// Where a pile's cards may ever lie: a fanned pile's largest rectangle, or
// every place a squared pile may fill; the deck never holds more cards than
// it has after the deal.
WEXRect Reach(CGame *game, short pile) {
    CPile *p = game->Pile(pile);
    WEXRect reach;
    if (p->fMaxWidth > 0 && dynamic_cast<CStack *>(p) == nullptr) {
        p->GetMaxPileRect(&reach);
        return reach;
    }
    const short places = pile == 1 ? p->GetNumberOfCards() : p->fCapacity;
    p->GetCardRect(1, &reach);
    for (short i = 2; i <= places; i++) {
        WEXRect r;
        p->GetCardRect(i, &r);
        reach.Union(&r);
    }
    return reach;
}

std::string Text(const WEXRect &r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// How far two rectangles overlap: width and height, 0 when apart.
std::pair<int, int> Overlap(const WEXRect &a, const WEXRect &b) {
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? std::make_pair(w, h) : std::make_pair(0, 0);
}

class GamesLayout : public ::testing::Test {
protected:
    void SetUp() override { UseTestSettings(); }
    void TearDown() override {
        gGame = nullptr;
        gWindowSize = 3;
        SetSizeGlobals();
        gUndoManager.IUndoManager();
        SetFrameClock(nullptr);
    }
    RecordingTable table;
};

TEST_F(GamesLayout, NothingANeededPileHoldsIsHiddenOrOffTheTable) {
    for (const LayoutRow &row : kRows) {
        for (short size = 1; size <= 7; size++) {
            SCOPED_TRACE(std::string(row.game) + " at size " + std::to_string(size));
            gWindowSize = size;
            SetSizeGlobals();
            SetRandSeed(size);
            // A game not yet part of the program on this branch is skipped;
            // each game's own tests check that its class is registered.
            CGame *game = MakeGameByName(row.game);
            if (!game)
                break;
            gGame = game;
            gDoingUndo = 1;
            game->ITheGame(0);
            gDoingUndo = 0;

            const WEXRect tableRect(0, 0, gWindowWidth, gWindowHeight);
            const WEXRect scoreBox(static_cast<short>(game->fScoreLeft - 3), static_cast<short>(game->fScoreTop - 3),
                                   static_cast<short>(game->fScoreLeft + 87), static_cast<short>(game->fScoreTop + 43));
            const WEXRect buttons(static_cast<short>(gWindowWidth - 60), 5, static_cast<short>(gWindowWidth - 20), 55);
            std::vector<std::pair<short, WEXRect>> reaches;
            for (short p = 1; p <= game->fNumPiles; p++)
                if (!row.ignored.count(p))
                    reaches.push_back({p, Reach(game, p)});
            for (size_t i = 0; i < reaches.size(); i++) {
                const short p = reaches[i].first;
                const WEXRect &r = reaches[i].second;
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= gWindowWidth && r.bottom <= gWindowHeight)
                    << "pile " << p << " reaches " << Text(r) << " off the table " << Text(tableRect);
                EXPECT_EQ(Overlap(r, scoreBox).first, 0) << "pile " << p << " " << Text(r) << " under the score box";
                EXPECT_EQ(Overlap(r, buttons).first, 0) << "pile " << p << " " << Text(r) << " under the buttons";
                for (size_t j = i + 1; j < reaches.size(); j++) {
                    const auto shared = Overlap(r, reaches[j].second);
                    EXPECT_TRUE(shared.first == 0 || shared.second <= row.overlap)
                        << "pile " << p << " " << Text(r) << " and pile " << reaches[j].first << " "
                        << Text(reaches[j].second);
                }
            }
            gGame = nullptr;
            delete game;
        }
    }
}

}  // namespace
