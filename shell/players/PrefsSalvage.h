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
    bool pref = false;                 // the 'pref' record is among them
};

// 'pref', the 'Wins' lists, each 'plyr' with its 'save', 'undh' and 'undm',
// and the background catalogue (which needs the 'pref' record's counts).
// A record that fails its check is left behind; nothing is mended.
PrefsSalvage SalvagePrefsFile(const char *path);

// Makes a new file at path holding the records: written whole under another
// name first and then linked into place, so that a process killed meanwhile
// leaves either no file or a whole one, and an existing file is never
// replaced. False when it could not be made.
bool MakePrefsFileWith(const std::string &path, const std::vector<SalvagedRecord> &records);
