/*
 * Opens the user's keyed record file in the preference folder and turns its 'pref' record and
 * per-game 'Wins' records into gPrefsData, gWinnableGames and the window and game globals;
 * SavePrefsData writes them back. GetPreferences must run first, since saving needs the
 * gDatabaseFile and gPrefsData it sets. A missing 'pref' record or an unreachable file gives
 * first-run values: game 13, a window fitted to the screen, and seed lists from the string
 * resources. A damaged file is moved aside and replaced by an empty one. An unreachable file keeps
 * nothing.
 */
#include "shell/Preferences.h"

#include <gdk/gdk.h>
#include <glib.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>

#include "engine/RecordKeys.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXApp.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/GameFlow.h"
#include "shell/Players.h"
#include "shell/Questions.h"
#include "rendering/WindowSizes.h"

WEXKeyFile gDatabaseFile;
PrefsData *gPrefsData = nullptr;

namespace {

// 'pref' is keyed by 0 and each 'Wins' record by its game id.
const KeyFileRecordType kPrefType = KeyFileType("pref");
const KeyFileRecordType kWinsType = KeyFileType("Wins");
const KeyFileRecordType kPlyrType = KeyFileType("plyr");
// gGameChoice on a first run or after the file was reset.
constexpr short kFirstRunGame = 13;

bool IsDirectory(const char *path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat does not follow links, so a dangling symbolic link still counts as present and is what
// gets renamed.
bool FileExists(const std::string &path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Reads string resource 11000 + game (11005 for game 5); a failed lookup gives an empty list.
WinnableList DefaultSeeds(short game) {
    char *text = nullptr;
    return GetStringResource(static_cast<short>(11000 + game), &text) ? SeedsFromText(text) : WinnableList();
}

// Without a default GDK screen there is nothing to measure, so size 1 is set and fWindowPos keeps
// its value.
void FirstRunWindow(PrefsData *prefs) {
    WEXRect screen(0, 0, 0, 0);
    if (!gdk_screen_get_default()) {
        prefs->fWindowSize = 1;  // no screen: nothing will be shown
        return;
    }
    GetMainScreen(&screen);
    FirstRunWindowFor(screen, prefs);
}

// Dimensions always come from the size table, never from the record.
void SizeDimensions(PrefsData *prefs) {
    // Must run after fWindowSize is final, as GetPreferences calls it after any FirstRunWindow.
    const WindowSizeInfo *row = WindowSizeRow(prefs->fWindowSize);
    prefs->fTableWidth = row->tableWidth;
    prefs->fTableHeight = row->tableHeight;
}

// Reads the 'pref' record; false when the file must be replaced.
bool ReadPrefsRecord(PrefsData *prefs) {
    long size = 0;
    if (gDatabaseFile.GetSize(kPrefType, 0, &size) == kKFNotFound) return true;  // a first run
    // A record whose size differs from kRecordSize counts as damage, and false makes
    // GetPreferences replace the file.
    if (size != static_cast<long>(PrefsData::kRecordSize)) return false;
    void *bytes = nullptr;
    short status = gDatabaseFile.ReadAlloc(kPrefType, 0, &bytes);
    // Owned before the status check, so the buffer is released on every return.
    std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char *>(bytes));
    if (status != 0) return false;
    return prefs->Get(WEXCodec(static_cast<const void *>(owned.get()), PrefsData::kRecordSize));
}

bool HasPrefsRecord() { return gDatabaseFile.Exists(kPrefType, 0) == 0; }

void ReadWinnableLists() {
    for (short game = 0; game < kWinnableListCount; game++) {
        void *bytes = nullptr;
        long size = 0;
        // Size first, then the bytes; if either fails, or GetWins rejects them, only that game
        // falls back to its resource list.
        bool read = gDatabaseFile.GetSize(kWinsType, game, &size) == 0 &&
                    gDatabaseFile.ReadAlloc(kWinsType, game, &bytes) == 0;
        std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char *>(bytes));
        if (read) read = GetWins(WEXCodec(static_cast<const void *>(owned.get()), static_cast<size_t>(size)),
                                 &gWinnableGames[game]);
        if (!read) {
            VDebugStr("Error reading 'Wins' resource #%d", game);
            gWinnableGames[game] = DefaultSeeds(game);
        }
    }
}

}  // namespace

