// Checks the built data directory: every numbered entry of ZAV.txt is present
// and well formed, every named file exists, every picture loads with the size,
// layout and opacity the program relies on, and every sound and song loads in
// the mixer with the shipped synthesiser configuration.
// test-labels: audio
#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/WEXImage.h"
#include "platform/WEXResources.h"
#include "platform/WEXSound.h"

namespace {

const std::string kData = ZAV_BUILT_DATA;

bool Exists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> FilesIn(const std::string &dir, const std::string &containing) {
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (std::strstr(e->d_name, containing.c_str()))
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// ---- The lines of ZAV.txt ------------------------------------------------

// Returns what is wrong with one entry of the resource file (empty when it is
// sound). `lines` holds the entry's line and, for a continued entry, the lines
// that carry it on. The rules are those that keep an entry in its own table
// with the text that was meant.
std::string LineProblem(const std::vector<std::string> &lines) {
    std::string joined;
    for (const std::string &l : lines)
        joined += l + "\n";
    if (!g_utf8_validate(joined.c_str(), -1, nullptr))
        return "not valid UTF-8";
    const std::string &first = lines[0];
    size_t i = 0;
    while (i < first.size() && isdigit(static_cast<unsigned char>(first[i])))
        ++i;
    if (i == 0)
        return "no number at the start";
    if (i >= first.size() || first[i] != ' ')
        return "no blank after the number";
    ++i;
    for (const char *keyword : {"PIXMAP ", "SOUND ", "MENU "})
        if (first.compare(i, std::strlen(keyword), keyword) == 0)
            i += std::strlen(keyword);
    if (i >= first.size() || first[i] != '"')
        return "no opening quote where the text should start";
    // The text: up to the closing quote, over continuation lines.
    std::string text = first.substr(i + 1);
    size_t next = 1;
    size_t close;
    while ((close = text.find('"')) == std::string::npos) {
        if (text.empty() || text.back() != '\\' || next >= lines.size())
            return "no closing quote";
        text.pop_back();
        text += lines[next++];
    }
    if (next != lines.size())
        return "continued past its closing quote";
    std::string rest = text.substr(close + 1);
    text.resize(close);
    if (!text.empty() && text.back() == '\\')
        return "a backslash before the closing quote";
    // The reader continues a line whose last or last-but-one character is a backslash.
    const std::string &last = lines.back();
    if ((!last.empty() && last.back() == '\\') || (last.size() >= 2 && last[last.size() - 2] == '\\'))
        return "a backslash at the end of the line would continue it";
    size_t after = rest.find_first_not_of(" \t");
    if (after != std::string::npos && rest.compare(after, 2, "//") != 0)
        return "a double quote inside the text, or something after it";
    for (const char *keyword : {"PIXMAP", "SOUND", "MENU"})
        if (text.find(keyword) != std::string::npos)
            return std::string("the keyword ") + keyword + " inside the text";
    return "";
}

// True when the entry's text is still open and its last line ends with a
// backslash: the reader then takes the next line as part of it.
bool Continues(const std::vector<std::string> &entry) {
    if (entry.empty() || entry.back().empty() || entry.back().back() != '\\')
        return false;
    std::string all;
    for (const std::string &l : entry)
        all += l;
    size_t open = all.find('"');
    return open != std::string::npos && all.find('"', open + 1) == std::string::npos;
}

// Splits the file into entries (comments and blank lines dropped) and returns
// every problem found, with its line number.
std::vector<std::string> FileProblems(const std::string &contents) {
    std::vector<std::string> problems;
    std::istringstream in(contents);
    std::string line;
    int number = 0;
    std::vector<std::string> entry;
    int entryLine = 0;
    auto finish = [&] {
        if (entry.empty())
            return;
        std::string p = LineProblem(entry);
        if (!p.empty())
            problems.push_back("line " + std::to_string(entryLine) + ": " + p + ": " + entry[0]);
        entry.clear();
    };
    while (std::getline(in, line)) {
        ++number;
        if (Continues(entry)) {
            entry.push_back(line);
            continue;
        }
        finish();
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line.compare(start, 2, "//") == 0) {
            if (!g_utf8_validate(line.c_str(), -1, nullptr))
                problems.push_back("line " + std::to_string(number) + ": not valid UTF-8");
            continue;
        }
        entry.push_back(line);
        entryLine = number;
    }
    finish();
    return problems;
}

TEST(DataDirLines, EveryFaultOfAnEntryIsFound) {
    struct Case {
        std::vector<std::string> lines;
        const char *problem;  // a part of the message, or "" for a good entry
    };
    // clang-format off
  const Case cases[] = {
      {{"100 \"OK\""}, ""},
      {{"700 PIXMAP \"table/icon.xpm\"  // a comment"}, ""},
      {{"11012 \"3 1A2B3C4D \\", "9C0D1E2F\""}, ""},
      {{"100\"OK\""}, "no blank after the number"},
      {{"700 PIXMAP\"x.xpm\""}, "no opening quote"},
      {{"100 \"say \"hi\" now\""}, "double quote inside"},
      {{"100 \"Open the MENU\""}, "keyword MENU"},
      {{"5000 SOUND \"PIXMAP.wav\""}, "keyword PIXMAP"},
      {{"100 \"no end"}, "no closing quote"},
      {{"100 \"ends badly\\\""}, "backslash before the closing quote"},
      {{"100 \"fine\" \\"}, "would continue"},
      {{"100 \"caf\xc3\""}, "UTF-8"},
  };
    // clang-format on
    for (const Case &c : cases) {
        std::string problem = LineProblem(c.lines);
        if (*c.problem == 0)
            EXPECT_EQ(problem, "") << c.lines[0];
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.lines[0] << " gave: " << problem;
    }
    // Comments and blank lines are skipped; a bad line is reported with its number.
    std::vector<std::string> found = FileProblems("// \"a comment\" MENU\n\n100 \"OK\"\n101 \"a MENU\"\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("line 4:", 0), 0u) << found[0];
}

// ---- The tables ----------------------------------------------------------

class DataDir : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Exists(kData + "/ZAV.txt"))
            return;
        InitializeDB((kData + "/ZAV.txt").c_str());
        loaded_ = true;
    }
    static void TearDownTestSuite() {
        if (loaded_)
            CloseDB();
    }
    void SetUp() override {
        ASSERT_TRUE(loaded_) << "no data directory at " << kData << " (build the zav_data target)";
    }

    static std::string String(int id) {
        char *text = nullptr;
        return GetStringResource(short(id), &text) ? text : "";
    }
    static bool HasString(int id) {
        char *text = nullptr;
        return GetStringResource(short(id), &text);
    }
    static int Count(int id) { return std::atoi(String(id).c_str()); }
    static std::string Menu(int id) {
        char *text = nullptr;
        return GetMenuString(short(id), &text) ? text : "";
    }
    static bool Pixmap(int id, std::string *file) {
        char *text = nullptr;
        if (!GetPixmapResource(short(id), &text))
            return false;
        *file = text;
        return true;
    }
    static bool Sound(int id, std::string *file) {
        char *text = nullptr;
        if (!GetSoundResource(short(id), &text))
            return false;
        *file = text;
        return true;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> ids;
        for (int i = from; i <= to; ++i)
            ids.push_back(i);
        return ids;
    }
    static std::vector<int> PixmapIds();
    static std::vector<int> OptionalPixmapIds();
    static std::vector<int> SoundIds();
    template <class Visit>
    static void ForEachShownFaceSheet(Visit visit);

    static bool loaded_;
};
bool DataDir::loaded_ = false;

