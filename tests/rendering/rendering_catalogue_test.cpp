// The background catalogue: built-in pictures, gradients and the three
// Backgrounds folders, the cache in the preferences file, and the random
// choices, on a small data directory made for each test.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/WEXKeyFile.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/ZAVServices.h"

namespace {

// Two record types of the preferences key file: the damage cases below delete the first and
// overwrite the second, and the stored entries are written under the second.
const KeyFileRecordType kPictures = KeyFileType("bgPt"), kPatterns = KeyFileType("bgPP");

// The stream is a temporary, so it is closed and flushed at the end of the statement, before any
// later scan reads the file.
void WriteFile(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

// Writes only the XPM header and one colour line, with no pixel rows. The tests depend on the
// declared width and height alone to sort a file: 800 x 600, 300 x 200 and 80 x 32 end up among
// pictures, while 64 x 64, 32 x 32, 20 x 20 and 10 x 40 end up among patterns.
void WriteXpm(const std::string &path, int width, int height) {
    WriteFile(path, "/* XPM */\nstatic char *x[] = {\n\"" + std::to_string(width) + " " + std::to_string(height) +
                        " 1 1\",\n\". c #00FF00\",\n};\n");
}

// The preferences record's share, as the shell keeps it.
struct Prefs {
    // Index 0 of times is the CD folder's: it stays 0 while no CD path is set, and it is cleared
    // again when the CD goes away.
    short pathCount = 0;
    // 200 slots of 256 bytes; the full-folder test expects the path count to stop at 200.
    char paths[200][256] = {};
    short pictures = 0, patterns = 0, gradients = 0;
    int times[3] = {};
    // Counts the calls to savePrefs. The tests use it to tell a rescan, which stores the
    // catalogue, from a start that reuses the cache, which stores nothing.
    int saves = 0;
};

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // sCount grows with each test in the process, so each test gets a fresh data tree under
        // HOME. Errors from mkdir are ignored.
        root = std::string(getenv("HOME")) + "/data" + std::to_string(sCount++);
        data = root + "/zav";
        mkdir(root.c_str(), 0700);
        mkdir(data.c_str(), 0700);
        mkdir((data + "/pixmaps").c_str(), 0700);
        mkdir((data + "/Backgrounds").c_str(), 0700);
        // 10001 and 10002 become the built-in gradients Dusk and Ocean. 6001 to 6006 name the six
        // pixmaps written just below. The last random test rewrites this file with 10000 set to 0,
        // and no built-in gradient is listed after that.
        WriteFile(data + "/ZAV.txt",
                  "10000 \"2\"\n10001 \"Dusk 1000 1800 4000 F000 9000 4000\"\n10002 \"Ocean 0 0 0 0 0 FFFF\"\n"
                  "9780 \"Random Gradient\"\n9781 \"Random Pattern\"\n9782 \"Random Picture\"\n"
                  "9783 \"Random Any Type\"\n"
                  "6001 PIXMAP \"b1.xpm\"\n6002 PIXMAP \"b2.xpm\"\n6003 PIXMAP \"b3.xpm\"\n"
                  "6004 PIXMAP \"b4.xpm\"\n6005 PIXMAP \"b5.xpm\"\n6006 PIXMAP \"b6.xpm\"\n");
        // b1 to b5 are square, so they are listed as patterns; b6 is 80 x 32, so it is listed as
        // the picture "Clouds".
        for (int i = 1; i <= 6; i++)
            WriteXpm(data + "/pixmaps/b" + std::to_string(i) + ".xpm", i == 6 ? 80 : 32, 32);
        // ZAV_DATA and the game name have to be set before vantu_initpaths resolves the paths. An
        // empty CD path leaves the CD folder out of the scan.
        setenv("ZAV_DATA", data.c_str(), 1);
        vantu_setgamename("ZAV");
        vantu_initpaths("zav");
        vantu_setcdrompath("");
        InitializeDB((data + "/ZAV.txt").c_str());
        // This folder lives under the preferences path, not under root, so it is emptied here.
        // Only top-level names not starting with a dot are removed; that covers the fifo, the
        // symlink and the empty directory made by the first test.
        user = std::string(vantu_getprefpath()) + "/Backgrounds";
        mkdir(user.c_str(), 0700);
        if (DIR *dir = opendir(user.c_str())) {  // the per-user folder outlives each test
            while (dirent *e = readdir(dir))
                if (e->d_name[0] != '.')
                    remove((user + "/" + e->d_name).c_str());
            closedir(dir);
        }
        const std::string file = root + "/prefs";
        ASSERT_EQ(keys.Create(file.c_str(), 0, 32), 0);
        ASSERT_EQ(keys.Open(file.c_str(), 1, 0, 32), 0);
        // The random pick stays in force while this flag is 1, so it is cleared here to keep a
        // pick from one test out of the next.
        gRandomBGIsValid = 0;
    }
    void TearDown() override {
        // FREE runs before the key file and the DB close, while whatever the manager refers to
        // still exists.
        gBGManager.FREE();
        keys.Close();
        CloseDB();
    }

