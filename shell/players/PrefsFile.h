// The preferences file itself: the user's keyed record file that holds every
// record of the program (Preferences.h reads and writes its records).
#pragma once

#include "platform/WEXKeyFile.h"

extern WEXKeyFile gDatabaseFile;

// Holds the file to the records the program writes there: its types, none
// larger than the largest of its type the program writes.
void LimitToPrefsRecords(WEXKeyFile &file);

// A free id of that record type in the preferences file, or -1.
short FindUnusedKey(int type);
