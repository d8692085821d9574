// The stored image of a challenge: the 'chal' record of a challenge file.
// Challenge files come from other players: everything read is checked.
#pragma once

#include <cstddef>
#include <cstdint>

class WEXCodec;
class WEXKeyFile;

struct CChallengeRow {
    char fName[24];  // NUL-terminated
    int32_t fTime;   // seconds
    int32_t fScore;  // the game's score, sign-extended from 16 bits
};

class CChallengeRecord {
public:
    static constexpr size_t kRecordSize = 480;
    static constexpr short kMaxRows = 13;
    static constexpr short kRecordId = 123;
    static constexpr short kCancelled = -37;  // also: the file is no challenge file

    // This program writes a challenge file of 620 bytes (the header, a table
    // of 8 slots and the record); an old-layout file grows to about 1 KB when
    // its ranking is updated. A file from another player that is much larger,
    // or whose header claims more entries, is no challenge file and is
    // refused before its table is read.
    static constexpr long kMaxFileBytes = 64 << 10;
    static constexpr long kMaxEntries = 64;

    // Get refuses a record that breaks its bounds (a size other than 480, a
    // kind other than 1, rows outside 0..13) and leaves this object as it
    // was; otherwise every text comes back NUL-terminated.
    void Put(WEXCodec &c) const;
    bool Get(const WEXCodec &c);

    // Reads the challenge record of the file at path through file, opened
    // read-only and closed again. 0 on success; kKFBadSize for a record of
    // another size; kCancelled for a record that is no challenge; a key file
    // error otherwise.
    short ReadFrom(WEXKeyFile &file, const char *path);

    // Whether the file at path may be opened as a challenge file: 0 for a
    // regular file within the bounds above; kCancelled for a larger file or
    // a header that claims more entries; kKFOpenFailed when there is no
    // regular file to open. Only the header is read.
    static short CheckFile(const char *path);

    // A player name of the ranking as UTF-8 text to show.
    static void DisplayName(const CChallengeRow &row, char *out, size_t size);

    short fKind = 1;
    short fNumRows = 0;
    int32_t fSeed = 0;
    short fWinningScore = -1;
    char fGameName[50] = {};
    CChallengeRow fRows[kMaxRows] = {};
};

// Cuts a default challenge name to the room of a file name field (31 bytes):
// at a character boundary, with an ellipsis, and never with a folder separator.
void TidyChallengeName(char *name, size_t size);