// The Game menu in game-id order; every per-game range below follows its
// count. Players' files store game ids, so a game keeps its id for good: the
// list only grows at its end.
const char *const kGameNames[] = {
    "Alisa",          "Baker's Dozen",   "Black Hole",   "Bristol",       "Calculation", "Canfield",
    "Carpet",         "Casino Klondike", "Eight Off",    "Forty Thieves", "FreeCell",    "Golf",
    "Klondike",       "Montana",         "Poker Square", "Pyramid",       "Spider",      "Spiderette",
    "Three Shuffles", "Towers",          "Westcliff",    "Whitehead",     "Yukon"};
constexpr int kGames = static_cast<int>(std::size(kGameNames));

std::vector<int> DataDir::PixmapIds() {
    std::vector<int> ids = {700,   701,   702,   800,   801,   1500,  1501,  1502,  5000,  5001,  7000,  10010, 10012,
                            10013, 11000, 11003, 12198, 12199, 12200, 23000, 24502, 30000, 32100, 32200, 32201};
    for (auto [from, to] : std::vector<std::pair<int, int>>{{2001, 2000 + kGames},
                                                            {6001, 6006},
                                                            {8100, 8107},
                                                            {9001, 9000 + kGames},
                                                            {10000, 10009},
                                                            {12000, 11999 + kGames},
                                                            {13000, 13006},
                                                            {13100, 13106},
                                                            {24000, 24006},
                                                            {25000, 25013}})
        for (int id : Range(from, to))
            ids.push_back(id);
    int topics = Count(9500);
    for (int i = 1; i < topics; ++i) {
        ids.push_back(9500 + i);
        ids.push_back(9601 + i);
    }
    ids.push_back(9601);
    ids.push_back(9603);  // the music dialog's header, whatever the topics
    return ids;
}

// Pictures the program can do without; checked like the others when present.
std::vector<int> DataDir::OptionalPixmapIds() {
    std::vector<int> ids;
    std::string file;
    for (int id : {750, 1600, 1601, 30001, 30002, 30003, 30004})
        if (Pixmap(id, &file))
            ids.push_back(id);
    return ids;
}

std::vector<int> DataDir::SoundIds() {
    std::vector<int> ids = {5000, 5001, 5002, 5003, 5004, 7000, 7001, 14500};
    for (auto [from, to] : std::vector<std::pair<int, int>>{{10000, 10003},
                                                            {12100, 12108},
                                                            {12200, 12207},
                                                            {12400, 12403},
                                                            {12500, 12501},
                                                            {12600, 12601},
                                                            {12700, 12705},
                                                            {12800, 12802},
                                                            {12900, 12905},
                                                            {13200, 13205},
                                                            {13500, 13503},
                                                            {13600, 13604},
                                                            {13700, 13704},
                                                            {14000, 14006}})
        for (int id : Range(from, to))
            ids.push_back(id);
    return ids;
}

