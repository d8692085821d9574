#include "shell/players/Preferences.h"

#include <fcntl.h>
#include <gdk/gdk.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/RecordKeys.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXApp.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CBackgroundManager.h"
#include "shell/players/NewPrefsFile.h"
#include "shell/players/Players.h"
#include "shell/players/PrefsSalvage.h"
#include "shell/questions/Questions.h"
#include "rendering/WindowSizes.h"
#include "shell/questions/TextIds.h"

PrefsData *gPrefsData = nullptr;
bool gPrefsReadOnly = false;

namespace {

const KeyFileRecordType kPrefType = KeyFileType("pref");
const KeyFileRecordType kWinsType = KeyFileType("Wins");
const KeyFileRecordType kPlyrType = KeyFileType("plyr");
constexpr short kFirstRunGame = 13;
constexpr long kEmptyFileSize = 12 + 16 * 8;  // a new file: its header and eight empty slots
constexpr short kAlreadyRunningText = 3310, kNothingSavedText = 3311, kRecoveredText = 3312, kKeptAsText = 3313,
                kLeftAsItIsText = 3314, kNoBackupNameText = 3315, kMendedText = 3316, kLostDealText = 3317;

// Why the file could not be opened for writing, when it could not.
int gWriteRefused = 0;
// Said with "nothing will be saved" when a damaged file was left as it is.
std::string gLeftAsItIs;

bool IsDirectory(const char *path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string &path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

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
    const WindowSizeInfo *row = WindowSizeRow(prefs->fWindowSize);
    prefs->fTableWidth = row->tableWidth;
    prefs->fTableHeight = row->tableHeight;
}

// Reads the 'pref' record; false when the file must be replaced.
bool ReadPrefsRecord(PrefsData *prefs) {
    long size = 0;
    if (gDatabaseFile.GetSize(kPrefType, 0, &size) == kKFNotFound)
        return true;  // a first run
    if (size != static_cast<long>(PrefsData::kRecordSize))
        return false;
    void *bytes = nullptr;
    short status = gDatabaseFile.ReadAlloc(kPrefType, 0, &bytes);
    std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char *>(bytes));
    if (status != 0)
        return false;
    return prefs->Get(WEXCodec(static_cast<const void *>(owned.get()), PrefsData::kRecordSize));
}

bool HasPrefsRecord() { return gDatabaseFile.Exists(kPrefType, 0) == 0; }

void ReadWinnableLists() {
    for (short game = 0; game < kWinnableListCount; game++) {
        void *bytes = nullptr;
        long size = 0;
        bool read =
            gDatabaseFile.GetSize(kWinsType, game, &size) == 0 && gDatabaseFile.ReadAlloc(kWinsType, game, &bytes) == 0;
        std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char *>(bytes));
        if (read)
            read = GetWins(WEXCodec(static_cast<const void *>(owned.get()), static_cast<size_t>(size)),
                           &gWinnableGames[game]);
        if (!read) {
            VDebugStr("Error reading 'Wins' resource #%d", game);
            gWinnableGames[game] = DefaultSeeds(game);
        }
    }
}

void FirstRunPrefs(PrefsData *prefs) {
    *prefs = PrefsData();
    prefs->fGameID = kFirstRunGame;
    FirstRunWindow(prefs);
}

std::vector<unsigned char> PrefsRecordOf(const PrefsData &prefs) {
    std::vector<unsigned char> bytes(PrefsData::kRecordSize);
    WEXCodec c(bytes.data(), bytes.size());
    prefs.Put(c);
    return bytes;
}

long OpenFileSize() {
    WEXKeyInfo info{};
    return gDatabaseFile.GetInfo(&info) == 0 ? info.fileSize : 0;
}

// A damaged player record, or an entry the header's count hides, is damage,
// found before the players load.
bool RecordsDamaged(const std::string &path) { return !PrefsFileHoldsWhatSalvageFinds(gDatabaseFile, path.c_str()); }

// Another copy of the program has this user's file: it stays that copy's.
[[noreturn]] void AlreadyRunning() {
    gDatabaseFile.Close();
    char *text = StringOr(kAlreadyRunningText, "ZAV is already running for this user.");
    ShowErrorText(kAlreadyRunningText, text);
    g_free(text);
    exit(1);
}

