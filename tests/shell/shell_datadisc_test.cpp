// Where the game's data comes from: the installed folder, or a disc found in
// a drive, asked for when the installed data lacks sounds or pictures. The
// drives are fake devices, mounted through a mount table of the test's own.
#include <gtest/gtest.h>

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/music/CDDrives.h"
#include "shell/questions/Questions.h"
#include "shell/app/StartUp.h"

namespace {

std::vector<short> gAsked;
std::vector<short> gAnswers;          // in order; no answer left means no
const char *gInsertAt3302 = nullptr;  // a disc goes into drive 0 when 3302 is asked
std::string gDevice, gMountTable;
const char *gDrives[1] = {nullptr};

// Mounts the disc at mountPoint from the drive's device (null: nothing mounted).
void Mount(const char *mountPoint) {
    FILE *f = fopen(gMountTable.c_str(), "w");
    fprintf(f, "/dev/sda1 / ext4 rw 0 0\n");
    if (mountPoint)
        fprintf(f, "%s %s iso9660 ro 0 0\n", gDevice.c_str(), mountPoint);
    fclose(f);
}

short Answer(short id) {
    gAsked.push_back(id);
    fprintf(stderr, "asked %d\n", id);
    if (id == 3302 && gInsertAt3302)
        Mount(gInsertAt3302);
    if (gAnswers.empty())
        return 0;
    short a = gAnswers.front();
    gAnswers.erase(gAnswers.begin());
    return a;
}

std::string MakeDir(const std::string &path) {
    mkdir(path.c_str(), 0700);
    return path;
}

class DataDisc : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeDir(std::string(getenv("HOME")) + "/data");  // the launcher removes HOME
        complete = MakeDir(root + "/complete");
        MakeDir(complete + "/sounds");
        MakeDir(complete + "/pixmaps");
        partial = MakeDir(root + "/partial");
        MakeDir(partial + "/pixmaps");
        disc = MakeDir(root + "/disc");
        FILE *f = fopen((disc + "/ZAV.txt").c_str(), "w");
        fclose(f);
        char canonical[4096];
        FILE *device = fopen((root + "/cdrom").c_str(), "w");
        fclose(device);
        gDevice = realpath((root + "/cdrom").c_str(), canonical);
        gMountTable = root + "/mtab";
        Mount(nullptr);
        vantu_setmounttable(gMountTable.c_str());
        gAsked.clear();
        gAnswers.clear();
        gInsertAt3302 = nullptr;
        gDrives[0] = gDevice.c_str();
        gQuestionAnswerer = Answer;
        SetCDDrivesForTest(gDrives, 1);
        vantu_setcdrompath("");
        vantu_insertconfig("nocdrom", "0");
    }
    void TearDown() override {
        gQuestionAnswerer = nullptr;
        SetCDDrivesForTest(nullptr, 0);
        vantu_setmounttable(nullptr);
    }
    void UseData(const std::string &dir) {
        setenv("ZAV_DATA", dir.c_str(), 1);
        vantu_setgamename("ZAV");
        vantu_initpaths("zav");
    }
    std::string root, complete, partial, disc;
};

TEST_F(DataDisc, CompleteDataNeedsNoDiscButUsesOneThatIsThere) {
    UseData(complete);
    EXPECT_FALSE(IsInstalledDataIncomplete());
    vantu_insertconfig("nocdrom", "1");
    Mount(disc.c_str());
    LocateGameData();
    EXPECT_FALSE(vantu_hascdrompath());  // nocdrom: no drive is searched
    vantu_insertconfig("nocdrom", "0");
    LocateGameData();
    EXPECT_STREQ(vantu_getcdrompath(), disc.c_str());
    EXPECT_TRUE(gAsked.empty());
}

TEST_F(DataDisc, MissingDataAsksForTheDiscAndFindsItOnceInserted) {
    UseData(partial);
    EXPECT_TRUE(IsInstalledDataIncomplete());
    gInsertAt3302 = disc.c_str();
    gAnswers = {1};
    LocateGameData();
    EXPECT_STREQ(vantu_getcdrompath(), disc.c_str());
    EXPECT_EQ(gAsked, std::vector<short>({3302}));
}

TEST_F(DataDisc, WithoutTheDiscTheProgramEndsQuietly) {
    UseData(partial);
    vantu_insertconfig("nocdrom", "1");
    gAnswers = {1, 1, 1, 0};  // yes to 3301; 3302 repeats until declined
    EXPECT_EXIT(LocateGameData(), ::testing::ExitedWithCode(0), "asked 3301\nasked 3302\nasked 3302\nasked 3302\n");
    gAnswers = {0};
    EXPECT_EXIT(LocateGameData(), ::testing::ExitedWithCode(0), "asked 3301\n$");
}

TEST_F(DataDisc, OnlyAMountedDiscHoldingTheDataIsTaken) {
    UseData(complete);
    LocateGameData();  // the drive is empty
    EXPECT_FALSE(vantu_hascdrompath());
    Mount(complete.c_str());  // a disc without ZAV.txt
    LocateGameData();
    EXPECT_FALSE(vantu_hascdrompath());
    Mount(disc.c_str());
    LocateGameData();
    EXPECT_STREQ(vantu_getcdrompath(), disc.c_str());
}

// A FIFO would hold the start for ever; neither it nor a device holds data.
TEST_F(DataDisc, ADiscWhoseResourceFileIsNoRegularFileIsNotTaken) {
    UseData(complete);
    const std::string fifo = MakeDir(root + "/fifo-disc"), zero = MakeDir(root + "/zero-disc");
    ASSERT_EQ(mkfifo((fifo + "/ZAV.txt").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (zero + "/ZAV.txt").c_str()), 0);
    for (const std::string &mounted : {fifo, zero}) {
        Mount(mounted.c_str());
        LocateGameData();
        EXPECT_FALSE(vantu_hascdrompath()) << mounted;
    }
}

TEST_F(DataDisc, WithoutSDLsDriveSubsystemNoDriveIsListed) {
    SetCDDrivesForTest(nullptr, 0);
    EXPECT_EQ(CDNumDrives(), 0);
    char mount[1024];
    EXPECT_FALSE(CDMountPoint(0, mount, sizeof mount));
}

}  // namespace