TEST_F(DataDir, EveryLineOfTheResourceFileIsWellFormed) {
    std::ifstream in(kData + "/ZAV.txt", std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    for (const std::string &p : FileProblems(contents.str()))
        ADD_FAILURE() << p;
}

TEST_F(DataDir, EveryCatalogueEntryIsPresent) {
    std::vector<int> strings = {100,  101,  102,  701,  703,  716,  717,  718,  720,  803,  814,  816,  818,  819,
                                820,  821,  822,  829,  830,  831,  833,  1003, 1004, 1005, 1006, 1007, 1010, 1015,
                                1016, 1018, 1019, 2000, 9500, 9700, 9722, 9735, 9790, 9791, 9795, 10000};
    for (auto [from, to] : std::vector<std::pair<int, int>>{{705, 709},
                                                            {711, 711},
                                                            {713, 713},
                                                            {721, 727},
                                                            {809, 813},
                                                            {3000, 3007},
                                                            {3100, 3106},
                                                            {3200, 3203},
                                                            {3300, 3302},
                                                            {9710, 9719},
                                                            {9725, 9733},
                                                            {9751, 9754},
                                                            {9775, 9783},
                                                            {11000, 10999 + kGames},
                                                            {11100, 11106},
                                                            {11108, 11110},
                                                            {11121, 11121}})
        for (int id : Range(from, to))
            strings.push_back(id);
    // Counted lists: remarks, help topics, gradients.
    for (auto [countId, first] : std::vector<std::pair<int, int>>{{2000, 2001}, {9500, 9501}, {10000, 10001}}) {
        EXPECT_GE(Count(countId), 1) << "string " << countId << " must count at least one entry";
        for (int k = 0; k < Count(countId); ++k)
            strings.push_back(first + k);
    }
    for (int id : strings)
        EXPECT_TRUE(HasString(id)) << "string " << id << " is missing";

    std::vector<int> menus = Range(0, 5);
    for (auto [from, to] :
         std::vector<std::pair<int, int>>{{100, 102}, {200, 210}, {300, 302 + kGames}, {400, 403}, {500, 502}})
        for (int id : Range(from, to))
            menus.push_back(id);
    for (int id : menus)
        EXPECT_NE(Menu(id), "") << "menu " << id << " is missing";

    std::string file;
    for (int id : PixmapIds())
        EXPECT_TRUE(Pixmap(id, &file)) << "pixmap " << id << " is missing";
    for (int id : SoundIds())
        EXPECT_TRUE(Sound(id, &file)) << "sound " << id << " is missing";
}

TEST_F(DataDir, FixedTextsAreExactAndFormattedEntriesParse) {
    for (int g = 0; g < kGames; ++g)
        EXPECT_EQ(Menu(303 + g), kGameNames[g]) << "menu " << 303 + g;
    // A game missing from the list would escape every per-game check here.
    EXPECT_EQ(Menu(303 + kGames), "") << "the Game menu's item " << 303 + kGames
                                      << " needs its name at the end of kGameNames in this file";
    EXPECT_EQ(String(9783), "Random Any Type");
    EXPECT_EQ(String(818) + String(819) + String(820) + String(821), "thstndrd");
    EXPECT_EQ(Menu(205), String(3200)) << "the Music item is rebuilt from string 3200";
    EXPECT_EQ(String(814).find('/'), std::string::npos) << "the preferences file name is a bare name";
    EXPECT_LE(g_utf8_strlen(String(803).c_str(), -1), 20);
    std::set<std::string> randoms;
    for (int id = 9780; id <= 9783; ++id)
        randoms.insert(String(id));
    EXPECT_EQ(randoms.size(), 4u) << "the random choices are told apart by name";

    // Seed lists: "n s1 ... sn", seeds in hexadecimal.
    for (int g = 0; g < kGames; ++g) {
        std::istringstream in(String(11000 + g));
        int n = -1;
        in >> n;
        EXPECT_TRUE(n >= 0 && n <= 300) << "seed list " << 11000 + g;
        for (int k = 0; k < n; ++k) {
            std::string seed;
            in >> seed;
            EXPECT_TRUE(!seed.empty() && seed.size() <= 8 &&
                        seed.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
                << "seed list " << 11000 + g << ": seed " << k;
        }
    }
    // Gradients: one-word unique name and six hexadecimal values.
    std::set<std::string> names;
    for (int k = 0; k < Count(10000); ++k) {
        std::string text = String(10001 + k);
        char name[256];
        unsigned short v[6];
        EXPECT_EQ(
            std::sscanf(text.c_str(), "%255s %hx %hx %hx %hx %hx %hx", name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]),
            7)
            << "gradient " << 10001 + k << ": " << text;
        EXPECT_TRUE(names.insert(name).second) << "gradient name used twice: " << name;
    }
}

// ---- Pictures ------------------------------------------------------------

struct Picture {
    GdkPixbuf *pixbuf = nullptr;
    std::string error;
    ~Picture() {
        if (pixbuf)
            g_object_unref(pixbuf);
    }
    int width() const { return gdk_pixbuf_get_width(pixbuf); }
    int height() const { return gdk_pixbuf_get_height(pixbuf); }
    int Alpha(int x, int y) const {
        if (!gdk_pixbuf_get_has_alpha(pixbuf))
            return 255;
        const guchar *p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 4;
        return p[3];
    }
    bool Opaque() const {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (Alpha(x, y) != 255)
                    return false;
        return true;
    }
    bool HasTransparent() const { return !Opaque(); }
    int Rgb(int x, int y) const {
        const guchar *p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                          x * gdk_pixbuf_get_n_channels(pixbuf);
        return p[0] << 16 | p[1] << 8 | p[2];
    }
};

std::unique_ptr<Picture> Load(const std::string &path) {
    auto p = std::make_unique<Picture>();
    GError *error = nullptr;
    p->pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (!p->pixbuf) {
        p->error = error ? error->message : "unknown error";
        if (error)
            g_error_free(error);
    }
    return p;
}

enum class Fit { Exact, AtMost, Any };
enum class Opacity { Opaque, Masked, Any };

struct Rule {
    int from, to;
    Fit fit;
    int w, h;
    Opacity opacity;
    const char *what;
};

// Size and opacity of each picture as the program uses it.
const Rule kRules[] = {
    {700, 700, Fit::AtMost, 64, 64, Opacity::Masked, "window icon (needs a mask)"},
    {701, 702, Fit::AtMost, 4, 6, Opacity::Any, "redeal count mark"},
    {750, 750, Fit::Exact, 15, 15, Opacity::Opaque, "table corner"},
    {800, 801, Fit::AtMost, 38, 53, Opacity::Any, "redeal button"},
    {1500, 1500, Fit::Exact, 48, 68, Opacity::Opaque, "empty-pile slot"},
    {1501, 1501, Fit::AtMost, 130, 151, Opacity::Any, "Poker Square quick help"},
    {1502, 1502, Fit::AtMost, 290, 150, Opacity::Any, "Calculation quick help"},
    {2001, 2000 + kGames, Fit::Any, 0, 0, Opacity::Opaque, "card back"},
    {5000, 5001, Fit::AtMost, 16, 16, Opacity::Opaque, "stack edge tile"},
    {6001, 6006, Fit::Any, 0, 0, Opacity::Opaque, "built-in background"},
    {7000, 7000, Fit::AtMost, 38, 53, Opacity::Any, "dead gap"},
    {8100, 8103, Fit::Exact, 40, 25, Opacity::Any, "new-game and give-up buttons"},
    {8104, 8105, Fit::Exact, 40, 20, Opacity::Any, "help button"},
    {8106, 8107, Fit::AtMost, 38, 53, Opacity::Any, "draw button"},
    {9001, 9000 + kGames, Fit::Any, 0, 0, Opacity::Opaque, "help screen"},
    {9501, 9599, Fit::Any, 0, 0, Opacity::Opaque, "help topic screen"},
    {10000, 10009, Fit::AtMost, 25, 39, Opacity::Any, "score digit"},
    {10010, 10010, Fit::Exact, 90, 46, Opacity::Opaque, "score box frame"},
    {10012, 10013, Fit::AtMost, 25, 39, Opacity::Any, "score sign"},
    {11000, 11000, Fit::Any, 0, 0, Opacity::Opaque, "choose-background header"},
    {11003, 11003, Fit::Any, 0, 0, Opacity::Opaque, "challenge header"},
    {12000, 11999 + kGames, Fit::Any, 0, 0, Opacity::Opaque, "game title"},
    {12198, 12200, Fit::Any, 0, 0, Opacity::Opaque, "result caption"},
    {13000, 13000, Fit::Exact, 624, 272, Opacity::Opaque, "card faces, sizes 1 to 3"},
    {13001, 13001, Fit::Exact, 728, 320, Opacity::Opaque, "card faces, size 4"},
    {13002, 13002, Fit::Exact, 936, 400, Opacity::Opaque, "card faces, size 5"},
    {13003, 13003, Fit::Exact, 1170, 500, Opacity::Opaque, "card faces, size 6"},
    {13004, 13004, Fit::Exact, 1404, 600, Opacity::Opaque, "card faces, size 7"},
    {13005, 13006, Fit::Any, 0, 0, Opacity::Opaque, "hilited card faces"},
    {13100, 13100, Fit::Exact, 624, 272, Opacity::Opaque, "alternative faces, sizes 1 to 3"},
    {13101, 13101, Fit::Exact, 728, 320, Opacity::Opaque, "alternative faces, size 4"},
    {13102, 13102, Fit::Exact, 936, 400, Opacity::Opaque, "alternative faces, size 5"},
    {13103, 13103, Fit::Exact, 1170, 500, Opacity::Opaque, "alternative faces, size 6"},
    {13104, 13104, Fit::Exact, 1404, 600, Opacity::Opaque, "alternative faces, size 7"},
    {13105, 13106, Fit::Any, 0, 0, Opacity::Opaque, "hilited alternative faces"},
    {23000, 23000, Fit::Any, 0, 0, Opacity::Opaque, "mascot"},
    {24000, 24000, Fit::Any, 0, 0, Opacity::Opaque, "losing-streak status"},
    {24003, 24004, Fit::Any, 0, 0, Opacity::Opaque, "won status"},
    {25000, 25013, Fit::Any, 0, 0, Opacity::Opaque, "dated card back"},
    {30000, 30004, Fit::Any, 0, 0, Opacity::Opaque, "special face and backs"},
    {32100, 32100, Fit::AtMost, 500, 300, Opacity::Opaque, "splash"},
    {32200, 32201, Fit::Any, 0, 0, Opacity::Opaque, "handedness picture"},
};

// Card-shaped pictures keep the card's proportions (108 x 150).
bool CardShaped(int w, int h) { return std::abs(w * 150 - h * 108) <= w * 150 / 30; }

TEST_F(DataDir, EveryPictureLoadsWithItsSizeLayoutAndOpacity) {
    std::map<int, std::unique_ptr<Picture>> pictures;
    std::vector<int> ids = PixmapIds();
    for (int id : OptionalPixmapIds())
        ids.push_back(id);
    for (int id : ids) {
        std::string file;
        if (!Pixmap(id, &file))
            continue;  // reported by EveryCatalogueEntryIsPresent
        std::string path = kData + "/pixmaps/" + file;
        if (!Exists(path)) {
            ADD_FAILURE() << "pixmap " << id << ": no file " << path;
            continue;
        }
        auto p = Load(path);
        if (!p->pixbuf) {
            ADD_FAILURE() << "pixmap " << id << ": gdk-pixbuf cannot load " << path << ": " << p->error;
            continue;
        }
        pictures[id] = std::move(p);
    }
    for (auto &[id, p] : pictures) {
        for (const Rule &r : kRules) {
            if (id < r.from || id > r.to)
                continue;
            bool fits = r.fit == Fit::Exact    ? p->width() == r.w && p->height() == r.h
                        : r.fit == Fit::AtMost ? p->width() <= r.w && p->height() <= r.h
                                               : true;
            EXPECT_TRUE(fits) << id << " " << r.what << ": " << p->width() << " x " << p->height()
                              << (r.fit == Fit::Exact ? ", not " : ", more than ") << r.w << " x " << r.h;
            bool opacity = r.opacity == Opacity::Opaque   ? p->Opaque()
                           : r.opacity == Opacity::Masked ? p->HasTransparent()
                                                          : true;
            EXPECT_TRUE(opacity) << id << " " << r.what
                                 << (r.opacity == Opacity::Opaque ? " must be opaque"
                                                                  : " must have transparent pixels");
        }
    }
    auto sameSize = [&](int a, int b, const char *what) {
        if (pictures.count(a) && pictures.count(b)) {
            EXPECT_TRUE(pictures[a]->width() == pictures[b]->width() && pictures[a]->height() == pictures[b]->height())
                << what << ": " << a << " and " << b << " differ in size";
        }
    };
    // Face sheets: 13 columns by 4 rows of card-shaped cells.
    for (int base : {13000, 13100}) {
        for (int id = base; id <= base + 6; ++id) {
            if (!pictures.count(id))
                continue;
            const Picture &p = *pictures[id];
            EXPECT_TRUE(p.width() % 13 == 0 && p.height() % 4 == 0 && CardShaped(p.width() / 13, p.height() / 4))
                << id << ": " << p.width() << " x " << p.height() << " is no sheet of 13 x 4 cards";
        }
    }
    // Backs and the special face are scaled to the card: they keep its shape.
    std::vector<int> cardShaped = Range(2001, 2000 + kGames);
    for (int id : Range(25000, 25013))
        cardShaped.push_back(id);
    for (int id : Range(30000, 30004))
        cardShaped.push_back(id);
    for (int id : cardShaped) {
        if (pictures.count(id)) {
            EXPECT_TRUE(CardShaped(pictures[id]->width(), pictures[id]->height())) << id << " is not card-shaped";
        }
    }
    // Backgrounds: the first five are tiled patterns, the sixth a stretched picture.
    for (int id = 6001; id <= 6006; ++id) {
        if (pictures.count(id)) {
            EXPECT_EQ(pictures[id]->width() > pictures[id]->height(), id == 6006) << id << " is of the wrong kind";
        }
    }
    // Score digits and signs: one height, the top row (clipped by the box) empty.
    std::vector<int> glyphs = Range(10000, 10009);
    glyphs.push_back(10012);
    glyphs.push_back(10013);
    for (int id : glyphs) {
        if (!pictures.count(id))
            continue;
        sameSize(id, 10000, "score glyphs");
        for (int x = 0; x < pictures[id]->width(); ++x) {
            if (pictures[id]->Alpha(x, 0) != 0) {
                ADD_FAILURE() << id << ": the top row must be empty";
                break;
            }
        }
    }
    // Pictures that replace one another in place share one size.
    for (int g = 1; g < kGames; ++g) {
        sameSize(9001, 9001 + g, "help screens");
        sameSize(12000, 12000 + g, "game titles");
    }
    for (int i = 1; i < Count(9500); ++i) {
        sameSize(9001, 9500 + i, "help screens");
        sameSize(9601, 9601 + i, "help headers");
    }
    sameSize(32200, 32201, "handedness pictures");
}

TEST_F(DataDir, PressedPicturesMatchTheirTwinsInSizeAndMask) {
    for (auto [normal, pressed] : std::vector<std::pair<int, int>>{
             {800, 801}, {1600, 1601}, {8100, 8101}, {8102, 8103}, {8104, 8105}, {8106, 8107}}) {
        std::string a, b;
        if (!Pixmap(normal, &a) || !Pixmap(pressed, &b)) {
            EXPECT_TRUE(normal == 1600) << normal << " and " << pressed << " come as a pair";  // 1600/1601 are optional
            continue;
        }
        auto pa = Load(kData + "/pixmaps/" + a), pb = Load(kData + "/pixmaps/" + b);
        ASSERT_TRUE(pa->pixbuf && pb->pixbuf) << a << ", " << b;
        ASSERT_TRUE(pa->width() == pb->width() && pa->height() == pb->height()) << normal << " and " << pressed;
        int differing = 0;
        for (int y = 0; y < pa->height(); ++y)
            for (int x = 0; x < pa->width(); ++x)
                if ((pa->Alpha(x, y) >= 128) != (pb->Alpha(x, y) >= 128))
                    ++differing;
        EXPECT_EQ(differing, 0) << normal << " and " << pressed << " differ in their transparent area";
    }
}

// Backgrounds are read by the program from the first double quote of the file,
// which must open the values line.
void ExpectBackground(const std::string &path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t quote = text.find('"');
    int w = 0, h = 0, colours = 0, cpp = 0;
    EXPECT_TRUE(quote != std::string::npos &&
                std::sscanf(text.c_str() + quote + 1, "%d %d %d %d", &w, &h, &colours, &cpp) == 4)
        << path << ": the first double quote does not open the values line";
    auto p = Load(path);
    ASSERT_TRUE(p->pixbuf) << path << ": " << p->error;
    EXPECT_TRUE(p->width() == w && p->height() == h) << path;
    EXPECT_TRUE(p->Opaque()) << path << " must be opaque";
}

TEST_F(DataDir, BackgroundsAndRandomThumbnailsAreOpaqueAndReadable) {
    for (int id = 6001; id <= 6006; ++id) {
        std::string file;
        if (Pixmap(id, &file))
            ExpectBackground(kData + "/pixmaps/" + file);
    }
    for (const std::string &name : FilesIn(kData + "/Backgrounds", ".xpm"))
        ExpectBackground(kData + "/Backgrounds/" + name);
    for (const char *dice : {"gradientdice.xpm", "patterndice.xpm", "picturedice.xpm", "allbackgroundsdice.xpm"}) {
        auto p = Load(kData + "/pixmaps/" + dice);
        ASSERT_TRUE(p->pixbuf) << dice << ": " << p->error;
        EXPECT_TRUE(p->width() == 64 && p->height() == 64 && p->Opaque()) << dice << " must be an opaque 64 x 64";
    }
}

// Every index and pip of every face keeps clear of the card's edges, at every
// size: a margin of the face's own paper all round each cell.
TEST_F(DataDir, CardFacesKeepAMarginInsideEveryCard) {
    for (int id : {13000, 13001, 13002, 13003, 13004, 13005, 13006, 13100, 13101, 13102, 13103, 13104, 13105, 13106}) {
        std::string file;
        if (!Pixmap(id, &file))
            continue;
        auto p = Load(kData + "/pixmaps/" + file);
        ASSERT_TRUE(p->pixbuf) << file << ": " << p->error;
        const int cw = p->width() / 13, ch = p->height() / 4, margin = std::max(2, cw / 24);
        auto rgb = [&](int x, int y) { return p->Rgb(x, y); };
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 0; rank < 13; ++rank) {
                const int x0 = rank * cw, y0 = suit * ch, paper = rgb(x0, y0);
                int touched = 0;
                for (int y = 0; y < ch; ++y)
                    for (int x = 0; x < cw; ++x) {
                        const bool edge = x < margin || x >= cw - margin || y < margin || y >= ch - margin;
                        if (edge && rgb(x0 + x, y0 + y) != paper)
                            ++touched;
                    }
                EXPECT_EQ(touched, 0) << file << ": rank " << rank + 1 << " of suit " << suit << " reaches within "
                                      << margin << " pixels of its edge";
            }
    }
}

