// Stand-in until players exist: one player named "Player", kept in memory only.
#include "shell/Players.h"

#include <cstring>

#include "shell/ZAVMenu.h"

CPlayer gPlayers[10];
CPlayer *gPlayer = nullptr;
short gNumPlayers = 0;
short gCurrentPlayer = 0;

void CPlayer::SaveToPrefs() {}
// An out-of-range gCurrentPlayer falls back to slot 0; gNumPlayers is not raised.
void LoadAllPlayers() { gPlayer = &gPlayers[gCurrentPlayer >= 0 && gCurrentPlayer < 10 ? gCurrentPlayer : 0]; }
void SetUpPlayersMenu() {}

void AddOnePlayer(const char *name, short) {
    if (gNumPlayers >= 10) return;
    CPlayer &p = gPlayers[gNumPlayers];
    // At most 31 characters are copied, so the zeroed last byte ends the name; a null or empty
    // name gives Player.
    strncpy(p.fName, name && name[0] ? name : "Player", sizeof p.fName - 1);
    gCurrentPlayer = gNumPlayers++;
    gPlayer = &p;
}

void ChangeCurrentPlayer(const char *name, short) {
    // When names repeat, the last match wins; no match keeps the current player.
    for (short i = 0; i < gNumPlayers; i++)
        if (strcmp(gPlayers[i].fName, name) == 0) {
            gCurrentPlayer = i;
            gPlayer = &gPlayers[i];
        }
    gZAVMenu.FixPlayerMenu();
}