    // Points every cached field at the fixture's Prefs and key file. Tests can then inspect and
    // damage exactly what the manager reads and stores.
    BGCatalogueStore Store() {
        BGCatalogueStore s;
        s.file = &keys;
        s.pathCount = &prefs.pathCount;
        s.paths = prefs.paths;
        s.pictureCount = &prefs.pictures;
        s.patternCount = &prefs.patterns;
        s.gradientCount = &prefs.gradients;
        for (int i = 0; i < 3; i++)
            s.folderTimes[i] = &prefs.times[i];
        s.savePrefs = [this] {
            prefs.saves++;
            // 0 reports that the save succeeded.
            return short{0};
        };
        return s;
    }
    void Build() {
        // FREE first, so each Build acts like a fresh start that must either reuse the cache or
        // scan again.
        gBGManager.FREE();
        gBGManager.IBGManager(Store());
    }
    std::vector<std::string> Names(short type) {
        std::vector<std::string> names;
        // 400 indices per type. Entry returns null for an index with no entry, and order is kept
        // because tests compare lists in order.
        for (short i = 0; i < 400; i++)
            if (BGInfo *info = gBGManager.Entry(type, i))
                names.push_back(info->name);
        return names;
    }
    std::set<std::string> NameSet(short type) {
        auto names = Names(type);
        return {names.begin(), names.end()};
    }
    std::string PathOf(short type, const std::string &name) {
        for (short i = 0; i < 400; i++) {
            BGInfo *info = gBGManager.Entry(type, i);
            if (info && name == info->name) {
                // "bad index" makes a stored index outside the path table show up as a test
                // failure. An empty string means no entry has that name; the first match wins.
                if (info->pathIndex < 0 || info->pathIndex >= gBGManager.fPathCount)
                    return "bad index";
                return gBGManager.fPaths[info->pathIndex];
            }
        }
        return "";
    }
    // A folder change that the next start must see, whatever the clock's grain.
    void Touch(const std::string &folder, int secondsBack) {
        struct utimbuf t;
        // Sets the folder's times this many seconds before now, so the change differs from any
        // time stored earlier even on a coarse clock. Failures of utime are ignored.
        t.actime = t.modtime = time(nullptr) - secondsBack;
        utime(folder.c_str(), &t);
    }

    static int sCount;
    std::string root, data, user;
    WEXKeyFile keys;
    Prefs prefs;
};
int Catalogue::sCount = 0;

