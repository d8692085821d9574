// One table for every game: at each of the seven window sizes nothing a
// player needs is hidden or off the table. Every pile's largest extent lies
// on the table; no pile's top card (at either end of its largest extent),
// empty target or deck lies under the score box, a table button, the
// quick-help picture, another pile drawn over it (beyond a strip as thin as
// a card's index) or off the table.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/CNoEmptyPlayPile.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/CThreeShuffles.h"
#include "games/GameTable.h"
#include "tests/games/GameFixture.h"

namespace {

struct LayoutRow {
    const char *menuName;
    std::set<short> offTable;    // kept off the table on purpose, never used
    std::set<short> notTargets;  // never clicked nor played to once dealt
    // Whether pile `over` may lie on pile `under` beyond an index strip (a
    // structure of the game, such as the rows of a pyramid).
    bool (*mayCover)(CGame &game, short under, short over);
    // Buttons the game keeps on the table.
    std::vector<WEXRect> (*buttons)(CGame &game);
};

bool PyramidRowsCover(CGame &game, short under, short over) {
    auto *place = dynamic_cast<CPyramidPile *>(game.Pile(under));
    return place && (over == place->fLainOnLeft || over == place->fLainOnRight);
}

std::vector<WEXRect> ThreeShufflesButtons(CGame &game) {
    return {static_cast<CThreeShuffles &>(game).fDrawButton.fRect};
}

const LayoutRow kRows[] = {
    // Pyramid, Montana, Poker Square, Three Shuffles, Golf.
    {"Pyramid", {}, {}, PyramidRowsCover, nullptr},
    {"Montana", {}, {}, nullptr, nullptr},
    {"Poker Square", {1}, {27}, nullptr, nullptr},
    {"Three Shuffles", {}, {}, nullptr, ThreeShufflesButtons},
    {"Golf", {}, {}, nullptr, nullptr},
};

WEXRect Largest(CPile *p) {
    WEXRect r;
    p->GetCardRect(1, &r);
    WEXRect most;
    p->GetMaxPileRect(&most);
    if (most.Width() > 0 && most.Height() > 0)
        r.Union(&most);
    return r;
}

bool Meets(WEXRect a, const WEXRect &b) {
    a.Intersect(&b);
    return !a.IsEmpty();
}

bool Inside(const WEXRect &r, short width, short height) {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

// Whether `cover` hides more of `card` than a strip of an index's size at
// one of its edges.
bool HidesMoreThanAStrip(WEXRect card, const WEXRect &cover) {
    WEXRect hidden = card;
    hidden.Intersect(&cover);
    if (hidden.IsEmpty())
        return false;
    const short strip = static_cast<short>(gCardHeight / 5), side = static_cast<short>(gCardWidth / 4);
    const bool atTopOrBottom = hidden.Height() <= strip && (hidden.top == card.top || hidden.bottom == card.bottom);
    const bool atASide = hidden.Width() <= side && (hidden.left == card.left || hidden.right == card.right);
    return !atTopOrBottom && !atASide;
}

class GameLayouts : public ::testing::Test {
protected:
    void SetUp() override { UseTestSettings(); }
    void TearDown() override { ResetGameGlobals(); }
    RecordingTable table;
};

TEST_F(GameLayouts, NothingNeededIsHiddenOrOffTheTable) {
    for (const LayoutRow &row : kRows) {
        for (short size = 1; size <= 7; size++) {
            SCOPED_TRACE(std::string(row.menuName) + " at size " + std::to_string(size));
            gWindowSize = size;
            SetSizeGlobals();
            gQuickHelpHackOn = 0;
            std::unique_ptr<CGame> game(MakeGameByName(row.menuName));
            ASSERT_NE(game, nullptr);
            DealAsTheFactoryDoes(*game, 1);
            const short W = gWindowWidth, H = gWindowHeight;

            std::vector<std::pair<std::string, WEXRect>> obstacles = {
                {"score box", WEXRect(static_cast<short>(game->fScoreLeft - 3), static_cast<short>(game->fScoreTop - 3),
                                      static_cast<short>(game->fScoreLeft + 87), static_cast<short>(game->fScoreTop + 43))},
                {"give-up button", WEXRect(static_cast<short>(W - 60), 30, static_cast<short>(W - 20), 55)},
                {"help button", WEXRect(static_cast<short>(W - 60), 5, static_cast<short>(W - 20), 25)},
            };
            if (gQuickHelpHackOn) {
                WEXRect hint;
                game->GetHintRect(&hint);
                obstacles.push_back({"quick help", hint});
            }
            if (row.buttons)
                for (const WEXRect &b : row.buttons(*game))
                    obstacles.push_back({"game button", b});

            for (short p = 1; p <= game->fNumPiles; p++) {
                if (row.offTable.count(p))
                    continue;
                const WEXRect largest = Largest(game->Pile(p));
                EXPECT_TRUE(Inside(largest, W, H)) << "pile " << p << " reaches off the table";
                if (row.notTargets.count(p))
                    continue;
                // The first card's place and the top card's place when the pile is at its largest.
                WEXRect first, last;
                game->Pile(p)->GetCardRect(1, &first);
                last.Set(static_cast<short>(largest.right - gCardWidth), static_cast<short>(largest.bottom - gCardHeight),
                         largest.right, largest.bottom);
                for (const WEXRect &zone : {first, last}) {
                    for (const auto &obstacle : obstacles)
                        EXPECT_FALSE(Meets(zone, obstacle.second)) << "pile " << p << " under the " << obstacle.first;
                    for (short q = static_cast<short>(p + 1); q <= game->fNumPiles; q++) {
                        if (row.offTable.count(q) || (row.mayCover && row.mayCover(*game, p, q)))
                            continue;
                        EXPECT_FALSE(HidesMoreThanAStrip(zone, Largest(game->Pile(q))))
                            << "pile " << p << " under pile " << q;
                    }
                }
            }
            gGame = nullptr;
        }
    }
}

// Places that the layout pins where the game's own numbers had to give way.
TEST_F(GameLayouts, PinnedPlaces) {
    struct Case {
        const char *game;
        short size, pile, left, top;
    } cases[] = {
        {"Pyramid", 2, 24, 96, 190},        // rows 30 apart, the seventh above the bottom line
        {"Montana", 1, 1, 235, 7},           // the deck in the band above the grid
        {"Montana", 2, 1, 294, 0},
        {"Montana", 3, 1, 294, 0},
        {"Montana", 4, 1, 372, 420},         // the deck kept on the table
        {"Montana", 6, 2, 2, 60},            // 3-pixel gaps across
        {"Montana", 7, 1, 676, 700},
        {"Poker Square", 2, 26, 382, 272},   // no gaps: five rows fit
        {"Three Shuffles", 1, 1, 12, 137},   // the deck below the draw button
        {"Three Shuffles", 2, 6, 102, 147},  // rows 62 apart below the foundations
        {"Three Shuffles", 7, 17, 1082, 700},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.game) + " at size " + std::to_string(c.size));
        gWindowSize = c.size;
        SetSizeGlobals();
        std::unique_ptr<CGame> game(MakeGameByName(c.game));
        DealAsTheFactoryDoes(*game, 1);
        WEXRect r;
        game->Pile(c.pile)->GetCardRect(1, &r);
        EXPECT_EQ(r.left, c.left) << "pile " << c.pile;
        EXPECT_EQ(r.top, c.top) << "pile " << c.pile;
        gGame = nullptr;
    }
    // Montana's score box goes to the top left where the line below the grid is too low for it.
    gWindowSize = 2;
    SetSizeGlobals();
    std::unique_ptr<CGame> montana(MakeGameByName("Montana"));
    DealAsTheFactoryDoes(*montana, 1);
    EXPECT_EQ(montana->fScoreLeft, 8);
    EXPECT_EQ(montana->fScoreTop, 8);
    gGame = nullptr;
}

}  // namespace
