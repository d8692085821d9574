/*
 * Builds and serves the catalogue of table backgrounds. Built-in gradients come first, read from
 * string resources, then the built-in pictures from the pixmaps folder, then every .xpm and
 * .gradient file of the three Backgrounds folders; each is sorted into the pattern, gradient or
 * picture list by its shape or extension. IBGManager restores the catalogue from the store when no
 * folder's modification time moved and the stored records check out; otherwise it rescans and
 * writes the result back. The manager owns the paths in fPaths and the entries in fLists until
 * FREE, and an entry names its path by index, so paths must not be reordered once entries exist.
 * The open calls only choose fCurType and fCurIndex, which CurrentEntry reads for drawing.
 */
#include "rendering/CBackgroundManager.h"

#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/RegularFile.h"
#include "platform/WEXApp.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/WEXKeyFile.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/ZAVServices.h"

CBackgroundManager gBGManager;
// Stays 0 until OpenNamedBackground first resolves a random background; from then on a random open
// reuses fRandomType and fRandomIndex while their entry exists.
unsigned char gRandomBGIsValid = 0;

// Indexed by background type: patterns start at 400, gradients at 800, and pictures (index 3) at
// 0; index 0 is unused.
const short CBackgroundManager::kListOffset[4] = {0, 400, 800, 0};