void FirstRunWindowFor(const WEXRect &screen, PrefsData *prefs) {
    int s[4] = {screen.left, screen.top, screen.right, screen.bottom};
    WEXRect table(0, 0, 0, 0);
    short size = 1;
    // The window is centred on the fitted table: a 1280-wide screen and a 1000-wide table give h =
    // 140.
    CalculatePerfectDocumentSize(s, &table, &size);
    prefs->fWindowSize = size;
    prefs->fWindowPos.h = static_cast<short>((screen.Width() - table.Width()) / 2);
    prefs->fWindowPos.v = static_cast<short>((screen.Height() - table.Height()) / 2);
}

std::string PrefsFilePath() {
    // GetUsefulString(14) reads string 814; an empty or missing name falls back to preferences,
    // and the copy is freed with g_free.
    char *name = GetUsefulString(14);
    std::string path = std::string(vantu_getprefpath()) + "/" + (name && name[0] ? name : "preferences");
    g_free(name);
    return path;
}

void MovePrefsFileAside() {
    const std::string path = PrefsFilePath();
    if (!FileExists(path)) return;
    const std::string bak = path + ".bak";
    // A failed rename only warns, and the caller then opens the same path anyway.
    if (rename(path.c_str(), bak.c_str()) != 0)
        g_warning("Could not move the damaged preferences file to %s", bak.c_str());
    else
        g_printerr("The damaged preferences file was kept as %s\n", bak.c_str());
}

void DeletePrefsFile() {
    const std::string path = PrefsFilePath();
    // With no preference folder there is nothing to delete, only a debug message.
    if (!IsDirectory(vantu_getprefpath())) {
        VDebugStr("Assertion failed. result was %d", 1);
        return;
    }
    if (FileExists(path) && remove(path.c_str()) != 0) VDebugStr("Assertion failed. result was %d", 1);
}

void DeleteOldPrefsFileAndCreateNewEmptyOne(const char *path) {
    // Closed before the file is renamed and recreated at the same path.
    gDatabaseFile.Close();
    DoMyError(7);
    // Leaves gPrefsData null; GetPreferences assigns its new record right after this returns.
    delete gPrefsData;
    gPrefsData = nullptr;
    MovePrefsFileAside();
    // Same open arguments as GetPreferences, now on a vacated path; a failure only logs and beeps.
    const short status = gDatabaseFile.Open(path, 1, 129, 0);
    if (status != 0) {
        VDebugStr("Assertion failed. result was %d", status);
        VDebugStr("Error %d creating new Prefs file", status);
        Beep();
    }
}

short GetPreferences() {
    // The deleteprefs config option makes the run start from a fresh file.
    if (vantu_getconfig_bool("deleteprefs")) DeletePrefsFile();
    const std::string path = PrefsFilePath();
    // Earlier state is dropped so GetPreferences can run again.
    gDatabaseFile.Close();
    delete gPrefsData;
    gPrefsData = nullptr;

    // A file that cannot be reached is left alone: the program runs on
    // first-run values and keeps nothing.
    bool reachable = IsDirectory(vantu_getprefpath()) || mkdir(vantu_getprefpath(), 0700) == 0;
    if (!reachable) VDebugStr("Couldn't find prefs folder or create one. Uh oh. Error #%d", 1);
    bool replace = false;
    if (reachable) {
        const short status = gDatabaseFile.Open(path.c_str(), 1, 129, 0);
        // Failing to open or create means running without a file; any other nonzero status
        // replaces the file.
        if (status == kKFOpenFailed || status == kKFCreateFailed) {
            reachable = false;
        } else if (status != 0) {
            VDebugStr("Error %d opening/creating Prefs file.", status);
            replace = true;
        }
    }
    if (!reachable) {
        // gDatabaseFile then holds no file; stored stays false, so first-run values follow.
        gDatabaseFile.Close();
        g_warning("Could not open the preferences file %s: nothing will be kept.", path.c_str());
    }

    auto *prefs = new PrefsData;
    bool stored = false;
    // A file that opens but has no 'pref' record reads as success, yet stored is false and
    // first-run values follow.
    if (reachable && !replace) {
        stored = HasPrefsRecord();
        replace = !ReadPrefsRecord(prefs);
    }
    // The reset discards whatever a failed Get left half-filled.
    if (replace) {
        DeleteOldPrefsFileAndCreateNewEmptyOne(path.c_str());
        *prefs = PrefsData();
        stored = false;
    }
    gPrefsData = prefs;
    // The first-run path is taken for unreachable files, replaced files and files without 'pref';
    // every seed list comes from resources.
    if (!stored) {
        *prefs = PrefsData();
        prefs->fGameID = kFirstRunGame;
        FirstRunWindow(prefs);
        for (short game = 0; game < kWinnableListCount; game++) gWinnableGames[game] = DefaultSeeds(game);
    } else {
        // A stored size of 0 is fitted to the screen again, but the stored position is kept.
        if (prefs->fWindowSize == 0) {
            const WEXPoint keep = prefs->fWindowPos;
            FirstRunWindow(prefs);
            prefs->fWindowPos = keep;
        }
        // The 'Wins' records are read only when a 'pref' record was stored.
        ReadWinnableLists();
    }
    // Runs after either branch, so the dimensions follow the final size.
    SizeDimensions(prefs);
    gWindowSize = prefs->fWindowSize;
    gGameChoice = prefs->fGameID;
    // The player is reset to slot 0; the stored player name is not used here.
    gCurrentPlayer = 0;
    gWindowWidth = static_cast<short>(prefs->fTableWidth);
    gWindowHeight = static_cast<short>(prefs->fTableHeight);
    return 0;
}

