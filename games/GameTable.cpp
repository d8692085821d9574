/*
 * Keeps one row per game, in game-id order, holding its menu name, class name, factory, traits and
 * the class's own header, and answers lookups over those rows. A compile-time check holds row n to
 * id n, so TraitsOfGame and PilesOfGame index the array by id directly and only check bounds. Name
 * lookups scan the rows with an exact strcmp, and MakeGameByName builds the object through the
 * row's factory and then stamps that row's traits onto it.
 */
#include "games/GameTable.h"

#include <cstring>

#include "engine/CGame.h"

#include "games/CAlisa.h"
#include "games/CBakersDozen.h"
#include "games/CBlackHole.h"
#include "games/CBristol.h"
#include "games/CCalculation.h"
#include "games/CCanfield.h"
#include "games/CCarpet.h"
#include "games/CCasinoKlondike.h"
#include "games/CEightOff.h"
#include "games/CFortyThieves.h"
#include "games/CFreeCell.h"
#include "games/CGolf.h"
#include "games/CKlondike.h"
#include "games/CMontana.h"
#include "games/CPokerSquare.h"
#include "games/CPyramid.h"
#include "games/CSpider.h"
#include "games/CSpiderette.h"
#include "games/CThreeShuffles.h"
#include "games/CTowers.h"
#include "games/CWestcliff.h"
#include "games/CWhitehead.h"
#include "games/CYukon.h"

namespace {

// Each row's factory is a plain new of the class, so every call gives a fresh object and nothing
// here keeps a pointer to it.
template <typename T>
CGame *Make() {
    return new T;
}

// Poker Square is scored in points, and its cards are placed, never thrown.
constexpr GameTraits PokerSquareTraits() {
    GameTraits traits;
    traits.throwsAllowed = false;
    traits.scoreIsPoints = true;
    traits.scoreAlwaysShown = true;
    traits.cheatingPossible = false;
    traits.cheatText = 11102;
    traits.quickHelpPicture = 1501;
    return traits;
}

// Casino Klondike's score is the money won, shown at all times.
constexpr GameTraits CasinoTraits() {
    GameTraits traits;
    traits.scoreAlwaysShown = true;
    traits.cheatText = 11106;
    return traits;
}

// Traits for a game whose cheat cannot be used, with the given cheat text; every other field stays
// as GameTraits{} sets it.
constexpr GameTraits NoCheating(short text) {
    GameTraits traits;
    traits.cheatingPossible = false;
    traits.cheatText = text;
    return traits;
}

// Only the cheat text differs from GameTraits{}; whether cheating is possible is left as the
// default has it.
constexpr GameTraits CheatText(short text) {
    GameTraits traits;
    traits.cheatText = text;
    return traits;
}

}  // namespace