// A covered card shows only a strip at its top: the column spacing of its
// window size, or less where the longest column a game allows squeezes (as
// little as 18 rows at the larger sizes, in Bristol; at the smallest sizes
// even the rank is cut there). In that strip the two suits of one colour
// differ at every rank at least half as clearly as the 2s' top pips make
// them differ. The smallest cards are the first sheet shrunk as the program
// shrinks it.
TEST_F(DataDir, CoveredCardsShowTheirSuitInTheStripInSight) {
    struct Size {
        int id;  // of the standard faces; the alternative ones are 100 further
        int width, height;
        int spacing, squeezed;  // rows in sight under the next card of a column
    };
    const Size sizes[] = {{13000, 38, 53, 14, 7},   {13000, 48, 68, 16, 6},   {13001, 56, 80, 18, 13},
                          {13002, 72, 100, 23, 18}, {13003, 90, 125, 26, 18}, {13004, 108, 150, 33, 18}};
    auto clearlyApart = [](int a, int b) {
        for (int shift : {0, 8, 16})
            if (std::abs((a >> shift & 255) - (b >> shift & 255)) >= 96)
                return true;
        return false;
    };
    for (int style : {0, 100})
        for (const Size &size : sizes) {
            std::string file;
            if (!Pixmap(size.id + style, &file))
                continue;
            auto p = Load(kData + "/pixmaps/" + file);
            ASSERT_TRUE(p->pixbuf) << file << ": " << p->error;
            const std::vector<int> xs = SourceSteps(p->width(), 13 * size.width),
                                   ys = SourceSteps(p->height(), 4 * size.height);
            // Pixels clearly apart in the top `strip` rows of a rank's cards
            // of suits `suit` and `suit` + 1.
            auto differing = [&](int strip, int rank, int suit) {
                int n = 0;
                for (int y = 0; y < strip; ++y)
                    for (int x = (rank - 1) * size.width; x < rank * size.width; ++x)
                        if (clearlyApart(p->Rgb(xs[x], ys[suit * size.height + y]),
                                         p->Rgb(xs[x], ys[(suit + 1) * size.height + y])))
                            ++n;
                return n;
            };
            for (int strip : {size.spacing, size.squeezed})
                for (int suit : {0, 2}) {  // spades and clubs, diamonds and hearts
                    const int twos = differing(strip, 2, suit);
                    if (strip == size.spacing) {
                        EXPECT_GT(twos, 0) << file << ": the 2s of suits " << suit << " and " << suit + 1
                                           << " look alike in the top " << strip << " rows";
                    }
                    for (int rank = 1; rank <= 13; ++rank) {
                        const int apart = differing(strip, rank, suit);
                        EXPECT_GE(2 * apart, twos)
                            << file << " at " << size.width << " x " << size.height << ": rank " << rank << " of suits "
                            << suit << " and " << suit + 1 << " look alike in the top " << strip << " rows (" << apart
                            << " pixels apart, the 2s " << twos << ")";
                    }
                }
        }
}

