// The current player's game in progress, kept as the player's 'save' record:
// the game, the deal's identity and every pile's cards as card bytes.
#pragma once

#include <cstddef>

class WEXCodec;
class WEXKeyFile;

// Whether a stored 'save' record is a deal the program takes up as it stands.
using SavedGameJudge = bool (*)(const WEXCodec &record);

class CSavePile {
public:
    static constexpr short kMaxCards = 104;
    short fCount = 0;
    unsigned char fCards[kMaxCards] = {};  // card bytes, card j at j - 1
};

class CSavedGame {
public:
    static constexpr size_t kRecordSize = 5960;
    static constexpr short kMaxPiles = 53;

    CSavedGame();
    virtual ~CSavedGame();

    // Empties the game: "No Game", no cards, seed and flags 0. The game id,
    // the winnable byte, the game-specific shorts and the challenge file
    // are kept.
    virtual void ISavedGame();
    // Reads the current player's record; a player without one, or with one
    // the judge (when given) refuses, has "No Game" with the current game id.
    virtual void Load(SavedGameJudge usable = nullptr);
    // Writes the record for the current player, giving it an id first.
    virtual void WriteFile();

    // The file and the player's record id (-1: none yet) that Load and
    // WriteFile use; the player code links them when a player becomes current.
    void SetPlayer(WEXKeyFile *file, short *saveKey);

    // The stored image. Get refuses a record of any other size than
    // kRecordSize (nothing changes then); otherwise every text comes back
    // NUL-terminated and a game id outside 0..kGameCount - 1 makes it
    // "No Game" (the id is left for Load to replace).
    void Put(WEXCodec &codec) const;
    bool Get(const WEXCodec &codec);
    bool HasGame() const;  // a name other than "No Game"

    char fGameName[50] = {};
    short fGameID = 0;
    int fDealSeed = 0;
    short fGameShort56 = 0;  // game-specific
    unsigned char fWon = 0;  // gGameWon as the deal was saved: 0 or 1, else damage (SavedGameUsable)
    unsigned char fWinnable = 0;
    unsigned char fCheated = 0;
    short fCheatCount = 0;
    CSavePile fPiles[kMaxPiles];  // pile k at k - 1
    unsigned char fChallenge = 0;
    short fGameShort5684 = 0;  // game-specific
    short fGameShort5686 = 0;  // game-specific
    char fChallengePath[256] = {};
    int fChallengeField = 0;

private:
    WEXKeyFile *fFile = nullptr;
    short *fSaveKey = nullptr;
};

extern CSavedGame gSavedGame;