TEST_F(Catalogue, BuiltInsGradientsAndFolderFilesByShape) {
    WriteXpm(data + "/Backgrounds/wide.xpm", 800, 600);
    WriteXpm(data + "/Backgrounds/square.xpm", 64, 64);
    // Neither file is listed: broken.xpm has no quoted header, and notes.txt has the wrong ending
    // even though it holds quoted numbers.
    WriteFile(data + "/Backgrounds/broken.xpm", "no quote here");
    WriteFile(data + "/Backgrounds/notes.txt", "\"1 2\"");
    WriteXpm(user + "/a.xpm", 10, 40);
    WriteFile(user + "/sunset.gradient", "Sunset FFFF 8000 0 2000 0 4000\n");
    // A gradient file without colours is left out, so only sunset is listed from the user folder.
    WriteFile(user + "/flat.gradient", "no colours");
    // Special files never hold the scan; names go by their ending.
    ASSERT_EQ(mkfifo((user + "/fifo.xpm").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (user + "/zero.gradient").c_str()), 0);
    ASSERT_EQ(mkdir((user + "/folder.xpm").c_str(), 0700), 0);
    WriteXpm(user + "/old.xpm.bak", 10, 40);
    Build();
    // Built-in gradients come first. A file gradient takes its name from the file name, "sunset",
    // not from the "Sunset" written inside it.
    EXPECT_EQ(Names(kGradientBackground), (std::vector<std::string>{"Dusk", "Ocean", "sunset"}));
    // A file gradient's spec is the file's text, trailing newline included; a built-in's spec is
    // its resource string.
    EXPECT_EQ(gBGManager.GradientSpec(*gBGManager.Entry(kGradientBackground, 2)), "Sunset FFFF 8000 0 2000 0 4000\n");
    EXPECT_EQ(gBGManager.GradientSpec(*gBGManager.Entry(kGradientBackground, 0)), "Dusk 1000 1800 4000 F000 9000 4000");
    EXPECT_EQ(NameSet(kPatternBackground),
              (std::set<std::string>{"Ardo #37", "Clubs & Spades", "Granite de Ardo", "Hearts & Diamonds",
                                     "Woody Woodpickle", "square", "a"}));
    EXPECT_EQ(Names(kPatternBackground)[0], "Ardo #37");  // built-ins first
    EXPECT_EQ(NameSet(kPictureBackground), (std::set<std::string>{"Clouds", "wide"}));
    EXPECT_EQ(PathOf(kPatternBackground, "square"), data + "/Backgrounds/square.xpm");
    EXPECT_EQ(PathOf(kPatternBackground, "a"), user + "/a.xpm");
    EXPECT_EQ(PathOf(kPictureBackground, "Clouds"), data + "/pixmaps/b6.xpm");
    EXPECT_EQ(gBGManager.fPathCount, 6 + 6 + 3);  // the broken and special files keep their paths but no entry
    EXPECT_NE(prefs.times[1], 0);
    EXPECT_NE(prefs.times[2], 0);
    EXPECT_EQ(prefs.times[0], 0);  // no CD
    // One scan stores the catalogue once.
    EXPECT_EQ(prefs.saves, 1);
    EXPECT_EQ(gBGManager.GetNumberOfBackgrounds(kPictureBackground), 2);
    // An unknown type gives -1.
    EXPECT_EQ(gBGManager.GetNumberOfBackgrounds(9), -1);
}

TEST_F(Catalogue, AMissingBuiltInLeavesNoGapInThePaths) {
    unlink((data + "/pixmaps/b2.xpm").c_str());
    Build();
    // Without b2 there are 5 paths and 4 patterns, and "Clubs & Spades" is the name that is gone.
    // The remaining built-ins still point at their own files: Granite stays on b3, and Clouds on
    // b6.
    EXPECT_EQ(gBGManager.fPathCount, 5);
    EXPECT_EQ(Names(kPatternBackground).size(), 4u);
    for (const char *name : {"Ardo #37", "Granite de Ardo", "Hearts & Diamonds", "Woody Woodpickle"})
        EXPECT_NE(PathOf(kPatternBackground, name).find("/pixmaps/b"), std::string::npos) << name;
    EXPECT_EQ(PathOf(kPatternBackground, "Granite de Ardo"), data + "/pixmaps/b3.xpm");
    EXPECT_EQ(PathOf(kPictureBackground, "Clouds"), data + "/pixmaps/b6.xpm");
}

