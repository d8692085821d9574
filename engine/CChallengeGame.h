// A challenge: one deal carried from player to player in a file of its own,
// with the game, the deal's seed and a ranking of up to 13 results.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WEXFileSpec.h"
#include "platform/WEXKeyFile.h"

class WEXCodec;

struct CChallengeRow {
    char fName[24];  // NUL-terminated
    int32_t fTime;   // seconds
    int32_t fScore;  // the game's score, sign-extended from 16 bits
};

class CChallengeGame {
public:
    static constexpr size_t kRecordSize = 480;
    static constexpr short kMaxRows = 13;
    static constexpr short kRecordId = 123;
    static constexpr short kCancelled = -37;  // also: the file is no challenge file

    virtual ~CChallengeGame() = default;

    // Reads the file named by gChallengeFileSpec (chosen in a dialog first
    // with askUser 1) and selects its game; 0 on success.
    virtual short Load(unsigned char askUser);
    // Writes the record into the file named by spec; 0 on success.
    virtual short WriteFile(WEXFileSpec *spec, unsigned char create);

    void IChallengeGame();
    // Enters the current player's result into the ranking and writes the file.
    void UpdateChallengeStats();
    // The default file name into out (at least 64 bytes).
    void MakeFilestring(char *out, unsigned char withResult);
    void SaveGameAsChallengeGame(unsigned char withResult);

    // The stored image. Get refuses a record that breaks its bounds (a kind
    // other than 1, rows outside 0..13) and leaves this object as it was;
    // otherwise every text comes back NUL-terminated.
    void Put(WEXCodec &c) const;
    bool Get(const WEXCodec &c);

    // Reads the challenge record of the file at path, opened read-only. 0 on
    // success; kKFBadSize for a record of another size; kCancelled for a
    // record that is no challenge; a key file error otherwise.
    short ReadFrom(const char *path);

    // Puts a result into the ranking as its order asks: the row it took, or
    // -1 when a full ranking keeps its rows.
    short EnterResult(const char *name, short score, int32_t time);

    // A player name of the ranking as UTF-8 text to show.
    static void DisplayName(const CChallengeRow &row, char *out, size_t size);

    short fKind = 1;
    short fNumRows = 0;
    int32_t fSeed = 0;
    short fWinningScore = -1;
    char fGameName[50] = {};
    CChallengeRow fRows[kMaxRows] = {};

private:
    short EnterPlayersResult();  // the current player's score and time, entered
    bool ComesBefore(const CChallengeRow &a, const CChallengeRow &b);
};

extern CChallengeGame gChallengeGame;
extern WEXKeyFile gChallengeFile;
extern WEXFileSpec gChallengeFileSpec;

// Cuts a default challenge name to the room of the file name field: at a
// character boundary, with an ellipsis, and never with a folder separator.
void TidyChallengeName(char *name, size_t size);
