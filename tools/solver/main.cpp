// zav_solver: proves deals winnable. For each seed of a range it deals the
// game as the program does (the real shuffle, deal and autoplay, on a
// headless table), searches for a win through the game's own moves, then
// plays the win found on a fresh deal of the seed to the game's own win
// test, asking its ValidMove before each card move. Each seed gets one line:
//   proven SEED MS ms TABLES tables N moves[: MOVE ...]
//   unproven SEED MS ms TABLES tables
//   stopped SEED MS ms TABLES tables   (the time limit, before the tables ran out)
// and the run ends with the proven seeds as a winnable-deals text ("count
// hex hex ...") after "list: ". The tables decide a proof; the time limit
// only stops a seed on a much slower machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/PlaySettings.h"
#include "engine/WinnableSeeds.h"
#include "games/GameTable.h"
#include "search/GameSearches.h"
#include "search/HeadlessTable.h"

namespace {

// The usage: on the standard output when asked for (-h, --help), to be read
// through a pager, else on the error output.
int Usage(std::FILE *out, int status) {
    std::fprintf(
        out,
        "usage: zav_solver [--tables N] [--seconds S] [--want N] [--autoplay 0|1] [--no-moves] GAME FIRST [LAST]\n"
        "       zav_solver --budget GAME   the game's list budget: tables per seed and the last seed\n"
        "       zav_solver --games   every game, a line each: its id, tables per seed, last seed and menu name\n"
        "       zav_solver --deal GAME SEED   the opening deal, a pile a line: its kind (column, cell,\n"
        "                 foundation, stock) and its cards from the bottom, e.g. AS, (AS) face down\n"
        "       zav_solver -h | --help   this help\n"
        "  GAME      a menu name, e.g. \"Baker's Dozen\"\n"
        "  FIRST     the first seed tried; LAST the last (default FIRST)\n"
        "  --tables  tables looked at per seed (default: the game's own)\n"
        "  --seconds a safety stop per seed (default 120)\n"
        "  --want    stop after this many proven seeds (at most %d are listed)\n"
        "  --autoplay 0 or 1: autoplay while searching (default: the game's own)\n"
        "  --no-moves  leave the moves of each win out\n"
        "Each seed gets a line, \"proven SEED MS ms TABLES tables N moves: MOVE ...\", or \"unproven\" or\n"
        "\"stopped\" (by --seconds) in place of \"proven\" and no moves; then \"list: COUNT HEX ...\", the\n"
        "proven seeds in hexadecimal as a winnable-deals list. The moves of a win, in order (autoplay, when\n"
        "on, makes its own between them, unlisted):\n"
        "  P:C->Q    card C of pile P, counted from the bottom (1 the lowest), with the cards on it, onto\n"
        "            pile Q; the piles are numbered from 1 in the order of --deal's lines\n"
        "  deck      a click on the stock (pile 1): cards dealt from it as the game deals them (onto the\n"
        "            waste, or Golf's foundation; one onto each of Bristol's reserves; a row onto Spider's\n"
        "            columns) or, where it is empty and the game allows, the waste turned back over\n"
        "  special N the game's own move number N (no game's search has one yet)\n",
        kMaxWinnableSeeds);
    return status;
}

bool ReadNumber(const char *text, double *out) {
    char *end = nullptr;
    *out = std::strtod(text, &end);
    return end != text && *end == '\0' && *out >= 0;
}

// Plays `moves` on a fresh deal of `seed`, each card move asked of the
// game's ValidMove first: true when the last one wins the deal and none
// before it does.
bool Replays(const char *name, unsigned seed, const GameSearch &g, const std::vector<SearchMove> &moves) {
    std::unique_ptr<CGame> game = DealForSearch(name, seed, g.autoPlay);
    const bool won = g.search.Replay(*game, moves);
    gGame = nullptr;
    return won;
}

// The deal of `seed` as the player first sees it.
void PrintDeal(const char *name, unsigned seed, const GameSearch &g) {
    std::unique_ptr<CGame> game = DealForSearch(name, seed, g.autoPlay);
    static const char values[] = "?A23456789TJQK", suits[] = "?SCDH";
    for (short p = 1; p <= game->fNumPiles; p++) {
        CPile *pile = game->Pile(p);
        const bool foundation = game->fFirstFoundation > 0 && p >= game->fFirstFoundation &&
                                p < game->fFirstFoundation + game->fNumFoundations;
        std::printf("%s:", foundation ? "foundation" : p == 1 ? "stock" : pile->fCapacity == 1 ? "cell" : "column");
        for (short i = 1; i <= pile->GetNumberOfCards(); i++) {
            short v, s;
            pile->GetCardInfo(i, &v, &s);
            const char card[] = {values[v >= 0 && v <= 13 ? v : 0], suits[s >= 0 && s <= 4 ? s : 0], 0};
            std::printf(pile->Place(i)->fFaceUp ? " %s" : " (%s)", card);
        }
        std::printf("\n");
    }
    gGame = nullptr;
}

}  // namespace

