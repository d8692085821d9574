/*
 * Tests how the vantu layer finds the data folder, the home and preference folders, file names,
 * free space and mount points. The VantuPaths fixture builds a scratch folder holding bin/fakezav,
 * an executable shell script, and home/, points HOME at home/, clears ZAV_DATA and sets the game
 * name; TearDown puts PATH and HOME back and deletes the tree. Each test then calls
 * vantu_initpaths with some form of program name and checks what the getters return.
 */
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A scratch folder with a fake program file in bin/.
class VantuPaths : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantu-paths-XXXXXX";
        // mkdtemp fills in the X's and creates the folder; realpath then resolves any symlinks in
        // /tmp so expected paths compare equal to the resolved paths the layer returns.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        char resolved[PATH_MAX];
        ASSERT_NE(realpath(pattern, resolved), nullptr);
        root = resolved;
        mkdir((root + "/bin").c_str(), 0755);
        mkdir((root + "/home").c_str(), 0755);
        program = root + "/bin/fakezav";
        FILE *file = fopen(program.c_str(), "w");
        fputs("#!/bin/sh\n", file);
        fclose(file);
        chmod(program.c_str(), 0755);
        // PATH or HOME may be unset; the saved string stays empty then and TearDown sets the
        // variable to an empty value.
        if (const char *path = getenv("PATH"))
            savedPath = path;
        if (const char *home = getenv("HOME"))
            savedHome = home;
        setenv("HOME", (root + "/home").c_str(), 1);
        unsetenv("ZAV_DATA");
        vantu_setgamename("ZAV");
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        setenv("HOME", savedHome.c_str(), 1);
        unsetenv("ZAV_DATA");
        // The single quotes keep the shell from splitting or expanding the scratch path.
        std::string command = "rm -rf '" + root + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }
    std::string root, program, savedPath, savedHome;
};

TEST_F(VantuPaths, BareNameIsFoundThroughPath) {
    // Elements shorter than two characters and missing folders are passed over.
    setenv("PATH", ("/nonexistent:.:" + root + "/bin:/usr/bin").c_str(), 1);
    vantu_initpaths("fakezav");
    // The data path is the folder that holds the program found on PATH, here root/bin.
    EXPECT_EQ(std::string(vantu_getdatapath()), root + "/bin");
}

TEST_F(VantuPaths, TildeInPathIsTheHomeDirectory) {
    mkdir((root + "/home/bin").c_str(), 0755);
    ASSERT_EQ(rename(program.c_str(), (root + "/home/bin/fakezav").c_str()), 0);
    // A leading ~ in a PATH element stands for HOME, which SetUp pointed at root/home.
    setenv("PATH", "/nonexistent:~/bin", 1);
    vantu_initpaths("fakezav");
    EXPECT_EQ(std::string(vantu_getdatapath()), root + "/home/bin");
}

TEST_F(VantuPaths, SymlinkedProgramFileGivesItsTargetFolder) {
    mkdir((root + "/links").c_str(), 0755);
    ASSERT_EQ(symlink(program.c_str(), (root + "/links/zav").c_str()), 0);
    // The name has a .. step and passes through a symlink; both are resolved, so the data path is
    // the target's folder root/bin, not root/links.
    vantu_initpaths((root + "/links/../links/zav").c_str());
    EXPECT_EQ(std::string(vantu_getdatapath()), root + "/bin");
}

TEST_F(VantuPaths, DataVariableOverridesTheProgramFolder) {
    // The variable is taken as given; the folder does not exist and is still returned.
    setenv("ZAV_DATA", "/somewhere/else", 1);
    vantu_initpaths(program.c_str());
    EXPECT_STREQ(vantu_getdatapath(), "/somewhere/else");
}

// With PATH unset the bare name cannot be found, so the data path falls back to the folder of
// /proc/self/exe, the test binary itself; rfind cuts off its file name.
TEST_F(VantuPaths, UnresolvableProgramFallsBackToTheRunningExecutable) {
    unsetenv("PATH");
    vantu_initpaths("no-such-program");
    char self[PATH_MAX];
    ASSERT_NE(realpath("/proc/self/exe", self), nullptr);
    std::string selfDir = self;
    selfDir.erase(selfDir.rfind('/'));
    EXPECT_EQ(std::string(vantu_getdatapath()), selfDir);
}

