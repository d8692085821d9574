// A challenge: one deal carried from player to player in a file of its own,
// with the game, the deal's seed and a ranking of up to 13 results.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/ChallengeRecord.h"
#include "platform/WEXFileSpec.h"
#include "platform/WEXKeyFile.h"

class CChallengeGame : public CChallengeRecord {
public:
    virtual ~CChallengeGame() = default;

    // Reads the file named by gChallengeFileSpec (chosen in a dialog first
    // with askUser 1) and selects its game; 0 on success.
    virtual short Load(unsigned char askUser);
    // Chooses the file into *spec (in a dialog with askUser 1), then reads
    // and checks it into this record, leaving the challenge in play alone:
    // 0 with its game's id in *game, or the refusal, already shown.
    short ReadChosen(WEXFileSpec *spec, unsigned char askUser, short *game);
    // Writes the record into the file named by spec; 0 on success.
    virtual short WriteFile(WEXFileSpec *spec, unsigned char create);

    void IChallengeGame();
    // Enters the current player's result into the ranking and writes the file.
    void UpdateChallengeStats();
    // The default file name into out (256 bytes).
    void MakeFilestring(char *out, unsigned char withResult);
    void SaveGameAsChallengeGame(unsigned char withResult);

    // Puts a result into the ranking as its order asks: the row it took, or
    // -1 when a full ranking keeps its rows.
    short EnterResult(const char *name, short score, int32_t time);

private:
    short EnterPlayersResult();  // the current player's score and time, entered
    bool ComesBefore(const CChallengeRow &a, const CChallengeRow &b);
};

extern CChallengeGame gChallengeGame;
extern WEXKeyFile gChallengeFile;
extern WEXFileSpec gChallengeFileSpec;
