// How the whole-program mouse test (tests/shell/shell_games_by_mouse_test.cpp)
// meets each game, by the game's name. That test plays every game of the
// table of games; the agreement test, which needs no display, checks that
// each game has its row here.
#pragma once

#include <cstring>

// What the mouse test does with the deck while no card can move.
enum class MouseDeck {
    kTurn,          // turns it, and turns the waste back over when it is empty
    kTurnNoRedeal,  // turns it while it holds cards (a redeal would deal anew)
    kPress          // at the deal, presses it once: the press turns it
};

struct MousePlay {
    const char *name;
    MouseDeck deck;
    bool pairs = false;    // the moved card goes off the table with its partner
    bool refills = false;  // an emptied pile is filled again at once
};

inline constexpr MousePlay kMousePlays[] = {
    {"Alisa", MouseDeck::kPress},
    {"Baker's Dozen", MouseDeck::kPress},
    {"Black Hole", MouseDeck::kPress},
    {"Bristol", MouseDeck::kPress},
    {"Calculation", MouseDeck::kPress},
    {"Canfield", MouseDeck::kTurn, false, true},
    {"Carpet", MouseDeck::kPress},
    {"Casino Klondike", MouseDeck::kTurn},
    {"Eight Off", MouseDeck::kTurn},
    {"Forty Thieves", MouseDeck::kTurn},
    {"FreeCell", MouseDeck::kTurn},
    {"Golf", MouseDeck::kTurnNoRedeal},
    {"Klondike", MouseDeck::kTurn},
    {"Montana", MouseDeck::kTurnNoRedeal},
    {"Poker Square", MouseDeck::kTurnNoRedeal},
    {"Pyramid", MouseDeck::kTurnNoRedeal, true},
    {"Spider", MouseDeck::kTurn},
    {"Spiderette", MouseDeck::kTurn},
    {"Three Shuffles", MouseDeck::kTurnNoRedeal},
    {"Towers", MouseDeck::kTurn},
    {"Westcliff", MouseDeck::kTurn},
    {"Whitehead", MouseDeck::kTurn},
    {"Yukon", MouseDeck::kTurn},
};

// The row of that game, or null.
inline const MousePlay *MousePlayOf(const char *name) {
    for (const MousePlay &play : kMousePlays)
        if (std::strcmp(play.name, name) == 0)
            return &play;
    return nullptr;
}
