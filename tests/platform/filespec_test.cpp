/*
 * Tests WEXFileSpec, which holds a path of at most 255 characters and by default names the
 * per-user folder HOME/.vantu/ZAV/, creating .vantu with mode 0700. It also tests the
 * length-prefixed string copies. For each test the fixture points HOME at a fresh folder under
 * /tmp, then restores HOME and removes that folder in TearDown. Each test therefore sees .vantu
 * created anew.
 */
#include "platform/WEXFileSpec.h"
#include "platform/WEXStrings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class FileSpec : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/filespec-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        savedHome = getenv("HOME");
        // The default path comes from HOME when a spec is built, so HOME must change before any
        // spec in the test exists.
        setenv("HOME", (root + "/u").c_str(), 1);
        mkdir((root + "/u").c_str(), 0755);
    }
    void TearDown() override {
        setenv("HOME", savedHome.c_str(), 1);
        ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
    }
    std::string root, savedHome;
};

TEST_F(FileSpec, DefaultIsThePerUserFolderAndMakesVantu) {
    WEXFileSpec spec;
    EXPECT_EQ(std::string(spec.GetFileName()), root + "/u/.vantu/ZAV/");
    struct stat info;
    ASSERT_EQ(stat((root + "/u/.vantu").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FileSpec, UnwritableHomeOnlyWarns) {
    // In a read-only home folder .vantu cannot be made, yet the default name is still set. Root
    // ignores the mode, so the test skips when run as root.
    chmod((root + "/u").c_str(), 0500);
    if (access((root + "/u").c_str(), W_OK) == 0)
        GTEST_SKIP() << "running as root";
    WEXFileSpec spec;
    EXPECT_EQ(std::string(spec.GetFileName()), root + "/u/.vantu/ZAV/");
    chmod((root + "/u").c_str(), 0755);
}

TEST(FileSpecStatic, TheAppsFolderMadeVantuBeforeMain) {
    // The program made itself a fresh HOME, empty until gAppsFolder was built.
    struct stat info;
    // gAppsFolder is a global built before main, under the HOME the test program set up for
    // itself.
    ASSERT_EQ(stat((std::string(getenv("HOME")) + "/.vantu").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(std::string(gAppsFolder.GetFileName()), std::string(getenv("HOME")) + "/.vantu/ZAV/");
}

TEST_F(FileSpec, SetFileNameKeepsAtMost255Characters) {
    WEXFileSpec spec;
    std::string longName(300, 'a');
    // An over-long name is cut to 255 characters rather than refused, so the call returns 0.
    EXPECT_EQ(spec.SetFileName(longName.c_str()), 0);
    EXPECT_EQ(std::string(spec.GetFileName()), longName.substr(0, 255));
}

TEST_F(FileSpec, SetDirectoryAndDelete) {
    WEXFileSpec spec;
    std::string file = root + "/plain";
    fclose(fopen(file.c_str(), "w"));
    struct Case {
        std::string path;
        int isDirectory;
    } cases[] = {{"/tmp", 0}, {file, 1}, {root + "/missing", 1}};
    for (const Case &c : cases) {
        spec.SetFileName(c.path.c_str());
        EXPECT_EQ(spec.SetDirectory(), c.isDirectory) << c.path;
    }

    std::string folder = root + "/folder";
    mkdir(folder.c_str(), 0755);
    std::string link = root + "/link";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    struct DeleteCase {
        std::string path;
        int result;
    } deletes[] = {{file, 0}, {file, 1}, {folder, 0}, {link, 1}, {"/dev/null", 1}};
    for (const DeleteCase &c : deletes) {
        spec.SetFileName(c.path.c_str());
        EXPECT_EQ(spec.Delete(), c.result) << c.path;
    }
}

TEST_F(FileSpec, CurrentDirectoryGetsATrailingSlash) {
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    WEXFileSpec spec;
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(spec.WEXGetCurrentDirectory(), 0);
    // At the root a slash is still appended to "/", giving "//".
    EXPECT_STREQ(spec.GetFileName(), "//");

    // A working folder deeper than the first 256-byte buffer is still found.
    std::string deep = root;
    // Each step adds 27 characters until the path passes 300, which is past the 256-byte buffer;
    // the stored name is cut at 255.
    while (deep.size() < 300) {
        deep += "/abcdefghijklmnopqrstuvwxyz";
        mkdir(deep.c_str(), 0755);
    }
    ASSERT_EQ(chdir(deep.c_str()), 0);
    EXPECT_EQ(spec.WEXGetCurrentDirectory(), 0);
    EXPECT_EQ(std::string(spec.GetFileName()), deep.substr(0, 255));
    ASSERT_EQ(chdir(saved), 0);
}

TEST(Strings, LengthPrefixedRoundTrip) {
    unsigned char pascal[256];
    char back[256];
    // The first byte holds the length, here 8. Text over 255 characters is cut to 255.
    CopyCToPString("Klondike", pascal);
    EXPECT_EQ(pascal[0], 8);
    CopyPToCString(pascal, back);
    EXPECT_STREQ(back, "Klondike");
    CopyCToPString("", pascal);
    CopyPToCString(pascal, back);
    EXPECT_STREQ(back, "");
    std::string longText(300, 'x');
    CopyCToPString(longText.c_str(), pascal);
    EXPECT_EQ(pascal[0], 255);
}

}  // namespace