// One cell of a face sheet as the program shows it at one card size: the
// sheet scaled to 13 x 4 cells of that size by the program's stepping;
// `turned` reads it upside down, so that its bottom corner comes first.
struct ShownFace {
    const Picture &sheet;
    const std::vector<int> &xs, &ys;
    int left, top, width, height;
    bool turned = false;
    int Rgb(int x, int y) const {
        if (turned) {
            x = width - 1 - x;
            y = height - 1 - y;
        }
        return sheet.Rgb(xs[left + x], ys[top + y]);
    }
};

// The blobs of ink of a face: ink is any pixel 40 or more away from the paper
// in one colour, faint edges included, and a blob is ink that touches, at a
// side or a corner. `of` holds each pixel's blob, -1 for paper, in the top
// `rows` rows of the face (all of them when 0).
struct InkBlobs {
    int w, h, count = 0;
    std::vector<int> of;

    explicit InkBlobs(const ShownFace &face, int rows = 0)
        : w(face.width), h(rows > 0 ? rows : face.height), of(static_cast<size_t>(w * h), -1) {
        const int paper = face.Rgb(0, 0);
        auto ink = [&](int at) {
            const int c = face.Rgb(at % w, at / w);
            for (int shift : {0, 8, 16})
                if (std::abs((c >> shift & 255) - (paper >> shift & 255)) >= 40)
                    return true;
            return false;
        };
        for (int start = 0; start < w * h; ++start) {
            if (of[start] >= 0 || !ink(start))
                continue;
            std::vector<int> todo = {start};
            of[start] = count;
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                Neighbours(at, [&](int n) {
                    if (of[n] < 0 && ink(n)) {
                        of[n] = count;
                        todo.push_back(n);
                    }
                });
            }
            ++count;
        }
    }
    template <class Visit>
    void Neighbours(int at, Visit visit) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = at % w + dx, y = at / w + dy;
                if ((dx || dy) && x >= 0 && x < w && y >= 0 && y < h)
                    visit(y * w + x);
            }
    }
};

// Paper pixels between the three things of one corner of an ace or a court
// card: the rank letter, the suit mark across from it and the picture in the
// middle (the court card's frame with all it holds, the ace's pip); 0 where
// two of them touch. The letter and the mark are the ink nearest to their
// corners with all ink joined to it; the picture is all ink joined to the
// middle of the card.
struct CornerGaps {
    int markPicture, markLetter, letterPicture;
};

CornerGaps MeasureCorner(const ShownFace &face, bool bottom) {
    const InkBlobs blobs(face);
    const int w = blobs.w, h = blobs.h;
    const std::vector<int> &blob = blobs.of;
    auto nearestTo = [&](int cx, int cy) {
        int best = -1, bestDistance = 0;
        for (int i = 0; i < w * h; ++i) {
            const int d = (i % w - cx) * (i % w - cx) + (i / w - cy) * (i / w - cy);
            if (blob[i] >= 0 && (best < 0 || d < bestDistance)) {
                best = blob[i];
                bestDistance = d;
            }
        }
        return std::set<int>{best};
    };
    const std::set<int> letter = nearestTo(bottom ? w - 1 : 0, bottom ? h - 1 : 0),
                        mark = nearestTo(bottom ? 0 : w - 1, bottom ? h - 1 : 0);
    std::set<int> picture;
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = 3 * w / 8; x < 5 * w / 8; ++x)
            if (blob[y * w + x] >= 0)
                picture.insert(blob[y * w + x]);
    // The paper pixels crossed on the shortest way from `from` to `to`, in
    // steps to any of the eight neighbours.
    auto gap = [&](const std::set<int> &from, const std::set<int> &to) {
        std::vector<int> steps(static_cast<size_t>(w * h), -1), todo;
        for (int i = 0; i < w * h; ++i)
            if (from.count(blob[i])) {
                steps[i] = 0;
                todo.push_back(i);
            }
        for (size_t next = 0; next < todo.size(); ++next) {
            const int at = todo[next];
            if (to.count(blob[at]))
                return std::max(0, steps[at] - 1);
            blobs.Neighbours(at, [&](int n) {
                if (steps[n] < 0) {
                    steps[n] = steps[at] + 1;
                    todo.push_back(n);
                }
            });
        }
        return w + h;
    };
    return {gap(mark, picture), gap(mark, letter), gap(letter, picture)};
}

