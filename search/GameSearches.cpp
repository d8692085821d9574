#include "search/GameSearches.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/CDeck.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/BeginDeal.h"
#include "games/CAlisa.h"
#include "games/CCalculation.h"
#include "games/CEightOff.h"
#include "games/CFreeCell.h"
#include "games/CMontana.h"
#include "games/CTowers.h"
#include "games/GameRules.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "search/StagedSearch.h"

namespace {

std::string RedealsLeft(CGame &game) {
    auto *deck = dynamic_cast<CDeckWithLimitedRedeal *>(game.Pile(1));
    return deck ? std::to_string(deck->fRedealsLeft) : std::string();
}

// Montana: a move that lengthens a row's run from its 2 comes first.
int MontanaPriority(CGame &game, const SearchMove &m) {
    auto &montana = static_cast<CMontana &>(game);
    const short row = CMontana::RowOf(m.to);
    return montana.CalcRowScore(row) + 1 == CMontana::ColumnOf(m.to) ? 2 : 0;
}

// Poker Square: the swap that leaves the best total comes first.
int PokerPriority(CGame &game, const SearchMove &m) {
    CCard *a = game.Pile(m.from)->Place(1);
    CCard *b = game.Pile(m.to)->Place(1);
    std::swap(*a, *b);
    const int score = game.Score();
    std::swap(*a, *b);
    return score;
}

// How many cards Calculation's foundation `f` takes before it takes `value`; 99 never.
int StepsUntil(CGame &g, short f, short value) {
    CPile *p = g.Pile(f);
    short count = p->GetNumberOfCards(), top, suit;
    p->GetCardInfo(count, &top, &suit);
    const short k = static_cast<short>(f - CCalculation::kFirstFoundation + 1);  // the foundation's step
    for (int t = 1; count + t <= 13; t++) {
        top = static_cast<short>(count + t == 13 ? 13 : (top + k) % 13);
        if (top == value)
            return t;
    }
    return 99;
}

// How soon the top card of `pile` is wanted by some foundation.
int Need(CGame &g, short pile) {
    const short value = CardAt(&g, pile, g.Pile(pile)->GetNumberOfCards()).value;
    int soonest = 99;
    for (short f = CCalculation::kFirstFoundation; f < CCalculation::kFirstFoundation + 4; f++)
        soonest = std::min(soonest, StepsUntil(g, f, value));
    return soonest;
}

// Alisa: the cards that no card of their row or column matches once move
// `m` is made (none of them can move until a card comes into their line).
int AlisaStranded(CGame &game, const SearchMove &m) {
    constexpr short first = CAlisa::kFirstCell;
    CardInfo grid[25];
    for (short p = 0; p < 25; p++)
        grid[p] = game.Pile(static_cast<short>(p + first))->GetNumberOfCards()
                      ? CardAt(&game, static_cast<short>(p + first), 1)
                      : CardInfo{0, 0};
    grid[m.to - first] = grid[m.from - first];
    grid[m.from - first] = CardInfo{0, 0};
    int stranded = 0;
    for (int a = 0; a < 25; a++) {
        if (!grid[a].value)
            continue;
        bool matched = false;
        for (int b = 0; b < 25 && !matched; b++)
            matched = b != a && grid[b].value && (a / 5 == b / 5 || a % 5 == b % 5) &&
                      (grid[a].value == grid[b].value || grid[a].suit == grid[b].suit);
        stranded += !matched;
    }
    return stranded;
}

// Baker's Dozen: the cards on the foundations, less every card that lies
// above a lower card of its own suit (which it holds back), and a little for
// each empty pile.
long BlockedPromise(CGame &game) {
    long promise = 0;
    for (short p = 2; p <= game.fNumPiles; p++) {
        CPile *pile = game.Pile(p);
        const short n = pile->GetNumberOfCards();
        if (p >= game.fFirstFoundation && p < game.fFirstFoundation + 4) {
            promise += 1000L * n;
            continue;
        }
        for (short i = 2; i <= n; i++) {
            short v, s;
            pile->GetCardInfo(i, &v, &s);
            for (short j = 1; j < i; j++) {
                short bv, bs;
                pile->GetCardInfo(j, &bv, &bs);
                if (bs == s && bv < v)
                    promise -= 10;
            }
        }
        if (n == 0)
            promise += 30;
    }
    return promise;
}

struct ListBudget {
    const char *name;
    long tables;
    unsigned lastSeed;
};

// Each game's budget for its winnable-deal list (the games not named take
// GameSearch's).
const ListBudget kListBudgets[] = {
    {"Poker Square", 250, 1200},   {"Golf", 100000, 1500},       {"Pyramid", 10000, 2000},
    {"Spiderette", 15000, 1500},   {"Westcliff", 12000, 2000},   {"Three Shuffles", 20000, 5000},
    {"Baker's Dozen", 30000, 1000}, {"Alisa", 150000, 1000},     {"Bristol", 3000, 5000},
    {"Forty Thieves", 3000, 3000}, {"Black Hole", 10000, 5000},  {"Calculation", 10000, 5000},
    {"Montana", 3500, 1500},       {"FreeCell", 20000, 1000},    {"Spider", 30000, 400},
    {"Yukon", 25000, 1000},        {"Eight Off", 2000, 1000},    {"Whitehead", 25000, 1000},
    {"Towers", 100000, 1000},
};

std::vector<short> Piles(short first, short last) {
    std::vector<short> piles;
    for (short p = first; p <= last; p++)
        piles.push_back(p);
    return piles;
}

// A cell game's cells, and its columns, are each alike.
template <class Game>
std::vector<std::vector<short>> CellsAndColumns(CGame &) {
    return {Piles(Game::kFirstCell, Game::kLastCell), Piles(Game::kFirstColumn, Game::kLastColumn)};
}

// Every pile but the deck and the foundations: one group of columns alike.
std::vector<std::vector<short>> AllColumns(CGame &game) {
    std::vector<short> columns;
    for (short p = 2; p <= game.fNumPiles; p++)
        if (p < game.fFirstFoundation || p >= game.fFirstFoundation + game.fNumFoundations)
            columns.push_back(p);
    return {columns};
}

bool Is(const char *name, std::initializer_list<const char *> names) {
    for (const char *n : names)
        if (std::strcmp(name, n) == 0)
            return true;
    return false;
}

}  // namespace