// Opens the file for writing or, in a home that cannot be written, for
// reading only: the players are there, but nothing will be kept.
short OpenPrefsFile(const char *path) {
    short status = gDatabaseFile.Open(path, 1 | 2 | 4, 129, 0);
    if (status == kKFOpenFailed || status == kKFCreateFailed) {
        gWriteRefused = errno;
        gDatabaseFile.Close();
        gPrefsReadOnly = true;
        status = gDatabaseFile.Open(path, 2 | 4, 129, 0);
    }
    if (status == kKFLocked)
        AlreadyRunning();
    return status;
}

// The per-user folder's lock, held while this copy makes the first file and
// clears what stopped copies left beside it: there is no file to lock yet.
// -1 when not held.
int gFolderLock = -1;

void ReleaseFolder() {
    if (gFolderLock != -1)
        close(gFolderLock);
    gFolderLock = -1;
}

// Takes the folder's lock, or ends as on a locked file when another copy
// holds it: that copy is making the file, and runs. A folder that cannot be
// locked is made in all the same.
void LockFolder() {
    ReleaseFolder();
    const int fd = open(vantu_getprefpath(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        if (held)
            AlreadyRunning();
        return;
    }
    gFolderLock = fd;
}

// The first file, made whole with its 'pref' record and opened on
// gDatabaseFile. False when it could not be made, or when another copy made
// one meanwhile: nothing is open then.
bool MakeFirstPrefsFile(const std::string &path, const PrefsData &prefs) {
    NewPrefsFile made;
    if (made.Make(path, {{kPrefType, 0, PrefsRecordOf(prefs)}}, &gDatabaseFile) && made.LinkAs(path))
        return true;
    gDatabaseFile.Close();
    return false;
}

// A descriptor on a damaged file, which keeps it locked while it is
// replaced, and for the whole run when it could not be: a second copy is
// then refused as it would be on a sound file.
int gDamagedFileLock = -1;

void ReleaseDamagedFile() {
    if (gDamagedFileLock != -1)
        close(gDamagedFileLock);
    gDamagedFileLock = -1;
}

// String n, or fallback, and then more.
std::string TextOr(short n, const char *fallback, const std::string &more = "") {
    char *text = StringOr(n, fallback);
    const std::string whole = text + more;
    g_free(text);
    return whole;
}

std::string DisplayName(const std::string &path) {
    char *shown = g_filename_display_name(path.c_str());
    const std::string name = shown;
    g_free(shown);
    return name;
}

// Where the damaged file was kept, on a line of its own.
std::string KeptAs(const std::string &backup) {
    return "\n" + TextOr(kKeptAsText, "The damaged file was kept as", " " + DisplayName(backup));
}

// Error n (string 1000 + n), and where the damaged file was kept when
// backup names a file.
void TellErrorAndBackup(short error, const std::string &backup) {
    const short id = static_cast<short>(text_id::kFirstError + error);
    const std::string text = TextOr(id, "", backup.empty() ? "" : KeptAs(backup));
    ShowErrorText(id, text.c_str());
}

// The names, each after a blank, and a comma between two.
std::string NameList(const std::vector<std::string> &names) {
    std::string list;
    for (size_t i = 0; i < names.size(); i++)
        list += (i ? ", " : " ") + names[i];
    return list;
}

// Error 7, or in its place the same news naming the players recovered,
// those of them whose records were mended and those whose deal in play or
// undo history was not; and where the damaged file was kept: a player who
// started the program from the desktop sees no standard error.
void TellDamaged(const PrefsSalvage &salvage, const std::string &backup) {
    if (salvage.players.empty()) {
        TellErrorAndBackup(7, backup);
        return;
    }
    std::string text =
        TextOr(kRecoveredText, "Your preferences file was damaged and has been replaced. These players were recovered:",
               NameList(salvage.players));
    if (!salvage.mended.empty())
        text += ". " + TextOr(kMendedText, "These players were mended:", NameList(salvage.mended));
    if (!salvage.lost.empty())
        text += ". " + TextOr(kLostDealText, "These players' deals in play or undo histories could not be recovered:",
                              NameList(salvage.lost));
    text += KeptAs(backup);
    ShowErrorText(text_id::kFirstError + 7, text.c_str());
}

// Through a symbolic link, the file it leads to: that file is replaced and
// kept, beside it, and the link stays.
std::string LinkedFile(const char *path) {
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char *real = realpath(path, nullptr);
    const std::string file = real ? real : path;
    free(real);
    return file;
}

// What the player is told of a damaged file left as it is, and why.
std::string LeftAsItIs(const std::string &file, int error) {
    std::string why = error ? g_strerror(error) : "";
    if (error == EEXIST)
        why = TextOr(kNoBackupNameText, "every backup name is taken, so remove some of the old backups, such as",
                     " " + DisplayName(file + ".bak"));
    return TextOr(kLeftAsItIsText,
                  "Your preferences file is damaged and was left as it is, because it could not be kept aside "
                  "and replaced:",
                  why.empty() ? "" : " " + why);
}

}  // namespace