// Every face sheet as the program shows it, at every card size: the sheet of
// each style for that size and the two hilite looks (whose one sheet the
// program scales to every size). `visit` gets the file, the sheet, its
// stepping to 13 x 4 cells of the size, and the card's width and height.
template <class Visit>
void DataDir::ForEachShownFaceSheet(Visit visit) {
    struct Size {
        int width, height, id;  // id: the standard faces' sheet at that size
    };
    const Size sizes[] = {{38, 53, 13000},  {48, 68, 13000},  {56, 80, 13001},
                          {72, 100, 13002}, {90, 125, 13003}, {108, 150, 13004}};
    std::map<int, std::unique_ptr<Picture>> sheets;
    for (int style : {0, 100})
        for (const Size &size : sizes)
            for (int id : {size.id + style, 13005 + style, 13006 + style}) {
                std::string file;
                if (!Pixmap(id, &file))
                    continue;
                if (!sheets.count(id))
                    sheets[id] = Load(kData + "/pixmaps/" + file);
                const Picture &sheet = *sheets[id];
                ASSERT_TRUE(sheet.pixbuf) << file << ": " << sheet.error;
                const std::vector<int> xs = SourceSteps(sheet.width(), 13 * size.width),
                                       ys = SourceSteps(sheet.height(), 4 * size.height);
                visit(file, sheet, xs, ys, size.width, size.height);
            }
}

// The suit mark of an ace or a court card, its rank letter and the picture in
// the middle keep paper between them in both corners, at every card size, in
// both styles and in the hilite looks: at least a pixel, two from 72 pixels
// wide up.
TEST_F(DataDir, MarksOfAcesAndCourtCardsStandClearOfTheLetterAndThePicture) {
    ForEachShownFaceSheet([](const std::string &file, const Picture &sheet, const std::vector<int> &xs,
                             const std::vector<int> &ys, int width, int height) {
        // The narrowest gap of each kind on this sheet at this size, and where.
        const char *const between[3] = {"the mark and the picture", "the mark and the rank letter",
                                        "the rank letter and the picture"};
        int narrowest[3] = {1 << 20, 1 << 20, 1 << 20};
        std::string where[3];
        for (int suit = 0; suit < 4; ++suit)
            for (int rank : {1, 11, 12, 13})
                for (bool bottom : {false, true}) {
                    const ShownFace face{sheet, xs, ys, (rank - 1) * width, suit * height, width, height};
                    const CornerGaps g = MeasureCorner(face, bottom);
                    const int gaps[3] = {g.markPicture, g.markLetter, g.letterPicture};
                    for (int k = 0; k < 3; ++k)
                        if (gaps[k] < narrowest[k]) {
                            narrowest[k] = gaps[k];
                            where[k] = "rank " + std::to_string(rank) + " of suit " + std::to_string(suit) +
                                       (bottom ? ", bottom" : ", top");
                        }
                }
        const int least = width >= 72 ? 2 : 1;
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(narrowest[k], least) << file << " at " << width << " x " << height << ", " << where[k]
                                           << " corner: " << narrowest[k] << " pixels of paper between " << between[k];
    });
}

// The index of a corner, as the strip of a covered card shows it: the blobs
// that start in the first inked row of the corner's half or in the row under
// it (the 10's two digits may start a row apart; the top pips of a number
// card start lower, as on printed cards), its foot (the lowest row of that
// ink), the suit straight under its middle and the rows of paper between the
// foot and that suit (-1 when there is nothing under it). `turned` reads the
// blobs upside down, for the bottom corner; rows count from the corner's edge.
struct CornerIndex {
    std::set<int> index;
    int suit = -1, foot = -1, paper = -1;
};

CornerIndex FindCornerIndex(const InkBlobs &blobs, bool turned = false) {
    const int w = blobs.w, h = blobs.h;
    auto at = [&](int x, int y) { return blobs.of[turned ? (h - 1 - y) * w + w - 1 - x : y * w + x]; };
    std::map<int, std::pair<int, int>> starts;  // the first pixel of every blob, row by row: row, column
    int first = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) >= 0) {
                starts.emplace(at(x, y), std::make_pair(y, x));
                if (first < 0 && x < w / 2)
                    first = y;
            }
    CornerIndex c;
    for (auto [blob, start] : starts)
        if (start.first >= first && start.first <= first + 1 && start.second < w / 2)
            c.index.insert(blob);
    int left = w, right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.index.count(at(x, y))) {
                c.foot = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    for (int y = c.foot + 1; y < h && c.suit < 0; ++y)
        if (at((left + right) / 2, y) >= 0) {
            c.suit = at((left + right) / 2, y);
            c.paper = starts[c.suit].first - c.foot - 1;
        }
    return c;
}

// As on printed cards, every index ends where the digits end, a pixel either
// way, with paper between it and the suit under it, so that the strip of a
// covered card shows the whole rank: a J keeps its hook, a Q its tail, the 10
// both digits. In both corners, at every size, in both styles and the hilite
// looks. The digits are the 2's.
TEST_F(DataDir, EveryIndexEndsWhereTheDigitsEndWithPaperAboveTheSuit) {
    ForEachShownFaceSheet([](const std::string &file, const Picture &sheet, const std::vector<int> &xs,
                             const std::vector<int> &ys, int width, int height) {
        for (int suit = 0; suit < 4; ++suit)
            for (bool bottom : {false, true}) {
                auto measure = [&](int rank) {
                    const ShownFace face{sheet, xs, ys, (rank - 1) * width, suit * height, width, height, bottom};
                    return FindCornerIndex(InkBlobs(face, height / 2));  // the index and the suit under it
                };
                const int digits = measure(2).foot;
                for (int rank = 1; rank <= 13; ++rank) {
                    const CornerIndex index = measure(rank);
                    const std::string where = file + " at " + std::to_string(width) + " x " + std::to_string(height) +
                                              ": rank " + std::to_string(rank) + " of suit " + std::to_string(suit) +
                                              (bottom ? ", bottom" : ", top") + " corner";
                    EXPECT_LE(std::abs(index.foot - digits), 1)
                        << where << " ends in row " << index.foot << ", the digits in row " << digits;
                    EXPECT_GE(index.paper, 1)
                        << where << ": " << index.paper << " rows of paper between the index and the suit under it";
                }
            }
    });
}

