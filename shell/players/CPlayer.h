// One player: record keys, name, statistics per game id, the deal in
// progress, options, looks and songs. Stored as the 'plyr' record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/players/PlayerLayout.h"

class WEXCodec;

// The name dialog takes no more characters.
constexpr int kMaxNameChars = 20;

// A name as the program keeps it, into name (22 bytes): text that is UTF-8
// but for a last character cut inside it without that character (unless it
// reads as a name typed in Latin-1), other text that is not UTF-8 read as
// Latin-1, each control character (C0 or C1) a space, no
// blank at either end (a name of blanks only stays one), cut to 21 bytes at
// a character boundary. Typed names and damaged stored ones alike: a stored
// name holding a control character is damage.
void MendName(char *name, const char *text);
// Into name (22 bytes): the kept name text with " n" after it, the text cut
// at a character boundary so that both fit. A player's name that another
// player has becomes one of its own so.
void NumberName(char *name, const char *text, int n);
// The name a player who gives none is given: string 803, "Player" when the
// data lacks it.
const char *DefaultPlayerName();

struct CPlayer {
    static constexpr size_t kRecordSize = player_layout::kSize;

    short fPlyrKey = 0;  // ids of the player's records; -1: none yet
    short fSaveKey = 0;
    short fUndoKey = 0;
    char fName[22] = {};
    // Statistics, per game id.
    int32_t fWins[kStatsGames] = {};
    int32_t fGamesPlayed[kStatsGames] = {};
    int32_t fDealsEnded[kStatsGames] = {};
    int32_t fScoreSum[kStatsGames] = {};
    int32_t fTimeSum[kStatsGames] = {};
    int32_t fStreak[kStatsGames] = {};  // n wins in a row, or -n losses
    int32_t fBestStreak[kStatsGames] = {};
    int32_t fWorstStreak[kStatsGames] = {};
    char fStreakRecordFlag[kStatsGames] = {};
    int32_t fFastestWin[kStatsGames] = {};  // seconds; Poker Square: best score
    int32_t fAWGamesPlayed[kStatsGames] = {};
    int32_t fAWWins[kStatsGames] = {};
    int32_t fUndoSum[kStatsGames] = {};
    int32_t fReservedStats[kStatsGames] = {};
    int32_t fCheatedWins[kStatsGames] = {};
    int32_t fCheats[kStatsGames] = {};
    // The deal in progress.
    int32_t fDealTime = 0;  // seconds before the play clock's running period
    int32_t fDealUndos = 0;
    // Options: 0 or 1.
    short fSoundOn = 0;
    short fMusicOn = 0;
    short fShowQuickHelp = 0;
    short fLeftHanded = 0;
    short fWinnableGamesOn = 0;
    short fFlyingCardsOn = 0;
    short fBackgroundType = 0;
    char fBackgroundName[256] = {};
    short fAutoPlayUpOn = 0;
    short fShowStatsAfterGame = 0;
    short fShowScore = 0;
    short fShowPlayableCards = 0;
    short fAskIfTheyWantToGiveUp = 0;
    short fPlayRandomGames = 0;
    short fUseWeaselVoice = 0;
    short fAltCardFaces = 0;
    short fMusicVolume = 0;
    short fLastFairScore = 0;  // the score frozen at a cheat
    char fCompareName[22] = {};
    short fNumSongs = 0;
    char fSongs[kMaxSongs][256] = {};
    char fSongOnCD[kMaxSongs] = {};
    short fNumPlayOrder = 0;
    short fPlayOrder[kMaxSongs] = {};
    short fMusicFollowsFocus = 0;
    short fUseExtMIDIPlayer = 0;
    char fMidiCmdLine[256] = {};

    void Put(WEXCodec &codec) const;
    // False when the record is not kRecordSize bytes. Otherwise the song
    // counts are clipped to 0..100, play-order entries that name no song
    // become -1 and every text ends in a NUL.
    bool Get(const WEXCodec &codec);
    // True when the record stored under id holds only what the program
    // writes: its own key (or -1), a non-empty printable name, counters that
    // never went below 0, options of 0 or 1, songs and play order within
    // their tables and every text ending in its field. One that is not is
    // damage.
    static bool Sound(const WEXCodec &codec, short id);
    // Brings a record that is a player's back into what Sound takes: options
    // and counts into their ranges, counters below 0 to 0, texts ended in
    // their fields, the name mended as a typed one, keys out of range to -1.
    // A name that mends to blanks and nothing a player can see (it held
    // control characters and nothing else) becomes unnamed, the name of a
    // player who gives none (DefaultPlayerName).
    // False, with nothing changed, when it is no player's: another size,
    // another key than id, another compare name than the one IPlayer gives,
    // or a name that mends to nothing.
    static bool Mend(WEXCodec &codec, short id, const char *unnamed);

    void IPlayer(const char *name);
    void UsePrefs();
    void SaveToPrefs();
    void SaveStatsToPrefs();
};

// The option globals from a player record, and back.
void LoadPlayerOptions(const CPlayer &player);
void StorePlayerOptions(CPlayer *player);
