#include "search/GameSearches.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// How the search plays each family of games, and the games that differ.

// Cells and columns: the next needed cards dug out first.
void CellGame(WinSearch &s) {
    s.deckTurns = true;
    s.recordsNameTheirPiles = true;
    s.maxTables = 50000;
    s.buriedCost = 12;
    s.moveCost = 2;  // of tables alike, the one reached sooner
}

void FreeCellSearch(WinSearch &s) {
    CellGame(s);
    s.alike = CellsAndColumns<CFreeCell>;
    s.disorderCost = 20;
    s.emptyCellWorth = 50;
}

void EightOffSearch(WinSearch &s) {
    CellGame(s);
    s.alike = CellsAndColumns<CEightOff>;
}

void TowersSearch(WinSearch &s) {
    CellGame(s);
    s.alike = CellsAndColumns<CTowers>;
    // It builds by suit, and its cells are its only room.
    s.disorderCost = 50;
    s.disorderBySuit = true;
    s.buriedCost = 30;
}

// The Spider games' deck deals a row: searched in stages between the deals.
void SpiderSearch(WinSearch &s) {
    s.deckTurns = true;
    s.maxTables = 50000;
    s.strategy = StagedSearch{3000, 8000, 2};
}

// A deck turned to a waste, redeals counted.
void KlondikeFamily(WinSearch &s) {
    s.deckTurns = true;
    s.sidewaysMoves = true;  // Canfield's whole-pile moves need them
    s.extraState = RedealsLeft;
}

// Depth first over every move, sideways and between places alike.
void EveryPlaceSearch(WinSearch &s) {
    s.foundationsFirst = true;
    s.depthFirst = s.sidewaysMoves = s.placesMatter = true;
    s.deckTurns = true;
}

void BakersDozenSearch(WinSearch &s) {
    EveryPlaceSearch(s);
    s.deckTurns = false;
    // Best first, by the cards that hold back lower ones of their suit.
    s.depthFirst = false;
    s.promise = BlockedPromise;
    s.alike = AllColumns;  // every pile alike, none ever filled again
}

void CalculationSearch(WinSearch &s) {
    EveryPlaceSearch(s);
    s.deckTurns = false;
    // The player lays a card on a waste card wanted later than it.
    s.rank = [](CGame &game, const SearchMove &m) {
        if (game.Pile(m.to)->GetNumberOfCards() == 0)
            return 50;
        const int card = Need(game, m.from), under = Need(game, m.to);
        return under >= card ? under - card : 100 + card - under;
    };
}

// Every move takes one card away: deep first, leaving the fewest cards that
// nothing matches.
void AlisaSearch(WinSearch &s) {
    s.depthFirst = true;
    s.rank = AlisaStranded;
}

// Single cards move, and the deck is clicked.
void SingleCards(WinSearch &s) {
    s.topCardsOnly = true;
    s.deckTurns = true;
}

void GolfSearch(WinSearch &s) {
    SingleCards(s);
    s.depthFirst = true;  // a deck turn looks as good as a play
}

void PyramidSearch(WinSearch &s) {
    SingleCards(s);
    s.extraState = RedealsLeft;
}

// Three Shuffles' and Montana's redeals shuffle anew and cannot be undone: a
// win is one that needs none.
void ThreeShufflesSearch(WinSearch &s) {
    PyramidSearch(s);
    s.deckTurns = false;
}

void MontanaSearch(WinSearch &s) {
    ThreeShufflesSearch(s);
    s.placesMatter = true;  // a gap takes only the card after its left neighbour
    s.rank = [](CGame &game, const SearchMove &m) { return -MontanaPriority(game, m); };
}

void PokerSquareSearch(WinSearch &s) {
    SingleCards(s);
    s.won = [](CGame &game) { return game.Score() >= game.fWinningScore; };
    s.deckTurns = false;
    s.rank = [](CGame &game, const SearchMove &m) { return -PokerPriority(game, m); };
}

void PlainSearch(WinSearch &) {}

// Each game's search, and its winnable-deal list's budget: tables per seed
// and the last seed tried.
struct GameSettings {
    const char *name;
    void (*tune)(WinSearch &);
    long tables;
    unsigned lastSeed;
};

const GameSettings kGameSettings[] = {
    {"Klondike", KlondikeFamily, 20000, 1000},
    {"Casino Klondike", KlondikeFamily, 20000, 1000},
    {"Whitehead", KlondikeFamily, 25000, 1000},
    {"Canfield", KlondikeFamily, 20000, 1000},
    {"Yukon", KlondikeFamily, 25000, 1000},
    {"Westcliff", KlondikeFamily, 12000, 2000},
    {"Forty Thieves", KlondikeFamily, 3000, 3000},
    {"FreeCell", FreeCellSearch, 20000, 1000},
    {"Eight Off", EightOffSearch, 2000, 1000},
    {"Towers", TowersSearch, 100000, 1000},
    {"Spider", SpiderSearch, 30000, 400},
    {"Spiderette", SpiderSearch, 15000, 1500},
    {"Baker's Dozen", BakersDozenSearch, 30000, 1000},
    {"Bristol", EveryPlaceSearch, 3000, 5000},
    {"Carpet", EveryPlaceSearch, 20000, 1000},
    {"Calculation", CalculationSearch, 10000, 5000},
    {"Alisa", AlisaSearch, 150000, 1000},
    {"Golf", GolfSearch, 100000, 1500},
    {"Pyramid", PyramidSearch, 10000, 2000},
    {"Three Shuffles", ThreeShufflesSearch, 20000, 5000},
    {"Montana", MontanaSearch, 3500, 1500},
    {"Poker Square", PokerSquareSearch, 250, 1200},
    {"Black Hole", PlainSearch, 10000, 5000},
};

const GameSettings *SettingsOf(const char *name) {
    for (const GameSettings &g : kGameSettings)
        if (std::strcmp(name, g.name) == 0)
            return &g;
    return nullptr;
}

}  // namespace

bool HasSearchSettings(const char *name) { return SettingsOf(name) != nullptr; }

GameSearch SearchFor(const char *name) {
    GameSearch g;
    if (const GameSettings *settings = SettingsOf(name)) {
        settings->tune(g.search);
        g.proofTables = settings->tables;
        g.lastSeed = settings->lastSeed;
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