// The pips of every number card stand apart, as many blobs of ink as the
// rank: none touches another, the index of either corner or the suit under
// it (a pip joined to an index also widens it off its suit). At every size,
// in both styles and the hilite looks.
TEST_F(DataDir, PipsOfNumberCardsStandApartAndClearOfTheIndexes) {
    ForEachShownFaceSheet([](const std::string &file, const Picture &sheet, const std::vector<int> &xs,
                             const std::vector<int> &ys, int width, int height) {
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 2; rank <= 10; ++rank) {
                const std::string where = file + " at " + std::to_string(width) + " x " + std::to_string(height) +
                                          ": rank " + std::to_string(rank) + " of suit " + std::to_string(suit);
                const InkBlobs blobs(ShownFace{sheet, xs, ys, (rank - 1) * width, suit * height, width, height});
                std::set<int> corners;
                for (bool turned : {false, true}) {
                    const CornerIndex c = FindCornerIndex(blobs, turned);
                    EXPECT_GE(c.suit, 0) << where << ": no suit straight under the middle of the "
                                         << (turned ? "bottom" : "top") << " index";
                    corners.insert(c.index.begin(), c.index.end());
                    corners.insert(c.suit);
                }
                int pips = 0;
                for (int b = 0; b < blobs.count; ++b)
                    pips += corners.count(b) ? 0 : 1;
                EXPECT_EQ(pips, rank) << where << " shows " << pips << " blobs of ink besides its indexes, not "
                                      << rank;
            }
    });
}

// How far a pixel of a face stands from its paper: the largest difference in
// one colour, as the blobs of ink tell ink from paper.
int Darkness(const ShownFace &face, int x, int y) {
    const int c = face.Rgb(x, y), paper = face.Rgb(0, 0);
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs((c >> shift & 255) - (paper >> shift & 255)));
    return most;
}

// The columns of a corner's index in the rows that the 2's digit fills, read
// upright (the bottom corner turned): a column is paper when no pixel of the
// index in those rows reaches `ink`. `runs` holds the first column and the
// width of every run of ink columns, left to right; `stem` is how dark the
// first run stands in its darkest column down the middle half of those rows
// (the faintest pixel there), as a "1" shows its stem.
struct IndexColumns {
    std::vector<std::pair<int, int>> runs;
    int stem = 0;
};

IndexColumns MeasureIndexColumns(const ShownFace &face, int top, int foot, int ink) {
    const InkBlobs blobs(face, face.height / 2);
    const CornerIndex c = FindCornerIndex(blobs);
    auto inIndex = [&](int x, int y) { return c.index.count(blobs.of[y * blobs.w + x]) > 0; };
    IndexColumns m;
    for (int x = 0; x < blobs.w; ++x) {
        int darkest = 0;
        for (int y = top; y <= foot; ++y)
            if (inIndex(x, y))
                darkest = std::max(darkest, Darkness(face, x, y));
        if (darkest < ink)
            continue;
        if (!m.runs.empty() && m.runs.back().first + m.runs.back().second == x)
            ++m.runs.back().second;
        else
            m.runs.emplace_back(x, 1);
    }
    if (!m.runs.empty()) {
        const int quarter = (foot - top) / 4;
        for (int x = m.runs[0].first; x < m.runs[0].first + m.runs[0].second; ++x) {
            int faintest = 255;
            for (int y = top + quarter; y <= foot - quarter; ++y)
                faintest = std::min(faintest, inIndex(x, y) ? Darkness(face, x, y) : 0);
            m.stem = std::max(m.stem, faintest);
        }
    }
    return m;
}

std::string Runs(const IndexColumns &m) {
    std::string text;
    for (auto [x, width] : m.runs)
        text += (text.empty() ? "" : " + ") + std::to_string(width);
    return text.empty() ? "none" : text;
}

// The ten's index reads "10" as sharply as the other digits: in the rows the
// 2 fills, its "1" and its "0" are two runs of ink columns with paper between
// them (a column is paper when no pixel in it reaches 30% of the 2's darkest
// ink), and the "1" stands in full ink, its stem as dark as the 2's darkest
// stroke within a tenth. In both corners, at every size, in both styles and
// the hilite looks.
TEST_F(DataDir, TheTensOneStandsInFullInkWithPaperBetweenItAndTheZero) {
    ForEachShownFaceSheet([](const std::string &file, const Picture &sheet, const std::vector<int> &xs,
                             const std::vector<int> &ys, int width, int height) {
        for (bool bottom : {false, true}) {
            std::string figures;
            bool apart = true;
            for (int suit = 0; suit < 4; ++suit) {
                const ShownFace two{sheet, xs, ys, width, suit * height, width, height, bottom},
                    ten{sheet, xs, ys, 9 * width, suit * height, width, height, bottom};
                const InkBlobs blobs(two, height / 2);
                const CornerIndex digit = FindCornerIndex(blobs);
                int top = -1, darkest = 0;
                for (int y = 0; y < blobs.h; ++y)
                    for (int x = 0; x < blobs.w; ++x)
                        if (digit.index.count(blobs.of[y * blobs.w + x])) {
                            top = top < 0 ? y : top;
                            darkest = std::max(darkest, Darkness(two, x, y));
                        }
                ASSERT_GE(top, 0) << file << ": no index on the 2 of suit " << suit;
                const int ink = (3 * darkest + 9) / 10;
                const IndexColumns of2 = MeasureIndexColumns(two, top, digit.foot, ink),
                                   of10 = MeasureIndexColumns(ten, top, digit.foot, ink);
                const int percent = 100 * of10.stem / std::max(1, darkest);
                figures += "\n  suit " + std::to_string(suit) + ": the 2 " + Runs(of2) + " columns, the 10 " +
                           Runs(of10) + ", its 1 at " + std::to_string(percent) + "% of the 2's ink";
                apart = apart && of10.runs.size() == 2 && 10 * of10.stem >= 9 * darkest;
            }
            EXPECT_TRUE(apart) << file << " at " << width << " x " << height << ", " << (bottom ? "bottom" : "top")
                               << " corners: the ten's index does not read as a 1 in full ink, paper, and a 0"
                               << figures;
        }
    });
}