// The table is constexpr so that the static_assert below can read it. A row left out at the end is
// zero-filled, and its null name and id 0 fail that check, so a new game needs a row here as well
// as a higher kGameCount.
constexpr GameTableEntry kGameTable[kGameCount] = {
    {0, "Alisa", "CAlisa", Make<CAlisa>, NoCheating(11101), CAlisa::kHeader},
    {1, "Baker's Dozen", "CBakersDozen", Make<CBakersDozen>, GameTraits{}, CBakersDozen::kHeader},
    {2, "Black Hole", "CBlackHole", Make<CBlackHole>, GameTraits{}, CBlackHole::kHeader},
    {3, "Bristol", "CBristol", Make<CBristol>, GameTraits{}, CBristol::kHeader},
    {4, "Calculation", "CCalculation", Make<CCalculation>, GameTraits{}, CCalculation::kHeader},
    {5, "Canfield", "CCanfield", Make<CCanfield>, CheatText(11108), CCanfield::kHeader},
    {6, "Carpet", "CCarpet", Make<CCarpet>, CheatText(11105), CCarpet::kHeader},
    {7, "Casino Klondike", "CCasinoKlondike", Make<CCasinoKlondike>, CasinoTraits(), CCasinoKlondike::kHeader},
    {8, "Eight Off", "CEightOff", Make<CEightOff>, GameTraits{}, CEightOff::kHeader},
    {9, "Forty Thieves", "CFortyThieves", Make<CFortyThieves>, GameTraits{}, CFortyThieves::kHeader},
    {10, "FreeCell", "CFreeCell", Make<CFreeCell>, GameTraits{}, CFreeCell::kHeader},
    {11, "Golf", "CGolf", Make<CGolf>, CheatText(11106), CGolf::kHeader},
    {12, "Klondike", "CKlondike", Make<CKlondike>, CheatText(11106), CKlondike::kHeader},
    {13, "Montana", "CMontana", Make<CMontana>, CheatText(11109), CMontana::kHeader},
    {14, "Poker Square", "CPokerSquare", Make<CPokerSquare>, PokerSquareTraits(), CPokerSquare::kHeader},
    {15, "Pyramid", "CPyramid", Make<CPyramid>, CheatText(11105), CPyramid::kHeader},
    {16, "Spider", "CSpider", Make<CSpider>, GameTraits{}, CSpider::kHeader},
    {17, "Spiderette", "CSpiderette", Make<CSpiderette>, GameTraits{}, CSpiderette::kHeader},
    {18, "Three Shuffles", "CThreeShuffles", Make<CThreeShuffles>, CheatText(11110), CThreeShuffles::kHeader},
    {19, "Towers", "CTowers", Make<CTowers>, GameTraits{}, CTowers::kHeader},
    {20, "Westcliff", "CWestcliff", Make<CWestcliff>, GameTraits{}, CWestcliff::kHeader},
    {21, "Whitehead", "CWhitehead", Make<CWhitehead>, CheatText(11121), CWhitehead::kHeader},
    {22, "Yukon", "CYukon", Make<CYukon>, GameTraits{}, CYukon::kHeader},
};

// Row n is game id n, for every id below the game count.
constexpr bool EveryIdHasItsRow() {
    // Each row is checked three ways against its index: its own id, a non-null name, and its
    // header's gameId. The null-name check is what lets FindGameByName call strcmp on every row.
    for (short id = 0; id < kGameCount; id++)
        if (kGameTable[id].id != id || !kGameTable[id].name || kGameTable[id].header.gameId != id)
            return false;
    return true;
}
static_assert(EveryIdHasItsRow(),
              "games/GameTable.cpp needs a row {id, menu name, class name, Make<CName>, traits, CName::kHeader} "
              "for every game id below kGameCount, in id order");

// Matching is exact and case-sensitive, and the first matching row wins; a null name returns null
// before any strcmp runs.
const GameTableEntry *FindGameByName(const char *name) {
    if (!name)
        return nullptr;
    for (const GameTableEntry &entry : kGameTable)
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

CGame *MakeGameByName(const char *name) {
    const GameTableEntry *entry = FindGameByName(name);
    // A row whose factory is null yields null, the same as an unknown name, and GiveTraitsOfName
    // then does nothing for the null game.
    CGame *game = entry && entry->make ? entry->make() : nullptr;
    GiveTraitsOfName(game, name);
    return game;
}

// kDefault is a function-local static, so the returned reference stays valid for any id outside
// 0..kGameCount-1, such as -1 or kGameCount itself.
const GameTraits &TraitsOfGame(short id) {
    static const GameTraits kDefault;
    return id >= 0 && id < kGameCount ? kGameTable[id].traits : kDefault;
}

// An id outside the table gets CGame::kMaxPiles, the upper bound, instead of one game's count.
short PilesOfGame(short id) { return id >= 0 && id < kGameCount ? kGameTable[id].header.piles : CGame::kMaxPiles; }

// Does its own name lookup, separate from the one in MakeGameByName. An unknown name resets the
// game's traits to GameTraits{} instead of leaving them as they were, and a null game is left
// alone.
void GiveTraitsOfName(CGame *game, const char *name) {
    const GameTableEntry *entry = FindGameByName(name);
    if (game)
        game->fTraits = entry ? entry->traits : GameTraits{};
}