void FirstRunWindowFor(const WEXRect &screen, PrefsData *prefs) {
    int s[4] = {screen.left, screen.top, screen.right, screen.bottom};
    WEXRect table(0, 0, 0, 0);
    short size = 1;
    CalculatePerfectDocumentSize(s, &table, &size);
    prefs->fWindowSize = size;
    prefs->fWindowPos.h = static_cast<short>((screen.Width() - table.Width()) / 2);
    prefs->fWindowPos.v = static_cast<short>((screen.Height() - table.Height()) / 2);
}

std::string PrefsFilePath() {
    char *name = GetUsefulString(14);
    std::string path = std::string(vantu_getprefpath()) + "/" + (name && name[0] ? name : "preferences");
    g_free(name);
    return path;
}

void DeletePrefsFile() {
    const std::string path = PrefsFilePath();
    if (!IsDirectory(vantu_getprefpath())) {
        VDebugStr("Assertion failed. result was %d", 1);
        return;
    }
    // The lock first, as a start takes it: the file of a copy that runs is
    // never deleted under it. It is let go once the file is gone.
    WEXKeyFile held;
    if (held.Open(path.c_str(), 2 | 4, 129, 0) == kKFLocked)
        AlreadyRunning();
    if (FileExists(path) && remove(path.c_str()) != 0)
        VDebugStr("Assertion failed. result was %d", 1);
}

namespace {

// The damaged file at path replaced, as DeleteOldPrefsFileAndCreateNewEmptyOne
// says; pref is the new file's 'pref' record where the damaged one holds none
// sound. What was salvaged.
PrefsSalvage ReplaceDamagedFile(const char *path, const PrefsData &pref) {
    // The damaged file stays locked until the new one, locked too, has taken
    // its place: a copy started meanwhile finds one or the other locked.
    ReleaseDamagedFile();
    gDamagedFileLock = gDatabaseFile.DuplicateDescriptor();
    gDatabaseFile.Close();
    PrefsSalvage salvage = SalvagePrefsFile(path);
    // The new file always has its 'pref' record: one without it is damaged.
    if (!salvage.pref)
        salvage.records.insert(salvage.records.begin(), {kPrefType, 0, PrefsRecordOf(pref)});
    const std::string file = LinkedFile(path);
    NewPrefsFile made;
    bool madeHere = false;
    int error = gWriteRefused;
    if (!gPrefsReadOnly) {
        madeHere = made.Make(file, salvage.records, &gDatabaseFile);
        error = errno;
    }
    std::string backup;
    if (madeHere) {
        if (made.Replace(file, &backup)) {
            ReleaseDamagedFile();
            TellDamaged(salvage, backup);
            return salvage;
        }
        error = errno;
    }
    // The damaged file stays as it is. This run plays on what it still holds,
    // from a file with no name (in the temporary folder when the per-user one
    // refused it), and keeps nothing.
    g_warning("The damaged preferences file %s could not be replaced: it is left as it is.", path);
    gLeftAsItIs = LeftAsItIs(file, error);
    gPrefsReadOnly = true;
    NewPrefsFile elsewhere;
    if (!madeHere &&
        !elsewhere.Make(std::string(g_get_tmp_dir()) + "/zav-preferences", salvage.records, &gDatabaseFile)) {
        VDebugStr("Error %d creating new Prefs file", kKFCreateFailed);
        Beep();
    }
    return salvage;
}

}  // namespace

