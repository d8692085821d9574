// The preferences file: the user's keyed record file with every record of
// the program, its 'pref' record and the winnable-seed lists.
#pragma once

#include <string>

#include "platform/WEXKeyFile.h"
#include "shell/PrefsData.h"

extern WEXKeyFile gDatabaseFile;
extern PrefsData *gPrefsData;

// Opens or creates the file, loads 'pref' and the 23 'Wins' lists (or
// first-run values) and sets the window size, its dimensions and the game.
short GetPreferences();
// Writes 'pref', the 23 'Wins' records and the current player; every tenth
// save also packs the file.
void SavePrefsData();
void DeletePrefsFile();
// A damaged file: error 7, the file moved aside as .bak, a fresh empty one.
void DeleteOldPrefsFileAndCreateNewEmptyOne(const char *path);
// A free id of that record type in the preferences file, or -1.
short FindUnusedKey(int type);
short CountPlayerRecords();  // 'plyr' records in the file
void ClosePreferences();
std::string PrefsFilePath();
// First-run window: the largest size whose table the screen holds, centred.
void FirstRunWindowFor(const WEXRect &screen, PrefsData *prefs);
// Moves the preferences file aside as path + ".bak" (an older .bak goes).
void MovePrefsFileAside();