// The pips of the 2 of a face: the width and height of the largest blob of
// ink besides its indexes.
std::pair<int, int> PipSizeOfTheTwo(const ShownFace &face) {
    const InkBlobs blobs(face);
    std::set<int> corners;
    for (bool turned : {false, true}) {
        const CornerIndex c = FindCornerIndex(blobs, turned);
        corners.insert(c.index.begin(), c.index.end());
        corners.insert(c.suit);
    }
    std::map<int, std::array<int, 4>> boxes;  // left, top, right, bottom of each pip
    for (int i = 0; i < blobs.w * blobs.h; ++i) {
        const int b = blobs.of[i], x = i % blobs.w, y = i / blobs.w;
        if (b < 0 || corners.count(b))
            continue;
        auto it = boxes.try_emplace(b, std::array<int, 4>{x, y, x, y}).first;
        std::array<int, 4> &box = it->second;
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
    std::pair<int, int> size{0, 0};
    for (auto &[b, box] : boxes)
        size = {std::max(size.first, box[2] - box[0] + 1), std::max(size.second, box[3] - box[1] + 1)};
    return size;
}

// The pips of the four-colour faces show their suit's shape as those of the
// standard faces do: at every size and in the hilite looks, each suit's pips
// are at least as wide and as high as the standard faces' at the same size.
TEST_F(DataDir, FourColourPipsAreAtLeastAsLargeAsTheStandardOnes) {
    // (sheet of the standard style, card width) -> pip size per suit, per style.
    std::map<std::pair<std::string, int>, std::array<std::pair<int, int>, 4>> sizes[2];
    ForEachShownFaceSheet([&](const std::string &file, const Picture &sheet, const std::vector<int> &xs,
                              const std::vector<int> &ys, int width, int height) {
        const size_t four = file.find("fourcolour");
        std::string standard = file;
        if (four != std::string::npos)
            standard.replace(four, std::strlen("fourcolour"), "standard");
        std::array<std::pair<int, int>, 4> &pips = sizes[four != std::string::npos][{standard, width}];
        for (int suit = 0; suit < 4; ++suit)
            pips[suit] = PipSizeOfTheTwo(ShownFace{sheet, xs, ys, width, suit * height, width, height});
    });
    ASSERT_FALSE(sizes[1].empty()) << "no four-colour faces";
    for (auto &[key, four] : sizes[1]) {
        ASSERT_TRUE(sizes[0].count(key)) << key.first << " at " << key.second << ": no standard faces to compare";
        const std::array<std::pair<int, int>, 4> &standard = sizes[0][key];
        std::string figures;
        bool large = true;
        for (int suit = 0; suit < 4; ++suit) {
            figures += "\n  suit " + std::to_string(suit) + ": " + std::to_string(four[suit].first) + " x " +
                       std::to_string(four[suit].second) + ", the standard " + std::to_string(standard[suit].first) +
                       " x " + std::to_string(standard[suit].second);
            large = large && four[suit].first >= standard[suit].first && four[suit].second >= standard[suit].second;
        }
        std::string name = key.first;
        name.replace(name.find("standard"), std::strlen("standard"), "fourcolour");
        EXPECT_TRUE(large) << name << " at " << key.second << ": pips smaller than those of " << key.first << figures;
    }
}

// ---- Sounds and songs ----------------------------------------------------

// Opens the mixer as the program does, with the shipped synthesiser setup.
class DataDirAudio : public DataDir {
protected:
    void SetUp() override {
        DataDir::SetUp();
        if (HasFatalFailure())
            return;
        UseBuiltInSynthesiser(kData.c_str());
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        InitSound(8);
        ASSERT_TRUE(gSDLMixerEnabled) << Mix_GetError();
    }
    void TearDown() override {
        ExitSound();
        SDL_Quit();
    }
};

// Rate and sample size from a RIFF WAVE header.
bool WavFormat(const std::string &path, unsigned *rate, unsigned *bits) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return false;
    for (size_t at = 12; at + 8 <= b.size();) {
        unsigned size = b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | unsigned(b[at + 7]) << 24;
        if (!std::memcmp(b.data() + at, "fmt ", 4) && at + 8 + 16 <= b.size()) {
            const unsigned char *f = b.data() + at + 8;
            *rate = f[4] | f[5] << 8 | f[6] << 16 | unsigned(f[7]) << 24;
            *bits = f[14] | f[15] << 8;
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

TEST_F(DataDirAudio, EverySoundIsA22050Hz16BitWaveTheMixerLoads) {
    for (int id : SoundIds()) {
        std::string file;
        if (!Sound(id, &file))
            continue;  // reported by EveryCatalogueEntryIsPresent
        std::string path = kData + "/sounds/" + file;
        unsigned rate = 0, bits = 0;
        EXPECT_TRUE(WavFormat(path, &rate, &bits) && rate == 22050 && bits == 16)
            << "sound " << id << ": " << path << " is not a 22050 Hz 16-bit WAV";
        Mix_Chunk *chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << "sound " << id << ": " << path << ": " << Mix_GetError();
        if (chunk)
            Mix_FreeChunk(chunk);
    }
}

// The synthesiser's configuration: the directories it names exist, and the
// instrument set it sources defines every program the songs ask for.
struct Synth {
    std::set<int> programs, drums;
    std::vector<std::string> problems;
};

void ReadSynthConfig(const std::string &path, std::vector<std::string> &dirs, Synth &s, int depth = 0) {
    std::ifstream in(path);
    if (!in) {
        s.problems.push_back("cannot read " + path);
        return;
    }
    bool drumset = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first))
            continue;
        std::string arg;
        words >> arg;
        if (first == "dir") {
            struct stat st;
            if (stat(arg.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                s.problems.push_back("no directory " + arg);
            dirs.push_back(arg);
        } else if (first == "source" && depth < 4) {
            ReadSynthConfig(arg, dirs, s, depth + 1);
        } else if (first == "bank" || first == "drumset") {
            drumset = first == "drumset";
        } else if (isdigit(static_cast<unsigned char>(first[0]))) {
            bool found = false;
            for (const std::string &d : dirs)
                found = found || Exists(d + "/" + arg) || Exists(d + "/" + arg + ".pat");
            if (!found)
                s.problems.push_back("no patch file " + arg);
            (drumset ? s.drums : s.programs).insert(std::atoi(first.c_str()));
        }
    }
}

// Program changes and drum notes of a format-0 or format-1 MIDI file.
bool SongInstruments(const std::string &path, std::set<int> &programs, std::set<int> &drums) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4))
        return false;
    size_t at = 8 + (b[4] << 24 | b[5] << 16 | b[6] << 8 | b[7]);
    while (at + 8 <= b.size()) {
        size_t len = size_t(b[at + 4]) << 24 | b[at + 5] << 16 | b[at + 6] << 8 | b[at + 7];
        size_t p = at + 8, end = std::min(b.size(), p + len);
        bool track = !std::memcmp(b.data() + at, "MTrk", 4);
        unsigned char status = 0;
        while (track && p < end) {
            while (p < end && (b[p++] & 0x80)) {
            }  // delta time
            if (p >= end)
                break;
            if (b[p] & 0x80)
                status = b[p++];
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                if (status == 0xFF)
                    ++p;  // meta type
                size_t n = 0;
                while (p < end) {
                    n = n << 7 | (b[p] & 0x7F);
                    if (!(b[p++] & 0x80))
                        break;
                }
                p += n;
                status = 0;
                continue;
            }
            int kind = status & 0xF0, channel = status & 0x0F;
            if (kind == 0xC0 && p < end)
                programs.insert(b[p]);
            if (kind == 0x90 && channel == 9 && p + 1 < end && b[p + 1])
                drums.insert(b[p]);
            p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        }
        at = end;
    }
    return true;
}

TEST_F(DataDirAudio, EverySongLoadsWithTheShippedSynthesiser) {
    Synth synth;
    std::vector<std::string> dirs = {kData + "/timidity"};
    ReadSynthConfig(kData + "/timidity/timidity.cfg", dirs, synth);
    for (const std::string &p : synth.problems)
        ADD_FAILURE() << "timidity.cfg: " << p;

    std::vector<std::string> songs = FilesIn(kData + "/Music", ".mid");
    EXPECT_FALSE(songs.empty()) << "no songs in " << kData << "/Music";
    for (const std::string &name : songs) {
        std::string path = kData + "/Music/" + name;
        std::set<int> programs, drums;
        EXPECT_TRUE(SongInstruments(path, programs, drums)) << path << " is no Standard MIDI File";
        for (int p : programs)
            EXPECT_TRUE(synth.programs.count(p)) << name << ": no instrument for program " << p;
        for (int d : drums)
            EXPECT_TRUE(synth.drums.count(d)) << name << ": no drum for note " << d;
        Mix_Music *music = Mix_LoadMUS(path.c_str());
        EXPECT_NE(music, nullptr) << path << ": " << Mix_GetError();
        if (music)
            Mix_FreeMusic(music);
    }
}

}  // namespace