void SavePrefsData() {
    // A save before GetPreferences does nothing.
    if (!gPrefsData) {
        VDebugStr("gPrefsData is nil!");
        return;
    }
    PrefsData &prefs = *gPrefsData;
    // Counts 0 to 9; the step from 9 to 0 happens every tenth save and triggers the compression
    // below.
    prefs.fSaveCounter = static_cast<short>((prefs.fSaveCounter + 1) % 10);
    // The live globals replace the record's copies.
    prefs.fWindowSize = gWindowSize;
    prefs.fTableWidth = gWindowWidth;
    prefs.fTableHeight = gWindowHeight;
    prefs.fGameID = gGameChoice;
    // g_strlcpy truncates and always terminates; with no current player an empty name is stored.
    g_strlcpy(prefs.fPlayerName, gPlayer ? gPlayer->fName : "", sizeof prefs.fPlayerName);
    prefs.fNumPlayers = gNumPlayers;

    // Write results are not reported: a file that cannot be written keeps
    // nothing, and the program goes on.
    static unsigned char record[PrefsData::kRecordSize];
    // Put encodes into the fixed-size static buffer on each save, so one write of kRecordSize
    // bytes holds the whole record.
    WEXCodec c(record, sizeof record);
    prefs.Put(c);
    gDatabaseFile.Write(kPrefType, 0, sizeof record, record);
    for (short game = 0; game < kWinnableListCount; game++) {
        const WinnableList &list = gWinnableGames[game];
        // Sized per list; a failed allocation skips that game, leaving its record as last written.
        std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[WinsRecordSize(list)]);
        if (!bytes) continue;
        WEXCodec w(bytes.get(), WinsRecordSize(list));
        PutWins(w, list);
        gDatabaseFile.Write(kWinsType, game, static_cast<long>(WinsRecordSize(list)), bytes.get());
    }
    // The current player goes through SaveToPrefs after the preference records.
    if (gPlayer) gPlayer->SaveToPrefs();
    if (prefs.fSaveCounter == 0) {
        VDebugStr("Compressing Prefs file to get rid of empty space.");
        gDatabaseFile.Compress();
    }
}

// Passes the preferences file to the library's FindUnusedKey of the same name.
short FindUnusedKey(int type) { return ::FindUnusedKey(gDatabaseFile, type); }

short CountPlayerRecords() {
    long count = 0;
    if (gDatabaseFile.Count(kPlyrType, &count) != 0) return 0;
    // Clamped to the short range, so 40000 records report 32767; a counting error reports 0.
    return static_cast<short>(count > 0x7FFF ? 0x7FFF : count);
}

void ClosePreferences() { gDatabaseFile.Close(); }