int main(int argc, char **argv) {
    long tables = 0;
    double seconds = 120;
    bool budget = false, deal = false, games = false;
    double want = kMaxWinnableSeeds;
    bool printMoves = true;
    int autoPlay = -1;
    std::vector<const char *> args;
    for (int i = 1; i < argc; i++) {
        double value = 0;
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            return Usage(stdout, 0);
        } else if (arg == "--no-moves") {
            printMoves = false;
        } else if (arg == "--budget") {
            budget = true;
        } else if (arg == "--games") {
            games = true;
        } else if (arg == "--deal") {
            deal = true;
        } else if ((arg == "--tables" || arg == "--seconds" || arg == "--want" || arg == "--autoplay") &&
                   i + 1 < argc && ReadNumber(argv[i + 1], &value)) {
            i++;
            if (arg == "--tables")
                tables = static_cast<long>(value);
            else if (arg == "--seconds")
                seconds = value;
            else if (arg == "--autoplay")
                autoPlay = value > 0 ? 1 : 0;
            else
                want = value;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage(stderr, 2);
        } else {
            args.push_back(argv[i]);
        }
    }
    if (budget && args.size() == 1 && FindGameByName(args[0])) {
        const GameSearch g = SearchFor(args[0]);
        std::printf("%ld %u\n", g.proofTables, g.lastSeed);
        return 0;
    }
    if (games && args.empty()) {
        // The lists script takes ids and names from here, never pairing them itself.
        for (const GameTableEntry &entry : kGameTable) {
            const GameSearch g = SearchFor(entry.name);
            std::printf("%d %ld %u %s\n", entry.id, g.proofTables, g.lastSeed, entry.name);
        }
        return 0;
    }
    double first = 0, last = 0;
    if (budget || games || (deal && args.size() != 2) || args.size() < 2 || args.size() > 3 ||
        !ReadNumber(args[1], &first) || !ReadNumber(args.size() == 3 ? args[2] : args[1], &last) || last < first ||
        last > 0xFFFFFFFFu)
        return Usage(stderr, 2);
    const char *name = args[0];
    if (!FindGameByName(name)) {
        std::fprintf(stderr, "zav_solver: no game is called \"%s\"\n", name);
        return 2;
    }
    HeadlessTable table;
    UsePlainPlaySettings();
    GameSearch g = SearchFor(name);
    g.search.maxTables = tables > 0 ? tables : g.proofTables;
    g.search.maxSeconds = seconds;
    if (autoPlay >= 0)
        g.autoPlay = static_cast<unsigned char>(autoPlay);

    if (deal) {
        PrintDeal(name, static_cast<unsigned>(first), g);
        return 0;
    }
    std::vector<unsigned> proven;
    const long wanted = std::min(static_cast<long>(want), static_cast<long>(kMaxWinnableSeeds));
    for (double s = first; s <= last && static_cast<long>(proven.size()) < wanted; s++) {
        const unsigned seed = static_cast<unsigned>(s);
        std::unique_ptr<CGame> game = DealForSearch(name, seed, g.autoPlay);
        std::vector<SearchMove> moves;
        long looked = 0;
        bool timedOut = false;
        const auto start = std::chrono::steady_clock::now();
        bool found = g.search.Find(*game, &moves, &looked, &timedOut);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        gGame = nullptr;
        game.reset();
        if (found && !Replays(name, seed, g, moves)) {
            std::fprintf(stderr, "zav_solver: %s seed %u: the win found does not play back\n", name, seed);
            found = false;
        }
        std::printf("%s %u %.0f ms %ld tables", found ? "proven" : timedOut ? "stopped" : "unproven", seed, ms, looked);
        if (found) {
            std::printf(" %zu moves", moves.size());
            if (printMoves) {
                std::printf(":");
                for (const SearchMove &m : moves)
                    std::printf(" %s", m.Text().c_str());
            }
            proven.push_back(seed);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("list: %zu", proven.size());
    for (unsigned seed : proven)
        std::printf(" %x", seed);
    std::printf("\n");
    return 0;
}
