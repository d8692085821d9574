// What the games with a limited stock share: the deck with its count of
// redeals left, a stored count brought back into range, and the cheat that
// a click on the deck makes.
#pragma once

#include <functional>

#include "engine/CDeck.h"
#include "engine/CGame.h"

// Pile 1 of a game whose deck counts its redeals.
inline CDeckWithLimitedRedeal *LimitedDeck(const CGame *game) {
    return static_cast<CDeckWithLimitedRedeal *>(game->Pile(1));
}

// A value read from a saved game, kept within low..high: a damaged record
// must not leave the game in a state no play can reach.
inline short ClampStored(short stored, short low, short high) {
    return stored < low ? low : stored > high ? high : stored;
}

// A cheat click on the deck: confirmed by the press on card `card` of the
// deck, it counts as a cheat, plays its sound, does `deckAction`, lets
// autoplay run when `autoPlay` is set and the option is on, and leaves
// nothing to undo. A press let go outside plays the refusal sound.
void CheatOnTheDeck(CGame *game, short card, bool autoPlay, const std::function<void()> &deckAction);