void DeleteOldPrefsFileAndCreateNewEmptyOne(const char *path, const PrefsData &firstRun) {
    delete gPrefsData;
    gPrefsData = nullptr;
    ReplaceDamagedFile(path, firstRun);
}

void RecoverDamagedPrefsFile() {
    auto firstRun = std::make_unique<PrefsData>();
    FirstRunPrefs(firstRun.get());
    const PrefsSalvage salvage = ReplaceDamagedFile(PrefsFilePath().c_str(), gPrefsData ? *gPrefsData : *firstRun);
    // The player this run names current stays current under his mended name.
    if (gPrefsData && !salvage.currentNow.empty() && salvage.currentWas == gPrefsData->fPlayerName)
        g_strlcpy(gPrefsData->fPlayerName, salvage.currentNow.c_str(), sizeof gPrefsData->fPlayerName);
}

short GetPreferences() {
    gDatabaseFile.Close();
    ReleaseDamagedFile();
    LimitToPrefsRecords(gDatabaseFile);
    if (vantu_getconfig_bool("deleteprefs"))
        DeletePrefsFile();
    const std::string path = PrefsFilePath();
    delete gPrefsData;
    gPrefsData = nullptr;
    gPrefsReadOnly = false;
    gWriteRefused = 0;
    gLeftAsItIs.clear();
    auto *prefs = new PrefsData;

    // A file that cannot be reached is left alone: the program runs on
    // first-run values and keeps nothing.
    bool reachable = IsDirectory(vantu_getprefpath()) || mkdir(vantu_getprefpath(), 0700) == 0;
    if (!reachable)
        VDebugStr("Couldn't find prefs folder or create one. Uh oh. Error #%d", 1);
    // A new file is made whole with its 'pref' record: one that cannot be
    // written whole is not left behind.
    bool created = false;
    if (reachable && !FileExists(path)) {
        // Another copy may be making one: copies take turns on the folder,
        // and one that comes after finds the other's file.
        LockFolder();
        if (!FileExists(path)) {
            FirstRunPrefs(prefs);
            created = MakeFirstPrefsFile(path, *prefs);
        }
    }
    bool replace = false;
    if (reachable && !created) {
        const short status = OpenPrefsFile(path.c_str());
        if (status == kKFOpenFailed || status == kKFCreateFailed) {
            reachable = false;
        } else if (status != 0) {
            VDebugStr("Error %d opening/creating Prefs file.", status);
            replace = true;
        }
    }
    // The file is this copy's now, and locked: what a copy stopped half-way
    // left beside it goes.
    if (reachable && !gPrefsReadOnly)
        RemoveLeftoverNewFiles(LinkedFile(path.c_str()));
    ReleaseFolder();
    bool stored = false;
    if (reachable && !replace) {
        stored = HasPrefsRecord();
        // Only a new file lacks 'pref': a larger one lost entries from its header.
        replace = !ReadPrefsRecord(prefs) || (!stored && OpenFileSize() > kEmptyFileSize) || RecordsDamaged(path);
    }
    if (!reachable) {
        gDatabaseFile.Close();
        gPrefsReadOnly = true;
        stored = false;
        g_warning("Could not open the preferences file %s: nothing will be kept.", path.c_str());
    }
    if (replace) {
        FirstRunPrefs(prefs);
        DeleteOldPrefsFileAndCreateNewEmptyOne(path.c_str(), *prefs);
        stored = HasPrefsRecord() && ReadPrefsRecord(prefs);
    }
    gPrefsData = prefs;
    if (!stored || created) {
        FirstRunPrefs(prefs);
        for (short game = 0; game < kWinnableListCount; game++)
            gWinnableGames[game] = DefaultSeeds(game);
        // An empty file gets its 'pref' record at once (a new one has it).
        if (!created)
            WritePrefsRecord();
    } else {
        if (prefs->fWindowSize == 0) {
            const WEXPoint keep = prefs->fWindowPos;
            FirstRunWindow(prefs);
            prefs->fWindowPos = keep;
        }
        ReadWinnableLists();
    }
    SizeDimensions(prefs);
    gWindowSize = prefs->fWindowSize;
    gGameChoice = prefs->fGameID;
    gCurrentPlayer = 0;
    gWindowWidth = static_cast<short>(prefs->fTableWidth);
    gWindowHeight = static_cast<short>(prefs->fTableHeight);
    return 0;
}

