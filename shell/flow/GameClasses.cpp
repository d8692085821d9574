#include "shell/flow/GameClasses.h"

#include "games/GameTable.h"

CGame *(*gGameMakerForTest)(const char *) = nullptr;

CGame *NewGameOfName(const char *name) {
    return gGameMakerForTest ? gGameMakerForTest(name) : MakeGameByName(name);
}
