// Every game at every window size: nothing a player needs is hidden or off
// the table. Each pile's greatest extent lies on the table; no pile's empty
// spot or first card, and no fanned pile's top card at its greatest extent
// (its index strip), lies under the score box, under the buttons at the top
// right, or under a pile drawn over it. A row lists the piles a game never
// plays and the overlaps its rules keep on purpose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

// An overlap the game keeps: pile `pile` under `what` at window size `size`.
struct Kept {
    short size;
    short pile;
    std::string what;  // "score box", "buttons" or "pile N"
};

struct GameLayout {
    const char *game;
    std::vector<short> unplayed;  // piles the game never plays (an unused deck)
    std::vector<Kept> kept;
};

const GameLayout kLayouts[] = {
    // FreeCell, Eight Off, Towers, Spider and Spiderette: their decks stay
    // empty in the cell games; the score box over the first two piles of
    // Eight Off and over the first foundations of Towers at the smallest
    // size is kept as those games have it.
    {"FreeCell", {1}, {}},
    {"Eight Off", {1}, {{1, 2, "score box"}, {1, 3, "score box"}}},
    {"Towers", {1}, {{1, 16, "score box"}, {1, 17, "score box"}}},
    {"Spider", {}, {}},
    {"Spiderette", {}, {}},
};

struct Area {
    std::string what;
    WEXRect r;
};

bool Overlap(const WEXRect &a, const WEXRect &b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Text(const WEXRect &r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

WEXRect Extent(CPile *p) {
    WEXRect r;
    p->GetMaxPileRect(&r);
    if (r.IsEmpty())
        p->GetCardRect(1, &r);  // a pile without boundaries never spreads
    return r;
}

// What must stay in sight: the first place, and a fan's top card at its
// greatest extent as far as a covering card would leave it showing.
std::vector<WEXRect> MustSee(CPile *p) {
    WEXRect first;
    p->GetCardRect(1, &first);
    std::vector<WEXRect> areas{first};
    const WEXRect extent = Extent(p);
    if (p->fReqDV > 0)
        areas.push_back(WEXRect(extent.left, static_cast<short>(extent.bottom - gCardHeight), extent.right,
                                static_cast<short>(extent.bottom - gCardHeight + p->fReqDV)));
    if (p->fReqDH > 0)
        areas.push_back(WEXRect(static_cast<short>(extent.right - gCardWidth), extent.top,
                                static_cast<short>(extent.right - gCardWidth + p->fReqDH), extent.bottom));
    return areas;
}

class GamesLayout : public ::testing::TestWithParam<GameLayout> {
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

TEST_P(GamesLayout, NothingNeededIsHiddenOrOffTheTable) {
    const GameLayout &row = GetParam();
    for (short size = 1; size <= 7; size++) {
        gWindowSize = size;
        SetSizeGlobals();
        std::unique_ptr<CGame> game(MakeGameByName(row.game));
        ASSERT_TRUE(game) << row.game;
        gGame = game.get();
        SetRandSeed(1);
        gDoingUndo = 1;
        game->ITheGame(0);
        gDoingUndo = 0;

        const short W = gWindowWidth, H = gWindowHeight;
        const WEXRect tableRect(0, 0, W, H);
        std::vector<Area> above{
            {"score box", WEXRect(static_cast<short>(game->fScoreLeft - 3), static_cast<short>(game->fScoreTop - 3),
                                  static_cast<short>(game->fScoreLeft + 87), static_cast<short>(game->fScoreTop + 43))},
            {"buttons", WEXRect(static_cast<short>(W - 60), 5, static_cast<short>(W - 20), 25)},
            {"buttons", WEXRect(static_cast<short>(W - 60), 30, static_cast<short>(W - 20), 55)},
        };
        auto isKept = [&](short pile, const std::string &what) {
            for (const Kept &k : row.kept)
                if (k.size == size && k.pile == pile && k.what == what)
                    return true;
            return false;
        };
        for (short p = 1; p <= game->fNumPiles; p++) {
            if (std::find(row.unplayed.begin(), row.unplayed.end(), p) != row.unplayed.end())
                continue;
            CPile *pile = game->Pile(p);
            const WEXRect extent = Extent(pile);
            EXPECT_TRUE(extent.left >= 0 && extent.top >= 0 && extent.right <= W && extent.bottom <= H)
                << row.game << " size " << size << ": pile " << p << " reaches off the table, " << Text(extent);
            std::vector<Area> covers = above;
            for (short q = static_cast<short>(p + 1); q <= game->fNumPiles; q++)
                covers.push_back({"pile " + std::to_string(q), Extent(game->Pile(q))});
            for (const WEXRect &needed : MustSee(pile))
                for (const Area &c : covers)
                    if (Overlap(needed, c.r) && !isKept(p, c.what))
                        ADD_FAILURE() << row.game << " size " << size << ": pile " << p << " at " << Text(needed)
                                      << " lies under the " << c.what << " " << Text(c.r);
        }
        gGame = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GamesLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<GameLayout> &info) {
                             std::string name;
                             for (const char *c = info.param.game; *c; c++)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

}  // namespace
