// The players sharing one preferences file and the current one.
#pragma once

#include "shell/players/CPlayer.h"

constexpr short kMaxPlayers = 10;

extern CPlayer gPlayers[kMaxPlayers];
extern CPlayer *gPlayer;  // the current player; null while none exists
extern short gNumPlayers;
extern short gCurrentPlayer;

// Test seam: when set, it answers the name dialog (firstPlayer in; the name,
// or null for Cancel, out).
extern const char *(*gPlayerNameAnswerer)(unsigned char firstPlayer);

// The name dialog; name receives the entry (at most 20 characters and 21
// bytes), or string 803 when it is empty. Cancel leaves name as it was,
// except for the first player, who gets string 803.
char *GetPlayerName(char *name, unsigned char firstPlayer);
short FindPlayerIndex(const char *name);  // -1 when no player has that name
unsigned char DoesPlayerExist(const char *name);
// Adds a player and makes it current; an empty name asks for one.
void AddOnePlayer(const char *name, unsigned char greet);
void ChangeCurrentPlayer(const char *name, unsigned char saveOld);
void DeleteCurrentPlayer();
// Every 'plyr' record into the table. One found damaged only here, after
// start-up judged the file sound, has the file recovered as at start-up.
void LoadAllPlayers();
// The players of the file just opened, as the program starts: loaded, in
// the menu, or the first one asked for.
void SetUpPlayers();
void SetUpPlayersMenu();
