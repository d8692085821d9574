/*
 * Runs the deck cheat of the limited-stock games: the press on the deck must be confirmed first,
 * then the cheat is counted, the game's own deck action runs and the undo history restarts.
 */
#include "games/LimitedStock.h"

#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "rendering/ZAVServices.h"

void CheatOnTheDeck(CGame *game, short card, bool autoPlay, const std::function<void()> &deckAction) {
    if (!game->Pile(1)->TrackMouse(card)) {
        gServices().PlaySound(7001);
        return;
    }
    game->fCheated = 1;
    game->fCheatCount++;
    gServices().PlaySound(7000);
    deckAction();
    if (autoPlay && gAutoPlayUpOn)
        game->SmartAutoPlay();
    gUndoManager.IUndoManager();
    gMovedACard = 1;
}