GameSearch SearchFor(const char *name) {
    GameSearch g;
    for (const ListBudget &b : kListBudgets)
        if (std::strcmp(name, b.name) == 0) {
            g.proofTables = b.tables;
            g.lastSeed = b.lastSeed;
        }
    WinSearch &s = g.search;
    if (Is(name, {"FreeCell", "Eight Off", "Towers", "Spider", "Spiderette"})) {
        s.deckTurns = true;  // the Spider games' deck deals a row
        s.maxTables = 50000;
        if (Is(name, {"FreeCell", "Eight Off", "Towers"})) {
            s.buriedCost = 12;
            s.moveCost = 2;  // of tables alike, the one reached sooner
        }
        if (Is(name, {"FreeCell"})) {
            s.alike = CellsAndColumns<CFreeCell>;
            s.disorderCost = 20;
            s.emptyCellWorth = 50;
        } else if (Is(name, {"Eight Off"})) {
            s.alike = CellsAndColumns<CEightOff>;
        } else if (Is(name, {"Towers"})) {
            s.alike = CellsAndColumns<CTowers>;
            // It builds by suit, and its cells are its only room.
            s.disorderCost = 50;
            s.disorderBySuit = true;
            s.buriedCost = 30;
        } else {
            s.strategy = StagedSearch{3000, 8000, 2};  // in stages between the stock's deals
        }
    } else if (Is(name, {"Klondike", "Casino Klondike", "Whitehead", "Canfield", "Yukon", "Westcliff",
                         "Forty Thieves"})) {
        s.deckTurns = true;
        s.sidewaysMoves = true;  // Canfield's whole-pile moves need them
        s.extraState = RedealsLeft;
    } else if (Is(name, {"Baker's Dozen", "Bristol", "Carpet", "Calculation"})) {
        // Depth first over every move, sideways and between places alike.
        s.foundationsFirst = true;
        s.depthFirst = s.sidewaysMoves = s.placesMatter = true;
        s.deckTurns = !Is(name, {"Baker's Dozen"});
        if (Is(name, {"Baker's Dozen"})) {
            // Best first, by the cards that hold back lower ones of their suit.
            s.depthFirst = false;
            s.promise = BlockedPromise;
            s.alike = AllColumns;  // every pile alike, none ever filled again
        }
        if (Is(name, {"Calculation"})) {
            s.deckTurns = false;
            // The player lays a card on a waste card wanted later than it.
            s.rank = [](CGame &game, const SearchMove &m) {
                if (game.Pile(m.to)->GetNumberOfCards() == 0)
                    return 50;
                const int card = Need(game, m.from), under = Need(game, m.to);
                return under >= card ? under - card : 100 + card - under;
            };
        }
    } else if (Is(name, {"Alisa"})) {
        // Every move takes one card away: deep first, leaving the fewest
        // cards that nothing matches.
        s.depthFirst = true;
        s.rank = AlisaStranded;
    } else if (Is(name, {"Golf", "Pyramid", "Montana", "Poker Square", "Three Shuffles"})) {
        // Single cards move, and the deck is clicked, unless said otherwise.
        s.topCardsOnly = true;
        s.deckTurns = true;
        if (Is(name, {"Golf"})) {
            s.depthFirst = true;  // a deck turn looks as good as a play
        } else if (Is(name, {"Poker Square"})) {
            s.won = [](CGame &game) { return game.Score() >= game.fWinningScore; };
            s.deckTurns = false;
            s.rank = [](CGame &game, const SearchMove &m) { return -PokerPriority(game, m); };
        } else {
            s.extraState = RedealsLeft;
        }
        if (Is(name, {"Montana", "Three Shuffles"})) {
            // Their redeals shuffle anew and cannot be undone: a win is
            // one that needs none.
            s.deckTurns = false;
        }
        if (Is(name, {"Montana"})) {
            s.placesMatter = true;  // a gap takes only the card after its left neighbour
            s.rank = [](CGame &game, const SearchMove &m) { return -MontanaPriority(game, m); };
        }
    }
    return g;
}

std::unique_ptr<CGame> DealForSearch(const char *name, unsigned seed, unsigned char autoPlay) {
    const GameTableEntry *entry = FindGameByName(name);
    if (!entry)
        return nullptr;
    gGame = nullptr;
    gAutoPlayUpOn = autoPlay;
    gUndoManager.IUndoManager();
    SetRandSeed(seed);
    std::unique_ptr<CGame> game(entry->make());
    gGameChoice = entry->id;
    std::snprintf(game->fGameName, sizeof game->fGameName, "%s", name);
    BeginDeal(*game);
    game->fDealSeed = static_cast<int32_t>(seed);
    return game;
}
