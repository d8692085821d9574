// How the won-deal search plays each game, by menu name: which moves it
// tries and in what order, what besides the cards tells two tables apart, and
// whether autoplay is on while it looks. The game tests and the deal solver
// (tools/solver) share these, and a deal is dealt for both as the program
// deals it from a seed.
#pragma once

#include <memory>

#include "engine/CGame.h"
#include "tests/support/engine/WinSearch.h"

struct GameSearch {
    WinSearch search;
    // Autoplay while searching. A win found with it on is one a player wins
    // either way: with autoplay off the player makes its moves by hand.
    unsigned char autoPlay = 1;
};

// The settings for the game of a menu name (the plain search for a name
// that has none of its own).
GameSearch SearchFor(const char *menuName);

// The game of a menu name dealt from `seed` as the program deals it, with
// autoplay as given and an empty undo history; it is gGame until it goes.
// Null for a name no game answers to. The caller keeps a headless table
// (RecordingTable) for the game to draw on.
std::unique_ptr<CGame> DealForSearch(const char *menuName, unsigned seed, unsigned char autoPlay);
