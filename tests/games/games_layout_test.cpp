// Every game at every window size: nothing a player needs is hidden or off
// the table. Each pile's largest extent lies on the table; its first place
// (the empty spot, the deck) and its top card at every length it can reach
// lie clear of the score box, the table's buttons, the game's own buttons and
// the quick-help picture, and no pile drawn over it (a higher number) hides
// more of them than an index strip. A row lists the piles a player never
// needs and the overlaps a game keeps on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/CThreeShuffles.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "rendering/CMyButton.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/games/GameTest.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

// An overlap the game keeps: pile `pile` under `what` at window size `size`
// (0: every size).
struct Kept {
    short size;
    short pile;
    std::string what;  // "score box", "buttons" or "pile N"
};

struct LayoutRow {
    const char *game;
    std::set<short> offTable;  // kept off the table on purpose, never used
    std::set<short> unused;    // on the table, but never needed once dealt
    std::vector<Kept> kept;
    // The most cards pile p can really hold in the game (0: its capacity);
    // without it, a pile's largest extent is its largest rectangle.
    std::function<short(short p)> longest;
    // Whether pile `over` may lie on pile `under` (a structure of the game,
    // such as the rows of a pyramid).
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

// Piles first..last under `what` at the sizes given; `shift`, when not 0,
// names the pile `shift` numbers higher as the cover.
std::vector<Kept> Under(std::initializer_list<short> sizes, short first, short last, const std::string &what,
                        short shift = 0) {
    std::vector<Kept> kept;
    for (short size : sizes)
        for (short p = first; p <= last; p++)
            kept.push_back({size, p, shift ? "pile " + std::to_string(p + shift) : what});
    return kept;
}

short KlondikeLongest(short p) {
    if (p >= 2 && p <= 8)
        return static_cast<short>(p - 2 + 13);  // the face-down cards and a king-to-ace run
    return p == 1 || p == 9 ? 24 : 13;
}

std::vector<LayoutRow> Rows() {
    return {
        {"Alisa", {1}, {27}, {}, nullptr, nullptr, nullptr},
        {"Baker's Dozen", {}, {1}, {}, nullptr, nullptr, nullptr},
        {"Black Hole", {}, {1}, {}, nullptr, nullptr, nullptr},
        {"Bristol", {}, {}, {}, nullptr, nullptr, nullptr},
        // The quick-help picture of the first deal lies over the last three
        // foundations, as the game has it.
        {"Calculation", {1}, {}, Under({0}, 4, 6, "quick help"), nullptr, nullptr, nullptr},
        {"Canfield",
         {},
         {},
         {},
         [](short p) -> short {
             if (p >= 2 && p <= 5)
                 return 12;  // nothing goes on a card of the base value
             return p == 1 || p == 7 ? 34 : 13;
         },
         nullptr,
         nullptr},
        {"Carpet", {}, {}, {}, nullptr, nullptr, nullptr},
        {"Casino Klondike", {}, {}, {}, KlondikeLongest, nullptr, nullptr},
        // At sizes 5-7 the longest runs reach under the row below the
        // tableau, their index strips in sight.
        {"Eight Off", {}, {1}, Under({5, 6, 7}, 2, 9, "", 8), nullptr, nullptr, nullptr},
        // The longest runs reach under the waste's row, as the game keeps them.
        {"Forty Thieves",
         {},
         {},
         Under({0}, 2, 11, "pile 12"),
         [](short p) -> short {
             if (p >= 2 && p <= 11)
                 return 16;  // four dealt cards and a run down in suit
             return p == 1 ? 63 : p == 12 ? 64 : 13;
         },
         nullptr,
         nullptr},
        // At the smallest size the first pile's longest run reaches under
        // the score box, its index strip in sight.
        {"FreeCell", {}, {1}, {{1, 2, "score box"}}, nullptr, nullptr, nullptr},
        {"Golf", {}, {}, {}, nullptr, nullptr, nullptr},
        {"Klondike", {}, {}, {}, KlondikeLongest, nullptr, nullptr},
        {"Montana", {}, {}, {}, nullptr, nullptr, nullptr},
        {"Poker Square", {1}, {27}, {}, nullptr, nullptr, nullptr},
        {"Pyramid", {}, {}, {}, nullptr, PyramidRowsCover, nullptr},
        {"Spider", {}, {}, {}, nullptr, nullptr, nullptr},
        {"Spiderette", {}, {}, {}, nullptr, nullptr, nullptr},
        {"Three Shuffles", {}, {}, {}, nullptr, nullptr, ThreeShufflesButtons},
        {"Towers", {}, {1}, {}, nullptr, nullptr, nullptr},
        // The longest piles reach under the waste, as the game keeps them.
        {"Westcliff",
         {},
         {},
         Under({0}, 2, 10, "pile 11"),
         [](short p) -> short { return p >= 2 && p <= 10 ? 15
                                       : p <= 11         ? 25
                                                         : 13; },
         nullptr,
         nullptr},
        {"Whitehead",
         {},
         {},
         {},
         [](short p) -> short {
             if (p >= 2 && p <= 8)  // the dealt cards and a run down from the top one
                 return static_cast<short>(p + 11);
             return p == 1 || p == 9 ? 24 : 13;
         },
         nullptr,
         nullptr},
        {"Yukon", {}, {1}, {}, [](short p) -> short { return p >= 9 ? 13 : 0; }, nullptr, nullptr},
    };
}

std::string Text(const WEXRect &r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Whether `cover` hides more of `card` than a strip of an index's size at
// one of its edges.
bool HidesMoreThanAStrip(const WEXRect &card, const WEXRect &cover) {
    WEXRect hidden = card;
    hidden.Intersect(&cover);
    if (hidden.IsEmpty())
        return false;
    const short strip = static_cast<short>(gCardHeight / 5), side = static_cast<short>(gCardWidth / 4);
    const bool atTopOrBottom = hidden.Height() <= strip && (hidden.top == card.top || hidden.bottom == card.bottom);
    const bool atASide = hidden.Width() <= side && (hidden.left == card.left || hidden.right == card.right);
    return !atTopOrBottom && !atASide;
}

// The places a pile's top card takes: the first place, and either the top
// card at every length up to the longest the game lets it reach (the pile
// filled card by card, so that a squeezing pile squeezes), or the top card
// at either end of a fanned pile's largest rectangle (for a squared pile,
// every place it may fill; a deck never holds more than it has after the deal).
std::vector<WEXRect> TopPlaces(CGame &game, const LayoutRow &row, short p) {
    CPile *pile = game.Pile(p);
    WEXRect first;
    pile->GetCardRect(1, &first);
    std::vector<WEXRect> places{first};
    if (row.longest) {
        const short most = row.longest(p) ? std::min(row.longest(p), pile->fCapacity) : pile->fCapacity;
        while (pile->GetNumberOfCards() > 0) {
            short v, s;
            pile->RemoveTopCard(&v, &s, 0, 0);
        }
        for (short n = 1; n <= most; n++) {
            pile->AddNewCard(5, 1, 1, 0);
            pile->CheckForAdjustment();
            WEXRect r;
            pile->GetCardRect(n, &r);
            places.push_back(r);
        }
        return places;
    }
    if (dynamic_cast<CStack *>(pile)) {
        const short count = p == 1 ? pile->GetNumberOfCards() : pile->fCapacity;
        for (short i = 2; i <= count; i++) {
            WEXRect r;
            pile->GetCardRect(i, &r);
            places.push_back(r);
        }
        return places;
    }
    WEXRect most;
    pile->GetMaxPileRect(&most);
    if ((pile->fReqDV > 0 || pile->fReqDH > 0) && most.Width() > 0 && most.Height() > 0) {
        most.Union(&first);
        places.push_back(WEXRect(static_cast<short>(most.right - gCardWidth),
                                 static_cast<short>(most.bottom - gCardHeight), most.right, most.bottom));
    }
    return places;
}

WEXRect Extent(const std::vector<WEXRect> &places) {
    WEXRect r = places[0];
    for (const WEXRect &place : places)
        r.Union(&place);
    return r;
}

using GameLayouts = GameTestBase;

TEST_F(GameLayouts, NothingNeededIsHiddenOrOffTheTable) {
    const std::vector<LayoutRow> rows = Rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kGameCount)) << "every game needs its row in Rows() here";
    for (const LayoutRow &row : rows) {
        for (short size = 1; size <= 7; size++) {
            SCOPED_TRACE(std::string(row.game) + " at size " + std::to_string(size));
            gWindowSize = size;
            SetSizeGlobals();
            gGameChoice = FindGameByName(row.game)->id;
            gQuickHelpHackOn = 0;
            std::unique_ptr<CGame> game(MakeGameByName(row.game));
            ASSERT_NE(game, nullptr);
            DealFromSeed(*game, 1);

            const short W = gWindowWidth, H = gWindowHeight;
            CGiveUpButton giveUp;
            CHelpButton help;
            giveUp.Move();
            help.Move();
            // clang-format off
            std::vector<std::pair<std::string, WEXRect>> above = {
                {"score box", WEXRect(static_cast<short>(game->fScoreLeft - 3), static_cast<short>(game->fScoreTop - 3),
                                      static_cast<short>(game->fScoreLeft + 87), static_cast<short>(game->fScoreTop + 43))},
                {"buttons", giveUp.fRect},
                {"buttons", help.fRect},
            };
            // clang-format on
            if (gQuickHelpHackOn) {
                WEXRect hint;
                game->GetHintRect(&hint);
                above.push_back({"quick help", hint});
            }
            if (row.buttons)
                for (const WEXRect &b : row.buttons(*game))
                    above.push_back({"game button", b});
            auto isKept = [&](short pile, const std::string &what) {
                for (const Kept &k : row.kept)
                    if ((k.size == 0 || k.size == size) && k.pile == pile && k.what == what)
                        return true;
                return false;
            };

            // The score box lies on the table, clear of the buttons and of
            // every pile's first place.
            const WEXRect &box = above[0].second;
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= W && box.bottom <= H)
                << "the score box reaches off the table, " << Text(box);
            for (size_t a = 1; a < above.size(); a++) {
                WEXRect common = box;
                common.Intersect(&above[a].second);
                if (!common.IsEmpty() && above[a].first != "quick help")
                    ADD_FAILURE() << "the score box " << Text(box) << " lies under the " << above[a].first << " "
                                  << Text(above[a].second);
            }
            for (short p = 1; p <= game->fNumPiles; p++) {
                if (row.offTable.count(p) || row.unused.count(p))
                    continue;
                WEXRect first;
                game->Pile(p)->GetCardRect(1, &first);
                first.Intersect(&box);
                if (!first.IsEmpty())
                    ADD_FAILURE() << "the score box " << Text(box) << " lies on pile " << p;
            }

            std::vector<std::vector<WEXRect>> places(game->fNumPiles + 1);
            std::vector<WEXRect> extent(game->fNumPiles + 1);
            for (short p = 1; p <= game->fNumPiles; p++) {
                places[p] = TopPlaces(*game, row, p);
                extent[p] = Extent(places[p]);
            }
            for (short p = 1; p <= game->fNumPiles; p++) {
                if (row.offTable.count(p))
                    continue;
                const WEXRect &e = extent[p];
                EXPECT_TRUE(e.left >= 0 && e.top >= 0 && e.right <= W && e.bottom <= H)
                    << "pile " << p << " reaches off the table, " << Text(e);
                if (row.unused.count(p))
                    continue;
                for (size_t n = 0; n < places[p].size(); n++) {
                    const WEXRect &place = places[p][n];
                    const std::string what = "pile " + std::to_string(p) + " at " + Text(place);
                    for (const auto &a : above)
                        if (HidesMoreThanAStrip(place, a.second) && !isKept(p, a.first))
                            ADD_FAILURE() << what << " lies under the " << a.first << " " << Text(a.second);
                    for (short q = static_cast<short>(p + 1); q <= game->fNumPiles; q++) {
                        if (row.offTable.count(q) || (row.mayCover && row.mayCover(*game, p, q)))
                            continue;
                        const std::string over = "pile " + std::to_string(q);
                        if (HidesMoreThanAStrip(place, extent[q]) && !isKept(p, over))
                            ADD_FAILURE() << what << " lies under " << over << " " << Text(extent[q]);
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
        // clang-format off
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
    // clang-format on
    auto deal = [](const char *name) {
        std::unique_ptr<CGame> game(MakeGameByName(name));
        DealFromSeed(*game, 1);
        return game;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.game) + " at size " + std::to_string(c.size));
        gWindowSize = c.size;
        SetSizeGlobals();
        std::unique_ptr<CGame> game = deal(c.game);
        WEXRect r;
        game->Pile(c.pile)->GetCardRect(1, &r);
        EXPECT_EQ(r.left, c.left) << "pile " << c.pile;
        EXPECT_EQ(r.top, c.top) << "pile " << c.pile;
        gGame = nullptr;
    }
    // Montana's score box goes to the top left where the line below the grid is too low for it.
    gWindowSize = 2;
    SetSizeGlobals();
    std::unique_ptr<CGame> montana = deal("Montana");
    EXPECT_EQ(montana->fScoreLeft, 8);
    EXPECT_EQ(montana->fScoreTop, 8);
    gGame = nullptr;
}

}  // namespace
