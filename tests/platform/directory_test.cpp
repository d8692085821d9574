/*
 * Tests the Windows-style search and path calls. PreprocessFilename turns a wildcard pattern into
 * an anchored regular expression. FindFirstFile opens a search and returns a handle, FindNextFile
 * steps through it and FindClose ends it, while _fullpath resolves relative paths. The Search
 * fixture fills a fresh folder under /tmp with files, a folder, a dot name and a dangling link,
 * and removes it in TearDown.
 */
#include "platform/WEXDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

using namespace WEXPrivates;

namespace {

TEST(Wildcards, PatternsBecomeAnchoredExpressions) {
    struct Case {
        const char *pattern;
        const char *expression;
    } cases[] = {{"a?c.*", "^a.c\\..*$"}, {"*.*", "^.*$"}, {"*.", "^[^.]*$"}, {"*.xpm", "^.*\\.xpm$"}, {"", "^$"}};
    // In each translation '?' becomes '.', '.' is escaped, '*.*' matches everything and '*.'
    // matches names without a dot. The return value counts the terminating NUL, and a null buffer
    // of size zero only reports that count.
    for (const Case &c : cases) {
        char out[64];
        int needed = PreprocessFilename(c.pattern, out, sizeof out);
        EXPECT_STREQ(out, c.expression) << c.pattern;
        EXPECT_EQ(needed, static_cast<int>(strlen(c.expression) + 1)) << c.pattern;
        EXPECT_EQ(PreprocessFilename(c.pattern, nullptr, 0), needed) << c.pattern;
    }
    // "^a.c\..*$" takes 9 characters plus the NUL, so a 9-byte buffer gets -1 and a 10-byte one
    // fits exactly.
    char small[9];
    EXPECT_EQ(PreprocessFilename("a?c.*", small, sizeof small), -1);
    char exact[10];
    EXPECT_EQ(PreprocessFilename("a?c.*", exact, sizeof exact), 10);
}

class Search : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/directory-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // Each file holds five bytes, which FindAll checks as fileSizeLow.
        for (const char *name : {"one.xpm", "TWO.XPM", "three.mid", "README", ".hidden.xpm"}) {
            FILE *file = fopen((root + "/" + name).c_str(), "w");
            fputs("12345", file);
            fclose(file);
        }
        mkdir((root + "/folder.xpm").c_str(), 0755);
        // A link to nothing cannot be asked for its status: it is passed over.
        ASSERT_EQ(symlink("/nonexistent", (root + "/dangling.xpm").c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0); }

    // Runs a whole search and collects the names found, checking each entry on the way: folder.xpm
    // must be a directory, and every other match must be a five-byte normal file with a nonzero
    // write time. A null handle means no match and gives an empty set.
    std::set<std::string> FindAll(const std::string &pattern) {
        std::set<std::string> names;
        _WIN32_FIND_DATA data;
        void *handle = FindFirstFile(pattern.c_str(), &data);
        if (!handle)
            return names;
        do {
            names.insert(data.fileName);
            if (std::string(data.fileName) == "folder.xpm") {
                EXPECT_EQ(data.attributes, kAttributeDirectory);
            } else {
                EXPECT_EQ(data.attributes, kAttributeNormal);
                EXPECT_EQ(data.fileSizeLow, 5u);
                EXPECT_NE(data.lastWriteTime.low, 0u);
            }
        } while (FindNextFile(handle, &data));
        // FindClose gives 1 for a live handle and 0 for null (see SearchErrors).
        EXPECT_EQ(FindClose(handle), 1);
        return names;
    }
    std::string root;
};

TEST_F(Search, MatchesIgnoreCaseAndSkipDotNames) {
    // Standard output is captured and dropped, so anything the search prints while it passes over
    // entries stays out of the test log.
    testing::internal::CaptureStdout();
    std::set<std::string> xpm = FindAll(root + "/*.xpm");
    testing::internal::GetCapturedStdout();
    // Matching ignores case, so TWO.XPM counts. .hidden.xpm is skipped for its leading dot, and
    // dangling.xpm for its missing target.
    EXPECT_EQ(xpm, (std::set<std::string>{"one.xpm", "TWO.XPM", "folder.xpm"}));
    // '*.' matches only README, the one name without a dot.
    EXPECT_EQ(FindAll(root + "/*."), (std::set<std::string>{"README"}));
    EXPECT_EQ(FindAll(root + "/t??ee.mid"), (std::set<std::string>{"three.mid"}));
    EXPECT_TRUE(FindAll(root + "/*.wav").empty());
}

TEST_F(Search, RelativePatternSearchesTheWorkingFolder) {
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    EXPECT_EQ(FindAll("*.mid"), (std::set<std::string>{"three.mid"}));
    ASSERT_EQ(chdir(saved), 0);
}

TEST(SearchErrors, UnusablePatternsAndHandles) {
    _WIN32_FIND_DATA data;
    // A drive-letter path, a missing folder, an unbalanced bracket that makes no valid expression,
    // an overlong pattern and a null result buffer each give a null handle.
    EXPECT_EQ(FindFirstFile("c:\\games\\*.*", &data), nullptr);
    EXPECT_EQ(FindFirstFile("/nonexistent/*.*", &data), nullptr);
    EXPECT_EQ(FindFirstFile("/tmp/[", &data), nullptr);
    EXPECT_EQ(FindFirstFile(std::string(300, 'a').c_str(), &data), nullptr);
    EXPECT_EQ(FindFirstFile("/tmp/*", nullptr), nullptr);
    EXPECT_EQ(FindClose(nullptr), 0);
    EXPECT_EQ(FindNextFile(nullptr, &data), 0);
}

// _fullpath collapses '.', '..' and repeated slashes. A '..' above the root stays at the root, as
// in "/../etc" giving "/etc".
TEST(FullPath, NormalisesAgainstTheFirstWorkingFolder) {
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    char pattern[] = "/tmp/fullpath-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string root = pattern;
    ASSERT_EQ(chdir(root.c_str()), 0);

    char out[256];
    struct Case {
        std::string relative;
        std::string absolute;
    } cases[] = {{"b/../c", root + "/c"},
                 {"./a//b/./c", root + "/a/b/c"},
                 {"/x/y/../../z", "/z"},
                 {"/../etc", "/etc"},
                 {"/a/./b//c", "/a/b/c"}};
    for (const Case &c : cases) {
        ASSERT_NE(_fullpath(out, c.relative.c_str(), sizeof out), nullptr) << c.relative;
        EXPECT_EQ(std::string(out), c.absolute) << c.relative;
    }

    // The folder is asked once: a later change of folder is not seen.
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_NE(_fullpath(out, "d", sizeof out), nullptr);
    EXPECT_EQ(std::string(out), root + "/d");

    // With a null buffer the result is allocated, and the caller must free it.
    char *allocated = _fullpath(nullptr, "/p/q", 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "/p/q");
    free(allocated);

    char tiny[8];
    // A buffer too small, a path longer than the buffer, a path with a colon and a null path each
    // give null.
    EXPECT_EQ(_fullpath(tiny, "/a/long/path", sizeof tiny), nullptr);
    EXPECT_EQ(_fullpath(out, std::string("/" + std::string(300, 'a')).c_str(), sizeof out), nullptr);
    EXPECT_EQ(_fullpath(out, "a:b", sizeof out), nullptr);
    EXPECT_EQ(_fullpath(out, nullptr, sizeof out), nullptr);

    ASSERT_EQ(chdir(saved), 0);
    rmdir(root.c_str());
}

}  // namespace