TEST_F(Catalogue, AFileOnTheCDHidesItsNamesakesOnly) {
    const std::string cd = root + "/cd";
    mkdir(cd.c_str(), 0700);
    mkdir((cd + "/Backgrounds").c_str(), 0700);
    WriteXpm(cd + "/Backgrounds/same.xpm", 64, 64);
    WriteXpm(data + "/Backgrounds/same.xpm", 64, 64);
    WriteXpm(user + "/same.xpm", 64, 64);
    // Only an exact name match is hidden, so xsame survives next to same.
    WriteXpm(data + "/Backgrounds/xsame.xpm", 64, 64);  // contains the name, is not it
    WriteXpm(data + "/Backgrounds/twin.xpm", 64, 64);
    WriteXpm(user + "/twin.xpm", 64, 64);
    vantu_setcdrompath(cd.c_str());
    Build();
    std::vector<std::string> names = Names(kPatternBackground);
    EXPECT_EQ(std::count(names.begin(), names.end(), "same"), 1);
    EXPECT_EQ(PathOf(kPatternBackground, "same"), cd + "/Backgrounds/same.xpm");
    EXPECT_EQ(std::count(names.begin(), names.end(), "xsame"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "twin"), 2);  // no CD copy: both stay
    EXPECT_NE(prefs.times[0], 0);

    // Without the CD: its time is cleared and one rescan lists every copy.
    vantu_setcdrompath("");
    // The CD folder's time changes from set to cleared, which forces a rescan and a second save.
    Build();
    names = Names(kPatternBackground);
    EXPECT_EQ(prefs.times[0], 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "same"), 2);
    EXPECT_EQ(prefs.saves, 2);
    Build();  // the next start reads the cache
    EXPECT_EQ(prefs.saves, 2);
    EXPECT_EQ(Names(kPatternBackground), names);
}

TEST_F(Catalogue, AFullFolderStopsAtTheListLimits) {
    for (int i = 0; i < 250; i++)
        WriteXpm(user + "/f" + std::to_string(i) + ".xpm", 20, 20);
    WriteXpm(user + "/" + std::string(240, 'x') + ".xpm", 20, 20);  // a path too long for its slot
    // 250 files, but the path table stops at 200. Six built-in paths plus 194 folder paths make
    // 200, so the pattern list holds 5 built-ins plus 194 folder files.
    Build();
    EXPECT_EQ(gBGManager.fPathCount, 200);
    EXPECT_EQ(Names(kPatternBackground).size(), 5u + 194u);
    EXPECT_EQ(prefs.pathCount, 200);
    Build();  // and the cache holds them
    EXPECT_EQ(Names(kPatternBackground).size(), 199u);
}

TEST_F(Catalogue, TheCacheIsReadUntilAFolderChanges) {
    WriteXpm(data + "/Backgrounds/wide.xpm", 800, 600);
    // Moving the folder time back keeps the folder from looking changed at the next start.
    Touch(data + "/Backgrounds", 100);
    Build();
    ASSERT_EQ(prefs.saves, 1);
    const std::vector<std::string> pictures = Names(kPictureBackground);
    Build();
    EXPECT_EQ(prefs.saves, 1);  // nothing written: read from the cache
    EXPECT_EQ(Names(kPictureBackground), pictures);
    EXPECT_EQ(PathOf(kPictureBackground, "wide"), data + "/Backgrounds/wide.xpm");

    WriteXpm(user + "/b.xpm", 300, 200);
    // A changed user-folder time forces a scan, and the 300 x 200 file joins the pictures.
    Touch(user, 50);
    Build();
    EXPECT_EQ(prefs.saves, 2);
    EXPECT_EQ(NameSet(kPictureBackground), (std::set<std::string>{"Clouds", "wide", "b"}));
}