namespace {

// The key-file record type under which each list is stored, indexed by background type like
// kListOffset; kListNames holds the same lists' names for log messages.
const KeyFileRecordType kRecordTypes[4] = {0, KeyFileType("bgPP"), KeyFileType("bgGr"), KeyFileType("bgPt")};
const char *const kListNames[4] = {"", "ppat", "grad", "pict"};

// Copies at most 255 bytes of text into a 256-byte field, cut at a character boundary.
void CopyName(char *field, const char *text) {
    size_t n = strnlen(text, 255);
    // Only a cut at 255 bytes can split a character. With 254 ASCII bytes followed by a two-byte
    // character, validation stops at the lone lead byte and n drops to 254. Any invalid byte
    // within the 255 also ends the name there.
    if (n == 255) {
        const char *end = nullptr;
        g_utf8_validate(text, static_cast<gssize>(n), &end);
        if (end)
            n = static_cast<size_t>(end - text);
    }
    memcpy(field, text, n);
    field[n] = 0;
}

// Width and height from an XPM file's values line; false when the file cannot
// be opened, is no regular file of a picture's size, or holds no quote
// followed by two numbers.
bool ReadXpmSize(const char *path, short *width, short *height) {
    FILE *f = OpenRegularStream(path, kPictureFileLimit);
    if (!f) {
        g_log(nullptr, G_LOG_LEVEL_WARNING, "Failed to open %s\n", path);
        return false;
    }
    int c;
    // Skips to the first double quote, which in an XPM file opens the values line "width height
    // colours chars-per-pixel"; only the first two numbers are read.
    while ((c = fgetc(f)) != EOF && c != '"') {
    }
    bool read = c == '"' && fscanf(f, "%hd %hd", width, height) == 2;
    fclose(f);
    if (!read)
        g_log(nullptr, G_LOG_LEVEL_WARNING, "No picture size in %s\n", path);
    return read;
}

bool IsFolder(const char *path, int *modified) {
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    *modified = static_cast<int>(st.st_mtime);
    return true;
}

// The three Backgrounds folders, CD first; an empty name for a folder that is not there.
struct Folders {
    std::string path[3];
    int time[3] = {};
    bool exists[3] = {};
};

Folders FindFolders() {
    Folders f;
    // Without a CD the first path stays empty, and FindFolders marks it absent without touching
    // the file system.
    if (vantu_hascdrompath())
        f.path[0] = std::string(vantu_getcdrompath()) + "/Backgrounds/";
    f.path[1] = std::string(vantu_getdatapath()) + "/Backgrounds/";
    f.path[2] = std::string(vantu_getprefpath()) + "/Backgrounds/";
    for (int i = 0; i < 3; i++)
        f.exists[i] = !f.path[i].empty() && IsFolder(f.path[i].c_str(), &f.time[i]);
    return f;
}

const char *FileNameOf(const char *path) {
    const char *slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

// Fixed layout: pathIndex at 0, resID at 2, the whole 256-byte name at 4 and kind at 260, for
// kBGInfoSize bytes in all; the name field is copied in full, bytes after its NUL included.
void PutBGInfo(const BGInfo &info, unsigned char *bytes) {
    WEXCodec c(static_cast<void *>(bytes), kBGInfoSize);
    c.Put16(0, static_cast<uint16_t>(info.pathIndex));
    c.Put16(2, static_cast<uint16_t>(info.resID));
    c.PutBytes(4, info.name, 256);
    c.Put16(260, static_cast<uint16_t>(info.kind));
}

void GetBGInfo(const unsigned char *bytes, BGInfo *info) {
    WEXCodec c(static_cast<const void *>(bytes), kBGInfoSize);
    info->pathIndex = c.GetS16(0);
    info->resID = c.GetS16(2);
    c.GetBytes(4, info->name, 256);
    // Forces a terminator, so a damaged record still yields a bounded name.
    info->name[255] = 0;
    info->kind = c.GetS16(260);
}

// Maps a list type to its counter. It returns null for kRandomBackground and any other value, and
// callers use that as their validity test for a type.
short *CBackgroundManager::CountOf(short type) {
    switch (type) {
    case kPatternBackground: return &fPatternCount;
    case kGradientBackground: return &fGradientCount;
    case kPictureBackground: return &fPictureCount;
    default: return nullptr;
    }
}

BGInfo *CBackgroundManager::Entry(short type, short index) {
    short *count = CountOf(type);
    // Checks both the list's count and kMaxPerList, so an index never reaches into the next type's
    // block of fLists.
    if (!count || index < 0 || index >= *count || index >= kMaxPerList)
        return nullptr;
    return fLists[kListOffset[type] + index];
}

// Null when the current type is invalid, or when OpenBackgroundByIndex stored an index outside the
// list.
BGInfo *CBackgroundManager::CurrentEntry() { return Entry(fCurType, fCurIndex); }

const char *CBackgroundManager::RandomName(short choice) {
    return choice >= 0 && choice < 4 && fRandomNames[choice] ? fRandomNames[choice] : "";
}

// type must be one of the three list types, because CountOf is dereferenced unchecked. The entry
// is copied onto the heap and stays owned by fLists until FREE; when a list already holds 400
// entries, the newcomer is dropped with a warning.
void CBackgroundManager::Append(short type, const BGInfo &info) {
    short *count = CountOf(type);
    if (*count >= kMaxPerList) {
        g_log(nullptr, G_LOG_LEVEL_WARNING, "Too many backgrounds: %s left out\n", info.name);
        return;
    }
    fLists[kListOffset[type] + *count] = new BGInfo(info);
    ++*count;
}

bool CBackgroundManager::AppendPath(const char *path) {
    // Paths of 256 bytes or more are refused, so each stored path fits a 256-byte slot of the
    // store with its NUL and CopyName never cuts it.
    if (strlen(path) >= 256) {
        g_log(nullptr, G_LOG_LEVEL_WARNING, "Background path too long: %s\n", path);
        return false;
    }
    if (fPathCount >= kMaxPaths) {
        g_log(nullptr, G_LOG_LEVEL_WARNING, "Too many backgrounds: %s left out\n", path);
        return false;
    }
    // g_strdup makes the copy that FREE later releases with g_free.
    fPaths[fPathCount++] = g_strdup(path);
    return true;
}

void CBackgroundManager::IBGManager(const BGCatalogueStore &store) {
    // Reset first because ReadFromPrefs appends paths after fPathCount and entries after each
    // count.
    for (char *&path : fPaths)
        path = nullptr;
    fPathCount = fPictureCount = fPatternCount = fGradientCount = 0;
    for (short i = 0; i < 4; i++) {
        fRandomNames[i] = nullptr;
        // The four random-choice names come from string resources 9780 to 9783; RandomName turns a
        // missing one into "".
        GetStringResource(static_cast<short>(9780 + i), &fRandomNames[i]);
    }
    // ChangedFolders runs first on every call and writes any new folder time into the store. A
    // moved time skips ReadFromPrefs, and Rescan's savePrefs then persists the new times with the
    // rebuilt catalogue; a failed read also falls through to Rescan.
    if (!ChangedFolders(store) && ReadFromPrefs(store))
        return;
    Rescan(store);
}

// Compares each folder's modification time with its stored one, storing the new.
bool CBackgroundManager::ChangedFolders(const BGCatalogueStore &store) {
    Folders folders = FindFolders();
    bool changed = false;
    for (int i = 0; i < 3; i++) {
        // A folder time that the store does not provide is neither compared nor counted as a
        // change.
        int *slot = store.folderTimes[i];
        if (!slot)
            continue;
        // An absent folder compares as time 0, so a folder appearing or disappearing counts as a
        // change.
        int now = folders.exists[i] ? folders.time[i] : 0;
        if (*slot != now) {
            *slot = now;
            changed = true;
        }
    }
    return changed;
}

void CBackgroundManager::Rescan(const BGCatalogueStore &store) {
    // FREE leaves the counts as they are, so they are zeroed separately.
    FREE();
    fPathCount = fPictureCount = fPatternCount = fGradientCount = 0;
    // Built-ins take the first path slots and already have their entries; firstScanned marks where
    // the folder files begin, so that only those are scanned.
    AddDefaultBackgrounds();
    const short firstScanned = fPathCount;
    Folders folders = FindFolders();
    const char *messages[3] = {"Getting backgrounds from cd directory.", "Getting backgrounds from ZAV's directory.",
                               "Getting backgrounds from user's directory."};
    for (int i = 0; i < 3; i++) {
        if (!folders.exists[i])
            continue;
        VDebugStr("%s", messages[i]);
        // Folders go CD, data, user; each adds its .xpm paths and then its .gradient paths, in the
        // order the directory is read.
        AddFileType(folders.path[i].c_str(), ".xpm");
        AddFileType(folders.path[i].c_str(), ".gradient");
    }
    // Duplicates are removed before any entry is built, because entries hold path indices that the
    // removal shifts.
    if (folders.exists[0])
        RemoveDuplicateCDEntries(folders.path[0].c_str());
    BuildBGInfoStructures(firstScanned);
    SaveBGInfoToPrefs(store);
}

void CBackgroundManager::AddDefaultBackgrounds() {
    char *countText = nullptr;
    int gradients = 0;
    if (GetStringResource(10000, &countText) && countText)
        sscanf(countText, "%d", &gradients);
    // At most kMaxPerList gradients are read, whatever the count string says; a missing or
    // unparsable count leaves 0.
    for (int n = 0; n < gradients && n < kMaxPerList; n++) {
        // pathIndex 0 goes unused here: the nonzero resID makes GradientSpec read string 10001 + n
        // instead of a file.
        BGInfo info{0, static_cast<short>(10001 + n), "", kGradientBackground};
        char *spec = nullptr;
        char word[256] = "";
        // The name is the spec's first word; a missing string still yields an entry, with an empty
        // name.
        if (GetStringResource(static_cast<short>(10001 + n), &spec) && spec)
            sscanf(spec, "%255s", word);
        CopyName(info.name, word);
        Append(kGradientBackground, info);
    }

    std::string folder;
    int unused;
    // Built-in pictures come from the CD's pixmaps folder when it exists, otherwise from the data
    // directory's.
    if (vantu_hascdrompath() && IsFolder((std::string(vantu_getcdrompath()) + "/pixmaps/").c_str(), &unused))
        folder = std::string(vantu_getcdrompath()) + "/pixmaps/";
    else
        folder = std::string(vantu_getdatapath()) + "/pixmaps/";
    static const char *const kPatternNames[6] = {"Ardo #37",          "Clubs & Spades",   "Granite de Ardo",
                                                 "Hearts & Diamonds", "Woody Woodpickle", "Clouds"};
    for (short j = 6001; j <= 6006; j++) {
        char *file = nullptr;
        if (!GetPixmapResource(j, &file) || !file)
            continue;
        std::string path = folder + file;
        short width = 0, height = 0;
        // A built-in whose file is missing or lacks a size line is left out without taking a path
        // slot.
        if (!ReadXpmSize(path.c_str(), &width, &height))
            continue;
        // A missing file leaves no gap: the entry names the slot its path took.
        const short slot = fPathCount;
        if (!AppendPath(path.c_str()))
            continue;
        BGInfo info{slot, j, "", 3};
        // Same shape rule as for folder files. A 640x480 file for 6002 becomes the picture
        // "Built-in Pattern 2"; a 64x64 file for 6003 becomes the pattern "Granite de Ardo".
        if (height < width) {
            if (j == 6006)
                CopyName(info.name, "Clouds");
            else
                snprintf(info.name, sizeof info.name, "Built-in Pattern %d", j - 6000);
            Append(kPictureBackground, info);
        } else {
            CopyName(info.name, kPatternNames[j - 6001]);
            Append(kPatternBackground, info);
        }
    }
}

void CBackgroundManager::AddFileType(const char *folder, const char *pattern) {
    DIR *dir = opendir(folder);
    if (!dir) {
        g_log(nullptr, G_LOG_LEVEL_WARNING, "Could not open backgrounds directory : %s", folder);
        return;
    }
    while (dirent *entry = readdir(dir)) {
        // Files whose names lack the extension are skipped. The folder path already ends in a
        // slash, so plain concatenation forms the full path.
        if (!HasExtension(entry->d_name, pattern))
            continue;
        std::string path = std::string(folder) + entry->d_name;
        // A path that is too long is only skipped; the loop stops once the path list is full,
        // since every further file would be refused as well.
        if (!AppendPath(path.c_str()) && fPathCount >= kMaxPaths)
            break;
    }
    closedir(dir);
}

// A file on the CD hides every later file of exactly the same name.
void CBackgroundManager::RemoveDuplicateCDEntries(const char *cdFolder) {
    const size_t folderLength = strlen(cdFolder);
    // Built-in paths come before all CD paths, and CD paths before data and user paths. Removal
    // therefore only shifts paths after a CD path and never moves a built-in's slot.
    for (short i = 0; i < fPathCount; i++) {
        if (strncmp(fPaths[i], cdFolder, folderLength) != 0)
            continue;
        const char *name = FileNameOf(fPaths[i]);
        // k does not advance after a removal, because memmove has pulled the next path into slot
        // k. Example: with CD Foo.xpm at 7 and user Foo.xpm at 12, slot 12 is freed, 13 onward
        // shift down by one, and fPathCount drops by one.
        for (short k = static_cast<short>(i + 1); k < fPathCount;) {
            // Only files outside the CD folder are removed, so two CD files never hide each other.
            if (strncmp(fPaths[k], cdFolder, folderLength) != 0 && strcmp(FileNameOf(fPaths[k]), name) == 0) {
                g_free(fPaths[k]);
                memmove(&fPaths[k], &fPaths[k + 1], sizeof fPaths[0] * static_cast<size_t>(fPathCount - k - 1));
                fPaths[--fPathCount] = nullptr;
            } else {
                k++;
            }
        }
    }
}

void CBackgroundManager::BuildBGInfoStructures(short firstScanned) {
    for (short i = firstScanned; i < fPathCount; i++)
        ScanOneFileForBackgrounds(i);
}

void CBackgroundManager::ScanOneFileForBackgrounds(short i) {
    const char *start = FileNameOf(fPaths[i]);
    const char *dot = strrchr(start, '.');
    // The entry's name is the file name without its last extension: "Blue.Sky.xpm" gives
    // "Blue.Sky".
    std::string name(start, dot ? static_cast<size_t>(dot - start) : strlen(start));
    if (HasExtension(start, ".gradient")) {
        // resID 0 makes GradientSpec read this path's first line rather than a string resource.
        BGInfo info{i, 0, "", kGradientBackground};
        unsigned short c[6];
        char word[256];
        if (sscanf(GradientSpec(info).c_str(), "%255s %hx %hx %hx %hx %hx %hx", word, &c[0], &c[1], &c[2], &c[3], &c[4],
                   &c[5]) != 7) {
            g_log(nullptr, G_LOG_LEVEL_WARNING, "No gradient in %s\n", fPaths[i]);
            // A file that does not parse keeps its path slot but gets no entry.
            return;
        }
        CopyName(info.name, name.c_str());
        Append(kGradientBackground, info);
        return;
    }
    short width = 0, height = 0;
    if (!ReadXpmSize(fPaths[i], &width, &height))
        return;
    BGInfo info{i, 0, "", 3};
    CopyName(info.name, name.c_str());
    Append(height < width ? kPictureBackground : kPatternBackground, info);
}

std::string CBackgroundManager::GradientSpec(const BGInfo &info) {
    // Only resID 0 means a file; built-in gradients carry their nonzero string id.
    if (info.resID != 0) {
        char *spec = nullptr;
        return GetStringResource(info.resID, &spec) && spec ? spec : "";
    }
    if (info.pathIndex < 0 || info.pathIndex >= fPathCount || !fPaths[info.pathIndex])
        return "";
    // The first line, as far as 511 characters.
    std::string text;
    if (!ReadRegularFile(fPaths[info.pathIndex], kTextFileLimit, &text))
        return "";
    const size_t end = text.find('\n');
    // Keeps the first line's newline, then caps the result at 511 characters; a 600-character file
    // without a newline yields its first 511.
    text.resize(std::min<size_t>(end == std::string::npos ? text.size() : end + 1, 511));
    return text;
}

void CBackgroundManager::SaveBGInfoToPrefs(const BGCatalogueStore &store) {
    // All 200 slots are zeroed before copying, so no slot beyond fPathCount keeps part of an
    // earlier, longer catalogue.
    if (store.pathCount && store.paths) {
        *store.pathCount = fPathCount;
        for (short i = 0; i < kMaxPaths; i++) {
            memset(store.paths[i], 0, 256);
            if (i < fPathCount)
                CopyName(store.paths[i], fPaths[i]);
        }
    }
    short *storedCounts[4] = {nullptr, store.patternCount, store.gradientCount, store.pictureCount};
    // Each list becomes one record of count x 262 bytes. An empty list still writes its record,
    // which matters because ReadFromPrefs treats an unreadable record as a broken catalogue.
    for (short type : {kPictureBackground, kPatternBackground, kGradientBackground}) {
        short count = *CountOf(type);
        if (storedCounts[type])
            *storedCounts[type] = count;
        std::vector<unsigned char> bytes(kBGInfoSize * static_cast<size_t>(count));
        for (short i = 0; i < count; i++)
            PutBGInfo(*fLists[kListOffset[type] + i], &bytes[kBGInfoSize * i]);
        if (!store.file)
            continue;
        // Write failures are only logged, and the remaining lists are still written.
        short result = store.file->Write(kRecordTypes[type], 0, static_cast<long>(bytes.size()), bytes.data());
        if (result != 0)
            VDebugStr("Assertion failed. result was %d", result);
    }
    if (store.savePrefs) {
        short result = store.savePrefs();
        if (result != 0)
            VDebugStr("Assertion failed. result was %d", result);
    }
}

// False when the stored catalogue does not hold together; nothing is kept then.
bool CBackgroundManager::ReadFromPrefs(const BGCatalogueStore &store) {
    // Without a file or the path fields nothing can be restored, and IBGManager rescans.
    if (!store.file || !store.pathCount || !store.paths)
        return false;
    const short paths = *store.pathCount;
    if (paths < 0 || paths > kMaxPaths)
        return false;
    for (short i = 0; i < paths; i++) {
        char path[256];
        // Copies 255 bytes and adds the terminator, so an unterminated stored slot still yields a
        // string.
        memcpy(path, store.paths[i], 255);
        path[255] = 0;
        fPaths[fPathCount++] = g_strdup(path);
    }
    short *storedCounts[4] = {nullptr, store.patternCount, store.gradientCount, store.pictureCount};
    for (short type : {kPictureBackground, kPatternBackground, kGradientBackground}) {
        // A count field that the store lacks reads as 0, but its record must still be readable,
        // because a read error alone fails the whole catalogue.
        const short count = storedCounts[type] ? *storedCounts[type] : 0;
        long size = 0;
        void *buffer = nullptr;
        short error = store.file->GetSize(kRecordTypes[type], 0, &size);
        if (error == 0)
            error = store.file->ReadAlloc(kRecordTypes[type], 0, &buffer);
        if (error != 0)
            VDebugStr("Error %d reading %s BGInfo structs", error, kListNames[type]);
        // The record must hold at least count entries: count 3 needs a size of at least 786 bytes,
        // and extra bytes are ignored.
        bool fits = error == 0 && count >= 0 && count <= kMaxPerList &&
                    static_cast<long>(count) <= size / static_cast<long>(kBGInfoSize);
        for (short i = 0; fits && i < count; i++) {
            BGInfo info;
            GetBGInfo(static_cast<unsigned char *>(buffer) + kBGInfoSize * i, &info);
            // A file entry must name a path that exists; a built-in may load its resource.
            const bool fromFile = type != kGradientBackground || info.resID == 0;
            // -1 passes for every type, since it names a picture resource rather than a path.
            if (fromFile && (info.pathIndex < -1 || info.pathIndex >= paths))
                fits = false;
            else
                Append(type, info);
        }
        delete[] static_cast<unsigned char *>(buffer);
        // One bad list discards everything read so far, earlier lists and paths included, so a
        // partial catalogue is never kept.
        if (!fits) {
            VDebugStr("The stored %s backgrounds do not hold together: looking again.", kListNames[type]);
            FREE();
            fPathCount = fPictureCount = fPatternCount = fGradientCount = 0;
            return false;
        }
    }
    return true;
}

short CBackgroundManager::GetNumberOfBackgrounds(short type) {
    short *count = CountOf(type);
    if (!count) {
        VDebugStr("Invalid Background Type!");
        return -1;
    }
    // An empty list reports -1, like an invalid type, and never 0.
    return *count > 0 ? *count : -1;
}

void CBackgroundManager::GetBGName(short type, short index, char *name) {
    // For the random type, index picks one of the four random-choice names rather than an entry.
    if (type == kRandomBackground) {
        CopyName(name, RandomName(index));
        return;
    }
    // An invalid type leaves name untouched; an index outside the list writes an empty name.
    if (!CountOf(type)) {
        VDebugStr("Invalid Pattern type");
        return;
    }
    BGInfo *info = Entry(type, index);
    CopyName(name, info ? info->name : "");
}

short CBackgroundManager::GetDefaultPattern(short *type, char *name) {
    BGInfo *first = Entry(kPatternBackground, 0);
    if (!first)
        return 15;
    *type = kPatternBackground;
    CopyName(name, first->name);
    return 0;
}

short CBackgroundManager::OpenNamedBackground(short type, char *name) {
    if (type == kRandomBackground) {
        // Reseeded on every random open from the low 16 bits of the frame counter.
        SetRandSeed(GetFrameCounter() & 0xFFFF);
        short choice = 0;
        // choice is the position of name among the random-choice names; an unknown name gives 0,
        // which OpenBackgroundByIndex maps to a gradient.
        for (short i = 0; i < 4; i++)
            if (name && strcmp(RandomName(i), name) == 0) {
                choice = i;
                break;
            }
        // A pick is reused only once one was drawn.
        const bool reuse = gRandomBGIsValid == 1 && Entry(fRandomType, fRandomIndex);
        short result =
            reuse ? OpenBackgroundByIndex(fRandomType, fRandomIndex) : OpenBackgroundByIndex(kRandomBackground, choice);
        // Set even when the draw failed; the next call then reuses the pick only if Entry still
        // finds it.
        gRandomBGIsValid = 1;
        return result;
    }
    fCurIndex = -1;
    fCurType = type;
    short *count = CountOf(type);
    // The loop does not stop at a match, so of two entries with the same name the later one is
    // opened.
    for (short i = 0; count && name && i < *count && i < kMaxPerList; i++) {
        BGInfo *info = fLists[kListOffset[type] + i];
        if (info && strcmp(info->name, name) == 0)
            fCurIndex = i;
    }
    if (fCurIndex >= 0)
        return 0;
    // The player's choice falls back to the first pattern for good.
    short *playerType = gServices().PlayerBackgroundType();
    char *playerName = gServices().PlayerBackgroundName();
    if (GetDefaultPattern(playerType, playerName) != 0)
        return 15;
    // The recursion ends at once: playerName now holds the first pattern's name, so the lookup in
    // the pattern list finds a match and returns 0.
    return OpenNamedBackground(*playerType, playerName);
}

short CBackgroundManager::OpenBackgroundByIndex(short type, short index) {
    if (type == kRandomBackground) {
        SetRandSeed(GetFrameCounter() & 0xFFFF);
        // index 0 draws a gradient, 1 a pattern and 2 a picture; 3, or any value outside 0 to 2,
        // draws among all kinds.
        static const short kKinds[4] = {kGradientBackground, kPatternBackground, kPictureBackground, 0};
        short kind = index >= 0 && index < 3 ? kKinds[index] : 0;
        if (kind == 0) {
            // Any kind: drawn among the kinds that have entries.
            short filled[3];
            short n = 0;
            // The draw is over kinds, not entries: with 6 patterns, no gradients and 2 pictures,
            // filled holds just the pattern and picture kinds.
            for (short k : {kPatternBackground, kGradientBackground, kPictureBackground})
                if (*CountOf(k) > 0)
                    filled[n++] = k;
            if (n == 0)
                return -4;
            kind = filled[GetRandom(static_cast<unsigned short>(n))];
        }
        const short count = *CountOf(kind);
        // A requested kind without entries fails with -4 rather than drawing from another kind.
        if (count <= 0)
            return -4;
        // The pick is kept in fRandomType and fRandomIndex for OpenNamedBackground to reuse.
        fRandomType = kind;
        fRandomIndex = static_cast<short>(GetRandom(static_cast<unsigned short>(count)));
        type = fRandomType;
        index = fRandomIndex;
    }
    if (fRandomType == kPatternBackground && fRandomIndex > 25)
        VDebugStr("Pattern #%d", fRandomIndex);
    fOpenFlag = 0;
    // The index of an explicit call is not checked here; CurrentEntry returns null for one outside
    // the list. Both fields are set before the type check, so a -3 result still leaves them
    // changed.
    fCurIndex = index;
    fCurType = type;
    if (!CountOf(type)) {
        VDebugStr("Invalid Pattern type");
        return -3;
    }
    return 0;
}

void CBackgroundManager::FREE() {
    // Releases all 200 path slots and all 1200 entries regardless of the counts; g_free and delete
    // both do nothing for a null slot.
    for (short i = 0; i < kMaxPaths; i++) {
        g_free(fPaths[i]);
        fPaths[i] = nullptr;
    }
    for (BGInfo *&info : fLists) {
        delete info;
        info = nullptr;
    }
}
