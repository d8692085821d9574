// Shell tests that keep a preferences file: the built resources and the
// per-user folder of the test's own HOME.
#pragma once

#include <cstdio>
#include <string>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"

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

// The program's start-up share that matters without a window: the file, the
// players (the first one named Ann), and the deal in play resumed, or else
// a Klondike deal.
inline void StartHeadless() {
    gPlayerNameAnswerer = [](unsigned char) -> const char * { return "Ann"; };
    gQuestionAnswerer = [](short) -> short { return 1; };  // no window to ask in
    GetPreferences();
    gWindowSize = 3;
    SetSizeGlobals();
    SetUpPlayers();
    gShowStatsAfterGame = 0;
    gFlyingCardsOn = 0;
    const bool resume = gSavedGame.HasGame();
    gGameChoice = resume ? gSavedGame.fGameID : kKlondikeId;
    StartAGame(resume ? 1 : 0, 0);
}

// Nothing of a file read or written before stays in memory, as in a new
// process: no game, no players, no winnable lists, an empty history, no
// saved game or challenge, and the file closed.
inline void ForgetThePreferences() {
    delete gGame;
    gGame = nullptr;
    gPlayer = nullptr;
    gNumPlayers = 0;
    gDatabaseFile.Close();
    for (CPlayer &p : gPlayers)
        p = CPlayer();
    for (WinnableList &list : gWinnableGames)
        list.clear();
    gUndoManager.IUndoManager();
    gSavedGame.ISavedGame();
    gPlayingChallengeGame = 0;
}

// As a new process finds it with no preferences file yet; the file's path.
inline std::string NoPrefsFileYet() {
    ForgetThePreferences();
    const std::string path = PrefsFilePath();
    std::remove(path.c_str());
    return path;
}
