// The current player's game in progress, kept as the player's 'save' record.
#pragma once

class CSavePile {
public:
    short fCount = 0;
    unsigned char fCards[104] = {};  // card bytes, card j at j - 1
};

class CSavedGame {
public:
    CSavedGame();
    virtual ~CSavedGame();

    virtual void ISavedGame();
    virtual void Load();
    virtual void WriteFile();

    static constexpr int kRecordSize = 5960;

    char fGameName[50] = {};  // "No Game" when there is none
    short fGameID = 0;
    int fDealSeed = 0;
    short fGameShort56 = 0;  // game-specific
    unsigned char fWon = 0;
    unsigned char fWinnable = 0;
    unsigned char fCheated = 0;
    short fCheatCount = 0;
    CSavePile fPiles[53];
    unsigned char fChallenge = 0;
    short fGameShort5684 = 0;  // game-specific
    short fGameShort5686 = 0;  // game-specific
    char fChallengePath[256] = {};
    int fChallengeField = 0;
};

extern CSavedGame gSavedGame;
