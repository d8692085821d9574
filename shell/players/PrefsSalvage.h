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
    std::vector<std::string> lost;     // those whose deal in play or undo history is left behind
    bool pref = false;                 // the 'pref' record is among them
    // The current player's name as the 'pref' record gave it and as kept,
    // when his name was mended; empty otherwise.
    std::string currentWas, currentNow;
};

// The open file at path is sound when it reads every record that a salvage
// of it would carry over, byte for byte, and holds no player, deal in play or
// undo history the salvage would leave behind: a header whose count hides
// entries, a player record that fails its check, or a deal the loader would
// refuse, is damage.
bool PrefsFileHoldsWhatSalvageFinds(WEXKeyFile &file, const char *path);

// 'pref', the 'Wins' lists, each 'plyr' with its 'save', 'undh' and 'undm',
// and the background catalogue (which needs the 'pref' record's counts).
// Each record is judged by its contents as the program would use them: a
// saved game as the loader takes one up (SavedGameUsable), an undo history
// as one written for that deal's game, a player as Sound says. Of several
// entries of one key, the first whose record passes is taken, tried in the
// order the key file finds likeliest (EntriesLikeliestFirst), those the
// program writes as they are before the others: a player's own record before
// a copy of another player's under its key, a winnable list no shorter than
// its game's default one, undo moves whose unused first record is as
// written. Two that pass and that nothing else tells apart give the one
// further into the file, which is the newer. A record that fails its check
// is left behind, except a player's (its own key, the program's size, the
// compare name every player is given), which is mended. Of more than ten
// players, ten are kept, the current one first. A player whose name another
// player has gets one of its own, with a number; one naming a saved game or
// undo history that a player before it names gets a copy of them under keys
// of its own; either counts as mended. The 'pref' record names the current
// player by his name as mended. A player whose deal in play or undo history
// is in the file but fails its check has lost it, and so has one whose
// table entry names it but holds no record (WEXKeyFile::LeftOut).
PrefsSalvage SalvagePrefsFile(const char *path);
