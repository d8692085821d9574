// Every game at every window size: nothing a player needs is hidden or off
// the table. Each pile is grown card by card up to the longest it can
// really get in its game; its whole extent must lie on the table, and the
// top card (or the empty spot) must show its index strip clear of the score
// box, the top-right buttons and every pile drawn over it (a higher number).
// Covered cards may hide each other's strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "rendering/CMyButton.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

struct LayoutRow {
    const char *game;
    // The most cards pile p can really hold in this game (its capacity when 0).
    std::function<short(short p)> longest;
    // Piles the player never needs (an empty deck nobody clicks).
    std::set<short> unused;
};

bool Overlap(WEXRect a, const WEXRect &b) {
    a.Intersect(&b);
    return !a.IsEmpty();
}

std::string Show(const WEXRect &r) {
    std::ostringstream s;
    s << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return s.str();
}

// The top card's rectangle of each pile for every length from 0 (the empty spot) to its longest.
std::vector<std::vector<WEXRect>> TopCards(CGame &game, const LayoutRow &row) {
    std::vector<std::vector<WEXRect>> tops(game.fNumPiles + 1);
    for (short p = 1; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        const short most = row.longest(p) ? std::min(row.longest(p), pile->fCapacity) : pile->fCapacity;
        while (pile->GetNumberOfCards() > 0) {
            short v, s;
            pile->RemoveTopCard(&v, &s, 0, 0);
        }
        for (short n = 0; n <= most; n++) {
            if (n > 0)
                pile->AddNewCard(5, 1, 1, 0);
            pile->CheckForAdjustment();
            WEXRect r;
            pile->GetCardRect(std::max<short>(n, 1), &r);
            tops[p].push_back(r);
        }
    }
    return tops;
}

std::vector<std::string> Problems(CGame &game, const LayoutRow &row) {
    std::vector<std::string> problems;
    const WEXRect table(0, 0, gWindowWidth, gWindowHeight);
    CGiveUpButton giveUp;
    CHelpButton help;
    giveUp.Move();
    help.Move();
    const WEXRect score(static_cast<short>(game.fScoreLeft - 3), static_cast<short>(game.fScoreTop - 3),
                        static_cast<short>(game.fScoreLeft + 87), static_cast<short>(game.fScoreTop + 43));
    const std::vector<std::pair<std::string, WEXRect>> fixed = {
        {"the score box", score}, {"the give-up button", giveUp.fRect}, {"the help button", help.fRect}};

    const auto tops = TopCards(game, row);
    std::vector<WEXRect> extent(game.fNumPiles + 1);
    for (short p = 1; p <= game.fNumPiles; p++) {
        extent[p] = tops[p][0];
        for (const WEXRect &r : tops[p])
            extent[p].Union(&r);
        if (extent[p].left < 0 || extent[p].top < 0 || extent[p].right > table.right || extent[p].bottom > table.bottom)
            problems.push_back("pile " + std::to_string(p) + " leaves the table: " + Show(extent[p]));
    }
    const short strip = GetColumnSpacing();
    for (short p = 1; p <= game.fNumPiles; p++) {
        if (row.unused.count(p))
            continue;
        for (size_t n = 0; n < tops[p].size(); n++) {
            WEXRect index = tops[p][n];
            index.bottom = static_cast<short>(index.top + strip);
            const std::string what = "pile " + std::to_string(p) + " with " + std::to_string(n) + " cards ";
            for (const auto &f : fixed)
                if (Overlap(index, f.second))
                    problems.push_back(what + "lies under " + f.first + ": " + Show(index));
            for (short q = static_cast<short>(p + 1); q <= game.fNumPiles; q++)
                if (Overlap(index, extent[q]))
                    problems.push_back(what + "lies under pile " + std::to_string(q) + ": " + Show(index));
            if (!problems.empty() && problems.size() > 20)
                return problems;
        }
    }
    return problems;
}

std::vector<LayoutRow> Rows() {
    std::vector<LayoutRow> rows;
    // Klondike and the games on its table: Casino Klondike, Whitehead, Yukon;
    // Canfield; Westcliff and Forty Thieves.
    auto klondike = [](short p) -> short {
        if (p >= 2 && p <= 8)
            return static_cast<short>(p - 2 + 13);  // the face-down cards and a king-to-ace run
        return p == 1 || p == 9 ? 24 : 13;
    };
    rows.push_back({"Klondike", klondike, {}});
    rows.push_back({"Casino Klondike", klondike, {}});
    rows.push_back({"Whitehead", [](short p) -> short {
                        if (p >= 2 && p <= 8)  // the dealt cards and a run down from the top one
                            return static_cast<short>(p + 11);
                        return p == 1 || p == 9 ? 24 : 13;
                    }, {}});
    rows.push_back({"Yukon", [](short p) -> short { return p >= 9 ? 13 : 0; }, {1}});
    rows.push_back({"Canfield", [](short p) -> short {
                        if (p >= 2 && p <= 5)
                            return 12;  // nothing goes on a card of the base value
                        return p == 1 || p == 7 ? 34 : 13;
                    }, {}});
    rows.push_back({"Westcliff", [](short p) -> short { return p >= 2 && p <= 10 ? 15 : p <= 11 ? 25 : 13; }, {}});
    rows.push_back({"Forty Thieves", [](short p) -> short {
                        if (p >= 2 && p <= 11)
                            return 16;  // four dealt cards and a run down in suit
                        return p == 1 ? 63 : p == 12 ? 64 : 13;
                    }, {}});
    return rows;
}

TEST(GameLayouts, NothingNeededIsHiddenOrOffTheTable) {
    RecordingTable table;
    UseTestSettings();
    for (const LayoutRow &row : Rows()) {
        for (short size = 1; size <= 7; size++) {
            gWindowSize = size;
            SetSizeGlobals();
            gGameChoice = FindGameByName(row.game)->id;
            SetRandSeed(1);
            std::unique_ptr<CGame> game(MakeGameByName(row.game));
            ASSERT_NE(game, nullptr) << row.game;
            gGame = game.get();
            gDoingUndo = 1;
            game->ITheGame(0);
            gDoingUndo = 0;
            for (const std::string &problem : Problems(*game, row))
                ADD_FAILURE() << row.game << " at size " << size << ": " << problem;
            gGame = nullptr;
        }
    }
    gWindowSize = 3;
    SetSizeGlobals();
}

}  // namespace
