// The preferences file: the keyed record file of the user, its 'pref'
// record and the winnable-seed lists.
#pragma once

#include "platform/WEXGeometry.h"

struct PrefsData {
    short fNumPlayers = 0;
    short fCurrentPlayer = 0;
    WEXPoint fWindowPos;  // the table window's screen position
};

extern PrefsData *gPrefsData;

short GetPreferences();    // opens the file, loads 'pref' and 'Wins', sets gWindowSize
void SavePrefsData();      // 'pref', the 23 'Wins' records, the current player
short CountPlayerRecords();  // 'plyr' records in the file
void ClosePreferences();   // closes the keyed record file
// The winnable-seed list of a game: entry 0 is the count.
long *WinnableList(short gameId);
