// The 'pref' record: the window, the last game, the current player's name,
// the save counter and the background catalogue's own fields.
#pragma once

#include <cstddef>

#include "platform/WEXGeometry.h"

class WEXCodec;

struct PrefsData {
    static constexpr size_t kRecordSize = 51264;
    static constexpr short kVersion = 1;
    static constexpr short kMaxPlayers = 10;
    static constexpr short kMaxBackgroundPaths = 200;
    static constexpr size_t kPlayerNameAt = 18;  // where the record holds fPlayerName

    PrefsData() { fWindowPos.Set(0, 0); }

    short fVersion = kVersion;
    short fWindowSize = 0;  // 1 to 7; 0 when a stored record named none
    int fTableWidth = 0;
    int fTableHeight = 0;
    WEXPoint fWindowPos;  // screen position of the table window, kept on close
    short fGameID = 13;
    char fPlayerName[22] = {};
    short fNumPlayers = 0;
    short fSaveCounter = 0;  // 0 to 9
    short fNumBackgroundPaths = 0;
    char fBackgroundPaths[kMaxBackgroundPaths][256] = {};
    short fPictureCount = 0;
    short fPatternCount = 0;
    short fGradientCount = 0;
    int fCDFolderTime = 0;
    int fDataFolderTime = 0;
    int fUserFolderTime = 0;

    void Put(WEXCodec &codec) const;
    // False for a record the file must be replaced for: another size than
    // kRecordSize or another version than 1 (nothing changes then).
    // Otherwise every field is taken and brought into its range: a window
    // size outside 1..7 becomes 0, a game id outside 0..kGameCount - 1 becomes
    // Klondike, the counts are clipped, and every text ends in a NUL.
    bool Get(const WEXCodec &codec);
};
