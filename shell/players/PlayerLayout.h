// Where each field of the stored 'plyr' record lies: big-endian, in
// CPlayer's order, each offset following from the fields before it. The code
// and the tests that damage a field find it here; only the golden-bytes tests
// pin the numbers.
#pragma once

#include <cstddef>

#include "rendering/TableState.h"

// The statistics arrays are part of the stored record's fixed layout: their
// length stays 23 whatever the game count.
constexpr short kStatsGames = 23;
static_assert(kGameCount <= kStatsGames,
              "a game beyond the 23rd needs a new layout of the 'plyr' record that still reads the old one: "
              "see docs/ADDING-A-GAME.md");
constexpr short kMaxSongs = 100;

namespace player_layout {

constexpr size_t kArray = 4 * kStatsGames;  // one statistics array

constexpr size_t kKeys = 0;                                            // three shorts
constexpr size_t kName = kKeys + 3 * 2;                                // char[22]
constexpr size_t kStats = kName + 22;                                  // fWins to fWorstStreak
constexpr size_t kStreakFlags = kStats + 8 * kArray;                   // a byte a game
constexpr size_t kFastest = (kStreakFlags + kStatsGames + 3) / 4 * 4;  // fFastestWin to fCheats, after padding
constexpr size_t kDealTime = kFastest + 7 * kArray;
constexpr size_t kDealUndos = kDealTime + 3 * 4;  // two reserved ints between
constexpr size_t kOptions = kDealUndos + 4;       // fSoundOn to fBackgroundType
constexpr size_t kBackgroundName = kOptions + 7 * 2;
constexpr size_t kMoreOptions = kBackgroundName + 256;  // fAutoPlayUpOn to fLastFairScore
constexpr size_t kCompareName = kMoreOptions + 10 * 2;
constexpr size_t kNumSongs = kCompareName + 22;
constexpr size_t kSongs = kNumSongs + 2;  // 256 bytes a song
constexpr size_t kSongOnCD = kSongs + 256 * kMaxSongs;
constexpr size_t kNumPlayOrder = kSongOnCD + kMaxSongs;
constexpr size_t kPlayOrder = kNumPlayOrder + 2;  // a short a song
constexpr size_t kFollowsFocus = kPlayOrder + 2 * kMaxSongs;
constexpr size_t kExtPlayer = kFollowsFocus + 2;
constexpr size_t kMidiCmdLine = kExtPlayer + 2;
constexpr size_t kSize = kMidiCmdLine + 256;

// Players' files hold records of this size: a new layout reads them too.
static_assert(kSize == 27924,
              "the 'plyr' record changed size: records of 27924 bytes must still be read, as "
              "docs/ADDING-A-GAME.md says");

}  // namespace player_layout
