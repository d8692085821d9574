// The background catalogue: every pattern, gradient and picture the table
// can be drawn on, and the one made current for drawing. A Backgrounds folder
// holds pictures (".xpm": wider than high a picture, else a pattern) and
// gradient files (".gradient": one line as the built-in gradients' strings). Building it means
// opening every file of the three Backgrounds folders, so the result is kept
// in the preferences file and rebuilt only when a folder changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class WEXKeyFile;

enum BackgroundType : short {
    kPatternBackground = 1,
    kGradientBackground = 2,
    kPictureBackground = 3,
    kRandomBackground = 4
};

struct BGInfo {
    short pathIndex;  // into the path list; -1: load picture resource resID
    short resID;      // built-in picture id, or 10001 + n for gradient n
    char name[256];
    short kind;  // 2 gradient, 3 file
};

// One BGInfo as stored: 262 big-endian bytes.
constexpr size_t kBGInfoSize = 262;
void PutBGInfo(const BGInfo &info, unsigned char *bytes);
void GetBGInfo(const unsigned char *bytes, BGInfo *info);  // the name always ends in a NUL

// Where the catalogue keeps its cache: the preferences file and the fields of
// the 'pref' record that belong to it. The shell fills it (it owns 'pref').
struct BGCatalogueStore {
    WEXKeyFile *file = nullptr;
    short *pathCount = nullptr;
    char (*paths)[256] = nullptr;  // 200 slots
    short *pictureCount = nullptr;
    short *patternCount = nullptr;
    short *gradientCount = nullptr;
    int *folderTimes[3] = {};          // CD, data directory, per-user directory
    std::function<short()> savePrefs;  // writes the 'pref' record; its status
};

class CBackgroundManager {
public:
    static constexpr short kMaxPaths = 200;
    static constexpr short kMaxPerList = 400;
    static const short kListOffset[4];  // list start by type, index 0 unused

    // Reads the catalogue from the store, or rebuilds it there when a
    // Backgrounds folder changed or the stored one does not hold together.
    void IBGManager(const BGCatalogueStore &store);
    // 0, or nonzero when neither the named background nor the first pattern
    // exists (the player's choice then names the first pattern, if any).
    short OpenNamedBackground(short type, char *name);
    // 0, -3 for an invalid type, -4 for a random choice among empty kinds.
    short OpenBackgroundByIndex(short type, short index);
    void CloseBackground() {}
    // Type 1 and the first pattern's name; nonzero (nothing written) without patterns.
    short GetDefaultPattern(short *type, char *name);
    short GetNumberOfBackgrounds(short type);  // -1 when empty or the type is invalid
    void GetBGName(short type, short index, char *name);
    // The entry of the current type and index, or null.
    BGInfo *CurrentEntry();
    BGInfo *Entry(short type, short index);  // null outside the list
    // A gradient's specification "name top-r top-g top-b bottom-r bottom-g
    // bottom-b" (16-bit hex): its string, or the first line of its file; "" without one.
    std::string GradientSpec(const BGInfo &info);
    const char *RandomName(short choice);  // "" for a missing string
    void FREE();                           // every path and entry (the counts stay)

    short fPathCount = 0;
    short fPictureCount = 0;
    short fPatternCount = 0;
    short fGradientCount = 0;
    char *fPaths[kMaxPaths] = {};
    char *fRandomNames[4] = {};  // strings 9780 to 9783, owned by the resource tables
    unsigned char fOpenFlag = 0;
    short fCurIndex = -1;
    short fCurType = kPatternBackground;
    short fRandomType = 0;
    short fRandomIndex = 0;
    BGInfo *fLists[1200] = {};  // pictures at 0, patterns at 400, gradients at 800

private:
    short *CountOf(short type);
    bool AppendPath(const char *path);
    void Append(short type, const BGInfo &info);
    bool ChangedFolders(const BGCatalogueStore &store);
    void Rescan(const BGCatalogueStore &store);
    void AddDefaultBackgrounds();
    void AddFileType(const char *folder, const char *pattern);
    void RemoveDuplicateCDEntries(const char *cdFolder);
    void BuildBGInfoStructures(short firstScanned);
    void ScanOneFileForBackgrounds(short i);
    void SaveBGInfoToPrefs(const BGCatalogueStore &store);
    bool ReadFromPrefs(const BGCatalogueStore &store);
};

extern CBackgroundManager gBGManager;
// While 1, the random background reuses the pick drawn before. Written by the
// catalogue, by the choose-background dialog and by the shell's game flow.
extern unsigned char gRandomBGIsValid;
