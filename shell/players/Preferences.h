// The preferences file: the user's keyed record file with every record of
// the program, its 'pref' record and the winnable-seed lists.
#pragma once

#include <string>

#include "platform/WEXKeyFile.h"
#include "shell/players/PrefsData.h"
#include "shell/players/PrefsFile.h"

extern PrefsData *gPrefsData;
// Nothing of this run is kept: the file could only be read, or not at all,
// or it was damaged and could not be replaced.
extern bool gPrefsReadOnly;

// Opens or creates the file, loads 'pref' and the 'Wins' lists, one per game (or
// first-run values) and sets the window size, its dimensions and the game.
short GetPreferences();
// Writes 'pref', the 'Wins' records and the current player; every tenth
// save also packs the file.
void SavePrefsData();
// Deletes the file, holding its lock: while another copy has it, says that
// the program is already running and ends.
void DeletePrefsFile();
short WritePrefsRecord();  // the 'pref' record alone; the file's status
// Reads the background catalogue from the file, or rebuilds it there.
void InitBackgroundCatalogue();
// A damaged file: kept under the first free backup name and replaced by a
// new file holding every record that passes its own checks (firstRun's
// 'pref' record when the old one does not), then error 7 naming the players
// recovered and the backup. Through a symbolic link, the file it leads to is
// kept and replaced beside it. The file stays locked throughout. Where it
// cannot be replaced it is left as it is, and this run plays on those
// records, keeps nothing and says why.
void DeleteOldPrefsFileAndCreateNewEmptyOne(const char *path, const PrefsData &firstRun);
// The same for a damage found only after start-up judged the file sound (a
// player record as the players load), keeping this run's 'pref' record where
// the file holds none sound; gPrefsData stays, but for the current player's
// name when the recovery mended it: he stays current under his new name.
void RecoverDamagedPrefsFile();
// Tells the player once that nothing will be saved, when the file could not
// be opened for writing, a damaged one was left as it is (and why), or a save
// ran out of room: on the table, or on standard error at the end.
void TellIfNothingIsSaved(bool onTable);
short CountPlayerRecords();  // 'plyr' records in the file
void ClosePreferences();
std::string PrefsFilePath();
// First-run window: the largest size whose table the screen holds, centred.
void FirstRunWindowFor(const WEXRect &screen, PrefsData *prefs);
