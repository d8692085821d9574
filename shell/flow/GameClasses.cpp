/*
 * Makes a game object by name, through the game table or, when set, a test maker whose object then
 * gets that name's traits.
 */
#include "shell/flow/GameClasses.h"

#include "games/GameTable.h"

CGame *(*gGameMakerForTest)(const char *) = nullptr;

CGame *NewGameOfName(const char *name) {
    if (!gGameMakerForTest)
        return MakeGameByName(name);
    CGame *game = gGameMakerForTest(name);
    GiveTraitsOfName(game, name);
    return game;
}
