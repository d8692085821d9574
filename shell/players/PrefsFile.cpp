/*
 * Defines the preferences key file shared by the whole program. It caps each record type it may
 * hold by size, and caps 'plyr' records by count. It also finds free keys in that file and builds
 * each game's default winnable-seed list from a string resource.
 */
#include "shell/players/PrefsFile.h"

#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/RecordKeys.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXResources.h"
#include "rendering/CBackgroundManager.h"
#include "shell/players/CPlayer.h"
#include "shell/players/PrefsData.h"
#include "shell/questions/TextIds.h"

WEXKeyFile gDatabaseFile;

namespace {

// A background list holds at most kMaxPerList entries; an undo history at
// most kMaxRecords moves after its first record. The program holds ten
// players.
constexpr long kBackgroundList = CBackgroundManager::kMaxPerList * static_cast<long>(kBGInfoSize);
// Each entry caps the size of one record type. The 'plyr' entry also caps the count at the ten
// players the program holds.
const WEXKeyLimit kPrefsRecordLimits[] = {
    {KeyFileType("pref"), PrefsData::kRecordSize},
    {KeyFileType("Wins"), 4 * (1 + kMaxWinnableSeeds)},
    {KeyFileType("plyr"), CPlayer::kRecordSize, PrefsData::kMaxPlayers},
    {KeyFileType("save"), CSavedGame::kRecordSize},
    {KeyFileType("undh"), CUndoManager::kHeaderSize},
    {KeyFileType("undm"), (CUndoManager::kMaxRecords + 1L) * static_cast<long>(CUndo::kStoredSize)},
    {KeyFileType("bgPt"), kBackgroundList},
    {KeyFileType("bgPP"), kBackgroundList},
    {KeyFileType("bgGr"), kBackgroundList},
};

}  // namespace

void LimitToPrefsRecords(WEXKeyFile &file) {
    // The count is taken from the array itself, so an entry added above is included.
    file.SetRecordLimits(kPrefsRecordLimits, sizeof kPrefsRecordLimits / sizeof kPrefsRecordLimits[0]);
}

// The leading :: calls the global overload that takes a file, not this function, so there is no
// recursion.
short FindUnusedKey(int type) { return ::FindUnusedKey(gDatabaseFile, type); }

WinnableList DefaultSeeds(short game) {
    char *text = nullptr;
    // The string id is kFirstWinnableList plus the game index. A string that cannot be found gives
    // an empty list.
    return GetStringResource(static_cast<short>(text_id::kFirstWinnableList + game), &text) ? SeedsFromText(text)
                                                                                            : WinnableList();
}
