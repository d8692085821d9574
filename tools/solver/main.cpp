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

constexpr unsigned kLastSeed = 0xFFFFFFFFu;
constexpr unsigned long long kMaxTables = 1ull << 40;
// The longest safety stop, a day: a longer one would be as good as none, so
// it is refused.
constexpr int kMaxSeconds = 86400;

// The usage: on the standard output when asked for (-h, --help), to be read
// through a pager, else on the error output. It fits 80 columns.
int Usage(std::FILE *out, int status) {
    std::fprintf(out,
                 "usage: zav_solver [OPTION...] GAME FIRST [LAST]   proves the seeds FIRST to LAST\n"
                 "       zav_solver --deal GAME SEED   the opening deal, a pile a line: its kind\n"
                 "                  (column, cell, foundation, stock) and its cards from the\n"
                 "                  bottom, e.g. AS, (AS) face down\n"
                 "       zav_solver --budget GAME   the game's list budget: tables per seed and\n"
                 "                  the last seed\n"
                 "       zav_solver --games   every game, a line each: its id, tables per seed,\n"
                 "                  last seed and menu name\n"
                 "       zav_solver -h | --help   this help\n"
                 "  GAME            a menu name, e.g. \"Baker's Dozen\"\n"
                 "  FIRST, LAST     the first and the last seed (by default FIRST), whole\n"
                 "                  numbers from 0 to %u\n"
                 "  --tables N      tables looked at per seed (default, or 0: the game's budget)\n"
                 "  --seconds S     a safety stop per seed, at most %d (default 120; 0: none)\n"
                 "  --want N        stop after N proven seeds (at most %d are listed)\n"
                 "  --autoplay 0|1  autoplay in the deal, the search and the win's play-back\n"
                 "                  (default 1: on, in every game)\n"
                 "  --no-moves      leave the moves of each win out\n"
                 "Each seed gets a line, \"proven SEED MS ms TABLES tables N moves: MOVE ...\", or\n"
                 "\"unproven\" or \"stopped\" (by --seconds) in place of \"proven\" and no moves;\n"
                 "then \"list: COUNT HEX ...\", the proven seeds in hexadecimal as a\n"
                 "winnable-deals list. The moves of a win, in order, leave out those autoplay\n"
                 "makes between them, so play them with autoplay as it was (on, unless\n"
                 "--autoplay 0 was given):\n"
                 "  P:C->Q     card C of pile P, counted from the bottom (1 the lowest), with\n"
                 "             the cards on it, onto pile Q; the piles are numbered from 1 in\n"
                 "             the order of --deal's lines\n"
                 "  deck       a click on the stock (pile 1): cards dealt from it as the game\n"
                 "             deals them (onto the waste, or Golf's foundation; one onto each\n"
                 "             of Bristol's reserves; a row onto Spider's columns) or, where it\n"
                 "             is empty and the game allows, the waste turned back over\n"
                 "  special N  the game's own move number N (no game's search has one yet)\n",
                 kLastSeed, kMaxSeconds, kMaxWinnableSeeds);
    return status;
}

// A whole number in plain decimal digits (no sign, point, exponent or
// hexadecimal), at most `max`.
bool ReadWhole(const char *text, unsigned long long max, unsigned long long *out) {
    unsigned long long value = 0;
    for (const char *c = text; *c; c++) {
        const unsigned digit = static_cast<unsigned>(*c - '0');
        if (digit > 9 || digit > max || value > (max - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    *out = value;
    return *text != '\0';
}

// A number in plain decimal digits, with a fraction or not: 60, 0.5.
bool ReadDecimal(const char *text, double *out) {
    std::string digits = text;
    const size_t point = digits.find('.');
    if (point != std::string::npos) {
        if (point == 0 || point + 1 == digits.size())
            return false;
        digits.erase(point, 1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *out = std::strtod(text, nullptr);
    return true;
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

int NoSuchGame(const char *name) {
    std::fprintf(stderr, "zav_solver: no game is called \"%s\"\n", name);
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    unsigned long long tables = 0, want = kMaxWinnableSeeds;
    double seconds = 120;
    bool budget = false, deal = false, games = false;
    bool printMoves = true;
    int autoPlay = -1;
    std::vector<const char *> args;
    for (int i = 1; i < argc; i++) {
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
        } else if (arg == "--tables" || arg == "--seconds" || arg == "--want" || arg == "--autoplay") {
            if (i + 1 == argc)
                return Usage(stderr, 2);
            const char *value = argv[++i];
            unsigned long long whole = 0;
            std::string wanted = "a whole number";
            bool read = false;
            if (arg == "--seconds") {
                wanted = "a number of seconds from 0 to " + std::to_string(kMaxSeconds) + " (such as 60 or 0.5)";
                read = ReadDecimal(value, &seconds) && seconds <= kMaxSeconds;
            } else if (arg == "--autoplay") {
                wanted = "0 or 1";
                read = ReadWhole(value, 1, &whole);
                autoPlay = static_cast<int>(whole);
            } else {
                read = ReadWhole(value, kMaxTables, arg == "--tables" ? &tables : &want);
            }
            if (!read) {
                std::fprintf(stderr, "zav_solver: %s takes %s, not \"%s\"\n", arg.c_str(), wanted.c_str(), value);
                return 2;
            }
        } else if (arg[0] == '-') {
            // No game's name starts with a dash, nor does a seed.
            return Usage(stderr, 2);
        } else {
            args.push_back(argv[i]);
        }
    }
    if (budget && args.size() == 1) {
        if (!FindGameByName(args[0]))
            return NoSuchGame(args[0]);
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
    if (budget || games || (deal && args.size() != 2) || args.size() < 2 || args.size() > 3)
        return Usage(stderr, 2);
    unsigned long long first = 0, last = 0;
    for (size_t a = 1; a < args.size(); a++) {
        if (!ReadWhole(args[a], kLastSeed, a == 1 ? &first : &last)) {
            std::fprintf(stderr, "zav_solver: a seed is a whole number from 0 to %u, not \"%s\"\n", kLastSeed, args[a]);
            return 2;
        }
    }
    if (args.size() == 2)
        last = first;
    if (last < first) {
        std::fprintf(stderr, "zav_solver: the last seed, %llu, is below the first, %llu\n", last, first);
        return 2;
    }
    const char *name = args[0];
    if (!FindGameByName(name))
        return NoSuchGame(name);
    HeadlessTable table;
    UsePlainPlaySettings();
    GameSearch g = SearchFor(name);
    g.search.maxTables = tables > 0 ? static_cast<long>(tables) : g.proofTables;
    g.search.maxSeconds = seconds;
    if (autoPlay >= 0)
        g.autoPlay = static_cast<unsigned char>(autoPlay);

    if (deal) {
        PrintDeal(name, static_cast<unsigned>(first), g);
        return 0;
    }
    std::vector<unsigned> proven;
    const size_t wanted = std::min(want, static_cast<unsigned long long>(kMaxWinnableSeeds));
    for (unsigned long long s = first; s <= last && proven.size() < wanted; s++) {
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
