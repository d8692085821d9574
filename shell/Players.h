// The players sharing one preferences file and the current one.
#pragma once

struct CPlayer {
    char fName[32] = {};
    long fGamesPlayed[23] = {};
    long fWinnableGamesPlayed[23] = {};
    long fWins[23] = {};
    long fCurrentStreak[23] = {};
    short fUndoCount[23] = {};
    long fCurrentGameTime = 0;  // seconds of the deal in play before this session
    short fCheatedScore = 0;    // the score frozen at a cheat
    void SaveToPrefs();  // the option globals into the player
};

extern CPlayer gPlayers[10];
extern CPlayer *gPlayer;  // the current player, or null
extern short gNumPlayers;
extern short gCurrentPlayer;

void LoadAllPlayers();
void SetUpPlayersMenu();
void AddOnePlayer(const char *name, short ask);
// The named player becomes the current one.
void ChangeCurrentPlayer(const char *name, short restore);
