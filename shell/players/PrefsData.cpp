/*
 * Converts the 'pref' record between PrefsData and its fixed byte layout. Put writes every field
 * at its offset through a WEXCodec. Get refuses a record of the wrong size or version before
 * changing anything, and otherwise reads every field back and clamps it into range.
 */
#include "shell/players/PrefsData.h"

#include "platform/WEXCodec.h"
#include "rendering/TableState.h"

namespace {

// Each field starts where the one before it ends. The 22-byte name runs from 18 to 40, the 200
// paths of 256 bytes run from 46 to 51246, and the last time starts at 51260 and ends at 51264,
// which is kRecordSize. Moving one field moves every offset after it.
constexpr size_t kVersionAt = 0, kSize = 2, kWidth = 4, kHeight = 8, kPosV = 12, kPosH = 14, kGame = 16,
                 kName = PrefsData::kPlayerNameAt, kPlayers = 40, kCounter = 42, kPathCount = 44, kPaths = 46,
                 kPictures = 51246, kPatterns = 51248, kGradients = 51250, kCDTime = 51252, kDataTime = 51256,
                 kUserTime = 51260;

// Clamps into the range low to high, inclusive: Clip(12, 0, 10) gives 10.
short Clip(short value, short low, short high) { return value < low ? low : value > high ? high : value; }

}  // namespace

void PrefsData::Put(WEXCodec &c) const {
    c.Put16(kVersionAt, static_cast<uint16_t>(fVersion));
    c.Put16(kSize, static_cast<uint16_t>(fWindowSize));
    c.Put32(kWidth, static_cast<uint32_t>(fTableWidth));
    c.Put32(kHeight, static_cast<uint32_t>(fTableHeight));
    c.Put16(kPosV, static_cast<uint16_t>(fWindowPos.v));
    c.Put16(kPosH, static_cast<uint16_t>(fWindowPos.h));
    c.Put16(kGame, static_cast<uint16_t>(fGameID));
    c.PutBytes(kName, fPlayerName, sizeof fPlayerName);
    c.Put16(kPlayers, static_cast<uint16_t>(fNumPlayers));
    c.Put16(kCounter, static_cast<uint16_t>(fSaveCounter));
    c.Put16(kPathCount, static_cast<uint16_t>(fNumBackgroundPaths));
    c.PutBytes(kPaths, fBackgroundPaths, sizeof fBackgroundPaths);
    c.Put16(kPictures, static_cast<uint16_t>(fPictureCount));
    c.Put16(kPatterns, static_cast<uint16_t>(fPatternCount));
    c.Put16(kGradients, static_cast<uint16_t>(fGradientCount));
    c.Put32(kCDTime, static_cast<uint32_t>(fCDFolderTime));
    c.Put32(kDataTime, static_cast<uint32_t>(fDataFolderTime));
    c.Put32(kUserTime, static_cast<uint32_t>(fUserFolderTime));
}

bool PrefsData::Get(const WEXCodec &c) {
    // Both checks come before any field is set, so a refused record leaves the struct as it was.
    if (c.size() != kRecordSize || c.GetS16(kVersionAt) != kVersion)
        return false;
    fVersion = kVersion;
    fWindowSize = c.GetS16(kSize);
    // A size of 0 means none was stored. GetPreferences then picks a first-run window but keeps
    // the stored position.
    if (fWindowSize < 1 || fWindowSize > 7)
        fWindowSize = 0;
    fTableWidth = c.GetS32(kWidth);
    fTableHeight = c.GetS32(kHeight);
    fWindowPos.v = c.GetS16(kPosV);
    fWindowPos.h = c.GetS16(kPosH);
    fGameID = c.GetS16(kGame);
    if (fGameID < 0 || fGameID >= kGameCount)
        fGameID = kKlondikeId;
    c.GetBytes(kName, fPlayerName, sizeof fPlayerName);
    // The stored bytes need not end in a NUL, so the last byte is forced to one.
    fPlayerName[sizeof fPlayerName - 1] = 0;
    fNumPlayers = Clip(c.GetS16(kPlayers), 0, kMaxPlayers);
    fSaveCounter = Clip(c.GetS16(kCounter), 0, 9);
    fNumBackgroundPaths = Clip(c.GetS16(kPathCount), 0, kMaxBackgroundPaths);
    c.GetBytes(kPaths, fBackgroundPaths, sizeof fBackgroundPaths);
    for (auto &path : fBackgroundPaths)
        path[sizeof path - 1] = 0;
    // The catalogue checks its own list counts against its records.
    fPictureCount = c.GetS16(kPictures);
    fPatternCount = c.GetS16(kPatterns);
    fGradientCount = c.GetS16(kGradients);
    fCDFolderTime = c.GetS32(kCDTime);
    fDataFolderTime = c.GetS32(kDataTime);
    fUserFolderTime = c.GetS32(kUserTime);
    return true;
}
