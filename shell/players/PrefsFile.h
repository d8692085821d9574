// The preferences file itself: the user's keyed record file that holds every
// record of the program (Preferences.h reads and writes its records).
#pragma once

#include "engine/WinnableSeeds.h"
#include "platform/WEXKeyFile.h"

extern WEXKeyFile gDatabaseFile;

// Holds the file to the records the program writes there: its types, none
// larger than the largest of its type the program writes.
void LimitToPrefsRecords(WEXKeyFile &file);

// A free id of that record type in the preferences file, or -1.
short FindUnusedKey(int type);

// A game's winnable-seed list as a first run builds it, from its string:
// the file's list starts so and only grows.
WinnableList DefaultSeeds(short game);
