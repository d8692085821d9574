#include "shell/players/PrefsFile.h"

#include "engine/RecordKeys.h"

WEXKeyFile gDatabaseFile;

short FindUnusedKey(int type) { return ::FindUnusedKey(gDatabaseFile, type); }