// Every way the stored catalogue can fail to hold together: the lists are
// scanned again and stored anew.
TEST_F(Catalogue, ADamagedCacheIsScannedAgain) {
    WriteXpm(data + "/Backgrounds/wide.xpm", 800, 600);
    WriteFile(user + "/sunset.gradient", "Sunset FFFF 8000 0 2000 0 4000\n");
    struct Damage {
        const char *what;
        std::function<void(Prefs &, WEXKeyFile &)> apply;
    };
    const std::vector<Damage> damages = {
        {"pattern count above the list", [](Prefs &p, WEXKeyFile &) { p.patterns = 401; }},
        {"pattern count above the record", [](Prefs &p, WEXKeyFile &) { p.patterns = 6; }},
        {"negative count", [](Prefs &p, WEXKeyFile &) { p.pictures = -1; }},
        {"path count above 200", [](Prefs &p, WEXKeyFile &) { p.pathCount = 201; }},
        {"path index past the paths", [](Prefs &p, WEXKeyFile &) { p.pathCount = 2; }},
        {"record missing", [](Prefs &, WEXKeyFile &k) { k.Delete(kPictures, 0); }},
        {"gradient file past the paths", [](Prefs &p, WEXKeyFile &) { p.pathCount = 7; }},
        {"record cut short", [](Prefs &, WEXKeyFile &k) { k.Write(kPatterns, 0, 100, std::string(100, 'x').data()); }},
    };
    // Each round starts from a good cache and applies one damage. The next Build has to detect it,
    // scan again, save once more and produce the same lists, with the stored path count matching
    // the manager's.
    for (const Damage &damage : damages) {
        Build();
        const std::vector<std::string> patterns = Names(kPatternBackground);
        const int saves = prefs.saves;
        damage.apply(prefs, keys);
        Build();
        EXPECT_EQ(prefs.saves, saves + 1) << damage.what;
        EXPECT_EQ(Names(kPatternBackground), patterns) << damage.what;
        EXPECT_EQ(PathOf(kPictureBackground, "wide"), data + "/Backgrounds/wide.xpm") << damage.what;
        EXPECT_NE(prefs.times[1], 0) << damage.what;
        EXPECT_EQ(prefs.pathCount, gBGManager.fPathCount) << damage.what;
    }
}

TEST_F(Catalogue, NamesAndPathsWithoutTheirEndAreCut) {
    Build();
    // No terminator is left in the first stored path.
    for (char &c : prefs.paths[0])
        c = 'p';
    // A stored entry whose name fills its whole field.
    unsigned char bytes[kBGInfoSize * 5];
    for (short i = 0; i < 5; i++) {
        // pathIndex i and resource 6001 + i, kind 3, with a name of 256 'n' characters and no
        // terminator.
        BGInfo info{i, static_cast<short>(6001 + i), "", 3};
        memset(info.name, 'n', sizeof info.name);
        PutBGInfo(info, bytes + kBGInfoSize * i);
    }
    keys.Write(kPatterns, 0, sizeof bytes, bytes);
    // No folder changed, so this Build reads the damaged cache. Names and paths are cut to 255
    // characters, one byte short of their 256-byte fields.
    Build();
    ASSERT_EQ(gBGManager.fPatternCount, 5);
    EXPECT_EQ(strlen(gBGManager.Entry(kPatternBackground, 0)->name), 255u);
    EXPECT_EQ(strlen(gBGManager.fPaths[0]), 255u);
}

TEST_F(Catalogue, StoredEntriesAreBigEndianFieldByField) {
    BGInfo info{-1, 6001, "Ardo", 3};
    unsigned char bytes[kBGInfoSize];
    PutBGInfo(info, bytes);
    // Worked example: a pathIndex of -1 gives FF FF, and resID 6001 (0x1771) gives 17 71; the name
    // starts at byte 4.
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8),
              (std::vector<unsigned char>{0xFF, 0xFF, 0x17, 0x71, 'A', 'r', 'd', 'o'}));
    // The kind, 3, is stored big-endian at bytes 260 and 261 as 00 03, right after the 256-byte
    // name field.
    EXPECT_EQ(bytes[260], 0);
    EXPECT_EQ(bytes[261], 3);
    BGInfo back;
    GetBGInfo(bytes, &back);
    EXPECT_EQ(back.pathIndex, -1);
    EXPECT_EQ(back.resID, 6001);
    EXPECT_STREQ(back.name, "Ardo");
}

