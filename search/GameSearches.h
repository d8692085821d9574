// How the won-deal search plays each game, by menu name: which moves it
// tries and in what order, what besides the cards tells two tables apart, and
// whether autoplay is on while it looks. The game tests and the deal solver
// (tools/solver) share these, and a deal is dealt for both as the program
// deals it from a seed.
#pragma once

#include <memory>

#include "engine/CGame.h"
#include "search/WinSearch.h"

struct GameSearch {
    WinSearch search;
    // Autoplay while searching. A win found with it on is one a player wins
    // either way: with autoplay off the player makes its moves by hand.
    unsigned char autoPlay = 1;
    // The winnable-deal list's budget: tables per seed, which decide a proof
    // (so a rerun makes the same list), and the last seed tried from 1.
    long proofTables = 20000;
    unsigned lastSeed = 1000;
};

// The settings for the game of a menu name (the plain search for a name
// that has none of its own).
GameSearch SearchFor(const char *menuName);

// Whether the game of a menu name has settings of its own.
bool HasSearchSettings(const char *menuName);

// The game of a menu name dealt from `seed` as the program deals it, with
// autoplay as given and an empty undo history; it is gGame until it goes.
// Null for a name no game answers to. The caller keeps a table for the game
// to draw on (HeadlessTable).
std::unique_ptr<CGame> DealForSearch(const char *menuName, unsigned seed, unsigned char autoPlay);
