// Shell tests that keep a preferences file: the built resources and the
// per-user folder of the test's own HOME.
#pragma once

#include "engine/CGame.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/TableState.h"
#include "shell/flow/GameFlow.h"

inline void UseTestHomeAndData() {
    InitializeDB(ZAV_BUILT_DATA "/ZAV.txt");
    vantu_setgamename("ZAV");
    vantu_initpaths("zav");
}

// The current player ends one Klondike deal and has another in play, the
// deck turned once in each: what a real file holds for a player.
inline void EndOneKlondikeDealAndStartAnother() {
    gFlyingCardsOn = 0;
    gGameChoice = kKlondikeId;
    StartAGame(0, 0);
    gGame->FlipDeck(0);
    DoNewGameStuff(kKlondikeId, 11000, 0, 0);
    gGame->FlipDeck(0);
}
