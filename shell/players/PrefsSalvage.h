// What a damaged preferences file still holds: every record that passes its
// own checks, to be carried into the file that replaces it.
#pragma once

#include <string>
#include <vector>

#include "platform/WEXKeyFile.h"

struct SalvagedRecord {
    KeyFileRecordType type;
    short id;
    std::vector<unsigned char> bytes;
};

struct PrefsSalvage {
    std::vector<SalvagedRecord> records;
    std::vector<std::string> players;  // names of the players carried, in record order
    std::vector<std::string> mended;   // those of them whose records were mended
    bool pref = false;                 // the 'pref' record is among them
};

// The open file at path is sound when it reads every record that a salvage
// of it would carry over, byte for byte, and holds no player the salvage
// would leave behind: a header whose count hides entries, or a player record
// that fails its check, is damage.
bool PrefsFileHoldsWhatSalvageFinds(WEXKeyFile &file, const char *path);

// 'pref', the 'Wins' lists, each 'plyr' with its 'save', 'undh' and 'undm',
// and the background catalogue (which needs the 'pref' record's counts).
// Of several entries of one key, the first whose record passes its check is
// taken, those whose bytes no other entry claims tried first. A record that
// fails its check is left behind, except a player's (its own key, the
// program's size, a name no other player has), which is mended. A player
// naming a saved game or undo history that a player before it names gets a
// copy of them under keys of its own, and counts as mended.
PrefsSalvage SalvagePrefsFile(const char *path);