TEST_F(Catalogue, RandomChoicesLandOnlyOnKindsWithEntries) {
    // With b1 to b5 gone, only Clouds and the gradients remain.
    for (int i = 1; i <= 5; i++)
        unlink((data + "/pixmaps/b" + std::to_string(i) + ".xpm").c_str());
    Build();  // pictures and gradients, no pattern
    char name[256] = "Random Any Type";
    for (int i = 0; i < 50; i++) {
        gRandomBGIsValid = 0;
        ASSERT_EQ(gBGManager.OpenNamedBackground(kRandomBackground, name), 0);
        EXPECT_NE(gBGManager.fCurType, kPatternBackground);
        EXPECT_NE(gBGManager.CurrentEntry(), nullptr);
    }
    // Index 1 is a random pattern, and there are no patterns to choose from.
    EXPECT_NE(gBGManager.OpenBackgroundByIndex(kRandomBackground, 1), 0);  // random pattern: none
    short type = 0;
    char player[256] = "kept";
    // The call fails and leaves the player's name unchanged.
    EXPECT_NE(gBGManager.GetDefaultPattern(&type, player), 0);
    EXPECT_STREQ(player, "kept");
    // A name that is gone, with no pattern to fall back on: no endless retry.
    short *playerType = gServices().PlayerBackgroundType();
    char *playerName = gServices().PlayerBackgroundName();
    *playerType = kPictureBackground;
    strcpy(playerName, "gone");
    // The missing picture cannot fall back to a first pattern, so the open fails instead of
    // retrying.
    EXPECT_NE(gBGManager.OpenNamedBackground(kPictureBackground, playerName), 0);

    unlink((data + "/pixmaps/b6.xpm").c_str());
    // b6 is gone, there are no built-in gradients, and the touched folder rules out the cache, so
    // every list comes up empty.
    WriteFile(data + "/ZAV.txt", "10000 \"0\"\n");
    InitializeDB((data + "/ZAV.txt").c_str());
    Touch(data + "/Backgrounds", 30);
    Build();  // nothing at all
    gRandomBGIsValid = 0;
    EXPECT_NE(gBGManager.OpenNamedBackground(kRandomBackground, name), 0);
    EXPECT_NE(gBGManager.OpenBackgroundByIndex(kRandomBackground, 0), 0);
}

TEST_F(Catalogue, ARandomPickIsKeptUntilCleared) {
    WriteXpm(data + "/Backgrounds/wide.xpm", 800, 600);
    Build();
    char name[256] = "Random Picture";
    gRandomBGIsValid = 0;
    // The choice is made among the two pictures, Clouds and wide.
    ASSERT_EQ(gBGManager.OpenNamedBackground(kRandomBackground, name), 0);
    EXPECT_EQ(gBGManager.fCurType, kPictureBackground);
    const short picked = gBGManager.fCurIndex;
    EXPECT_EQ(gRandomBGIsValid, 1);
    for (int i = 0; i < 10; i++) {
        // Opening a pattern in between does not clear the pick: each random open returns the same
        // picture index.
        gBGManager.OpenNamedBackground(kPatternBackground, const_cast<char *>("Ardo #37"));
        ASSERT_EQ(gBGManager.OpenNamedBackground(kRandomBackground, name), 0);
        EXPECT_EQ(gBGManager.fCurType, kPictureBackground);
        EXPECT_EQ(gBGManager.fCurIndex, picked);
    }
    // A name that is gone falls back to the first pattern, in the player's choice too.
    short *playerType = gServices().PlayerBackgroundType();
    char *playerName = gServices().PlayerBackgroundName();
    *playerType = kPictureBackground;
    strcpy(playerName, "gone");
    // The open succeeds on the first pattern and rewrites the player's stored type and name to
    // match it.
    EXPECT_EQ(gBGManager.OpenNamedBackground(kPictureBackground, playerName), 0);
    EXPECT_EQ(*playerType, kPatternBackground);
    EXPECT_STREQ(playerName, "Ardo #37");
}

}  // namespace