void TellIfNothingIsSaved(bool onTable) {
    static bool told = false;
    if (told || !(gPrefsReadOnly || WEXKeyFile::RanOutOfSpace()))
        return;
    told = true;
    std::string text =
        TextOr(kNothingSavedText, "Nothing will be saved this time: the preferences file cannot be written.");
    if (!gLeftAsItIs.empty())
        text = gLeftAsItIs + "\n" + text;
    if (onTable)
        ShowErrorText(kNothingSavedText, text.c_str());
    else
        fprintf(stderr, "%s\n", text.c_str());
}

void SavePrefsData() {
    if (!gPrefsData) {
        VDebugStr("gPrefsData is nil!");
        return;
    }
    PrefsData &prefs = *gPrefsData;
    prefs.fSaveCounter = static_cast<short>((prefs.fSaveCounter + 1) % 10);
    prefs.fWindowSize = gWindowSize;
    prefs.fTableWidth = gWindowWidth;
    prefs.fTableHeight = gWindowHeight;
    prefs.fGameID = gGameChoice;
    g_strlcpy(prefs.fPlayerName, gPlayer ? gPlayer->fName : "", sizeof prefs.fPlayerName);
    prefs.fNumPlayers = gNumPlayers;

    // Write results are not reported: a file that cannot be written keeps
    // nothing, and the program goes on.
    WritePrefsRecord();
    for (short game = 0; game < kWinnableListCount; game++) {
        const WinnableList &list = gWinnableGames[game];
        std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[WinsRecordSize(list)]);
        if (!bytes)
            continue;
        WEXCodec w(bytes.get(), WinsRecordSize(list));
        PutWins(w, list);
        gDatabaseFile.Write(kWinsType, game, static_cast<long>(WinsRecordSize(list)), bytes.get());
    }
    if (gPlayer)
        gPlayer->SaveToPrefs();
    if (prefs.fSaveCounter == 0) {
        VDebugStr("Compressing Prefs file to get rid of empty space.");
        gDatabaseFile.Compress();
    }
}

short WritePrefsRecord() {
    if (!gPrefsData)
        return -1;
    static unsigned char record[PrefsData::kRecordSize];
    WEXCodec c(record, sizeof record);
    gPrefsData->Put(c);
    return gDatabaseFile.Write(kPrefType, 0, sizeof record, record);
}

void InitBackgroundCatalogue() {
    BGCatalogueStore store;
    if (gPrefsData) {
        PrefsData &prefs = *gPrefsData;
        store.file = &gDatabaseFile;
        store.pathCount = &prefs.fNumBackgroundPaths;
        store.paths = prefs.fBackgroundPaths;
        store.pictureCount = &prefs.fPictureCount;
        store.patternCount = &prefs.fPatternCount;
        store.gradientCount = &prefs.fGradientCount;
        store.folderTimes[0] = &prefs.fCDFolderTime;
        store.folderTimes[1] = &prefs.fDataFolderTime;
        store.folderTimes[2] = &prefs.fUserFolderTime;
        store.savePrefs = WritePrefsRecord;
    }
    gBGManager.IBGManager(store);
}

short CountPlayerRecords() {
    long count = 0;
    if (gDatabaseFile.Count(kPlyrType, &count) != 0)
        return 0;
    return static_cast<short>(count > 0x7FFF ? 0x7FFF : count);
}

void ClosePreferences() {
    gDatabaseFile.Close();
    ReleaseDamagedFile();
}
