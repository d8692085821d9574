/*
 * Raises gDoingUndo around the game's two set-up calls so dealing records no undo steps, then
 * optionally restarts the undo history.
 */
#include "games/BeginDeal.h"

#include "engine/CGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"

void BeginDeal(CGame &game, unsigned char restoring, unsigned char restart, bool startUndoHistory) {
    gGame = &game;
    gDoingUndo = 1;
    game.ITheGame(restoring);
    game.IGame(restart);
    gDoingUndo = 0;
    if (startUndoHistory)
        gUndoManager.IUndoManager();
}
