// test-labels: gtk
#include "tests/support/shell/ProgramRun.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

const std::string kFixtureData = ZAV_TEST_FIXTURES "/data";

// Every run gets the fixture data and no display, so nothing depends on the
// machine; the home is this test process's own.
ProgramRun Zav(const std::vector<std::string> &args, std::vector<std::string> env = {}) {
    env.insert(env.begin(), {"ZAV_DATA=" + kFixtureData, "DISPLAY"});
    return RunProgram(ZAV_PROGRAM, args, env);
}

// The first start also says that it made the per-user folder.
bool EndsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ProgramOptions, VersionHelpAndMistakes) {
    ProgramRun version = Zav({"-v"});
    EXPECT_EQ(version.status, 0);
    EXPECT_PRED2(EndsWith, version.out, "ZAV version 1.0Built with glibc-2.1 on Oct 25 1999\n");

    const std::string usage = std::string("\nUsage: ") + ZAV_PROGRAM + " [options]\n" +
                              "\t[-h | --help]\t\tDisplay this help message\n"
                              "\t[-v | --version]\tDisplay the game version\n"
                              "\t[-s | --nosound]\tDo not access the soundcard\n"
                              "\t[-c | --nocdrom]\tDo not access the CD-ROM\n"
                              "\t[-d | --deleteprefs]\tDelete the preferences file upon startup\n\n";
    ProgramRun help = Zav({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_PRED2(EndsWith, help.out, usage);

    ProgramRun bad = Zav({"--no-such-option"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_PRED2(EndsWith, bad.out, usage);
    EXPECT_NE(bad.err.find("no-such-option"), std::string::npos);  // the parser says which
}

TEST(ProgramOptions, TheStaticProgramStartsAlike) {
    ProgramRun version = RunProgram(ZAV_STATIC_PROGRAM, {"--version"}, {"ZAV_DATA=" + kFixtureData, "DISPLAY"});
    EXPECT_EQ(version.status, 0);
    EXPECT_PRED2(EndsWith, version.out, "ZAV version 1.0Built with glibc-2.1 on Oct 25 1999\n");
}

// A resource file that is missing or no regular file: a FIFO would block the
// start before any window, with the quit signals not yet heard, and a device
// would feed the reader for ever. Each ends the start at once, alike.
TEST(ProgramStart, DataFolderWithoutAResourceFileEndsWithStatusOne) {
    const char *const cases[] = {"missing", "a FIFO", "a link to /dev/zero", "a folder"};
    for (const char *what : cases) {
        SCOPED_TRACE(what);
        std::string data = std::string(getenv("HOME")) + "/data-XXXXXX";
        ASSERT_NE(mkdtemp(&data[0]), nullptr);
        const std::string resources = data + "/ZAV.txt";
        const std::string kind = what;
        if (kind == "a FIFO") {
            ASSERT_EQ(mkfifo(resources.c_str(), 0600), 0);
        }
        if (kind == "a link to /dev/zero") {
            ASSERT_EQ(symlink("/dev/zero", resources.c_str()), 0);
        }
        if (kind == "a folder") {
            ASSERT_EQ(mkdir(resources.c_str(), 0700), 0);
        }
        StartedProgram started = StartProgram(ZAV_PROGRAM, {}, {"ZAV_DATA=" + data, "DISPLAY"});
        ProgramRun run = FinishProgram(&started, kProgramWaitSeconds);
        EXPECT_EQ(run.status, 1) << "-1: still running after " << kProgramWaitSeconds << " s";
        EXPECT_NE(run.out.find("Could not open string resource file : " + resources +
                               "\n"
                               "Aborting program.\n"),
                  std::string::npos)
            << run.out;
    }
}

TEST(ProgramStart, FirstStartMakesThePerUserFolders) {
    // A home of its own that has never seen the program, whatever ran before.
    std::string home = std::string(getenv("HOME")) + "/first-start-XXXXXX";
    ASSERT_NE(mkdtemp(&home[0]), nullptr);
    std::string pref = home + "/.vantu/ZAV";
    // Without a display the start-up stops after the resource database.
    ProgramRun run = Zav({"-c"}, {"SDL_AUDIODRIVER=dummy", "HOME=" + home});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("Creating ZAV preferences directory: " + pref + "\n"), std::string::npos);
    EXPECT_NE(run.err.find("cannot open the display"), std::string::npos);
    for (const char *folder : {"", "/Backgrounds", "/Music"}) {
        struct stat info;
        ASSERT_EQ(stat((pref + folder).c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

}  // namespace