TEST_F(VantuPaths, PreferencesFolderIsMadeWithModeSevenHundred) {
    testing::internal::CaptureStdout();
    vantu_initpaths(program.c_str());
    std::string said = testing::internal::GetCapturedStdout();
    std::string pref = root + "/home/.vantu/ZAV";
    EXPECT_EQ(std::string(vantu_getprefpath()), pref);
    struct stat info;
    ASSERT_EQ(stat(pref.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Only the permission bits are compared; both .vantu and .vantu/ZAV must be 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((root + "/home/.vantu").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NE(said.find("Creating ZAV preferences directory: " + pref + "\n"), std::string::npos);

    // Second start: nothing to make, nothing said.
    testing::internal::CaptureStdout();
    vantu_initpaths(program.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(VantuPaths, FileNamesAreBuiltAndBounded) {
    setenv("ZAV_DATA", (root + "/bin").c_str(), 1);
    vantu_initpaths(program.c_str());
    char buffer[512];
    EXPECT_EQ(std::string(vantu_getdatafile("fakezav", buffer, sizeof buffer)), root + "/bin/fakezav");
    EXPECT_EQ(std::string(vantu_getpreffile("prefs", buffer, sizeof buffer)), root + "/home/.vantu/ZAV/prefs");
    char small[8];
    vantu_getpreffile("prefs", small, sizeof small);
    // With an 8-byte buffer the result is cut to 7 characters plus the terminator, the first 7 of
    // root/home.
    EXPECT_EQ(std::string(small), (root + "/home").substr(0, 7));

    // A data file that is missing comes from the CD-ROM when one is set.
    vantu_setcdrompath("/media/cdrom");
    EXPECT_TRUE(vantu_hascdrompath());
    // sounds/x.wav is absent from the data folder, so the CD-ROM path is used, while fakezav
    // exists there and still comes from the data folder.
    EXPECT_STREQ(vantu_getdatafile("sounds/x.wav", buffer, sizeof buffer), "/media/cdrom/sounds/x.wav");
    EXPECT_EQ(std::string(vantu_getdatafile("fakezav", buffer, sizeof buffer)), root + "/bin/fakezav");
    // An empty CD-ROM path counts as none.
    vantu_setcdrompath("");
    EXPECT_FALSE(vantu_hascdrompath());
}

TEST(VantuHome, WithoutHomeThePasswordEntryAnswers) {
    std::string saved = getenv("HOME");
    unsetenv("HOME");
    // Read while HOME is unset; HOME is restored before any assertion can end the test early.
    const char *home = vantu_gethomedir();
    setenv("HOME", saved.c_str(), 1);
    passwd *entry = getpwuid(getuid());
    if (!entry)
        GTEST_SKIP() << "this user has no password entry";
    ASSERT_NE(home, nullptr);
    EXPECT_STREQ(home, entry->pw_dir);
}

// Run as root only: a child takes a user id that has no password entry.
TEST(VantuHomeDeathTest, NoHomeAnywhereMeansTheWorkingFolder) {
    // Switching to an unused user and group id needs root; other users skip.
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to become a user without a password entry";
    char pattern[] = "/tmp/vantu-nohome-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Made writable for everyone so the child, once it has dropped to the unprivileged ids, can
    // create .vantu inside it.
    chmod(pattern, 0777);
    EXPECT_EXIT(
        {
            if (chdir(pattern) != 0 || setgid(54321) != 0 || setuid(54321) != 0)
                _exit(2);
            unsetenv("HOME");
            vantu_setgamename("ZAV");
            if (vantu_gethomedir() != nullptr)
                _exit(3);
            vantu_initpaths("/bin/true");
            struct stat info;
            bool made = stat(".vantu/ZAV", &info) == 0 && S_ISDIR(info.st_mode);
            _exit(made && strcmp(vantu_getprefpath(), "./.vantu/ZAV") == 0 ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
    // The name from mkdtemp has no blanks, so no quoting is needed.
    ASSERT_EQ(system((std::string("rm -rf ") + pattern).c_str()), 0);
}

TEST(VantuSpace, AvailableSpaceIsKnownOrZero) {
    // Any real folder reports some free space; a folder that does not exist reports 0.
    EXPECT_GT(vantu_getavailablespace("/tmp"), 0u);
    EXPECT_EQ(vantu_getavailablespace("/nonexistent/folder"), 0u);
}

TEST(VantuMount, MountPointLookups) {
    char buffer[1024];
    // A null device gives -1 and an emptied buffer.
    EXPECT_EQ(vantu_getmountpoint(nullptr, buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(vantu_getmountpoint("/dev/no-such-drive", buffer, sizeof buffer), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("realpath() on your CD-ROM failed"), std::string::npos);
    // A device that exists but is not mounted.
    EXPECT_EQ(vantu_getmountpoint("/dev/null", buffer, sizeof buffer), 0);
    // Unmounted gives 0 with an empty buffer, unlike the -1 for a device realpath cannot resolve.
    EXPECT_STREQ(buffer, "");
}

}  // namespace
