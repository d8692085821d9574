// A key file made on a file that has no name yet, and a lock that outlives
// Close through a descriptor of its own: what replacing a file while keeping
// other processes out is built on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/WEXKeyFile.h"
#include "tests/platform/KeyFileTestFiles.h"

namespace {

const Bytes kRecord = {1, 2, 3, 4, 5};

TEST(KeyFileNew, AFileWithNoNameBecomesTheSameEmptyFileAsCreateMakesAndIsLocked) {
    const std::string created = PathIn("created"), named = PathIn("named");
    std::remove(created.c_str());
    std::remove(named.c_str());
    ASSERT_EQ(WEXKeyFile().Create(created.c_str(), 0, 0), 0);

    int fd = open(std::getenv("HOME"), O_TMPFILE | O_RDWR, 0600);
    if (fd < 0)
        GTEST_SKIP() << "no O_TMPFILE here";
    WEXKeyFile made, other;
    ASSERT_EQ(made.OpenNew(fd, 0), 0);
    ASSERT_EQ(
        linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd)).c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW),
        0);
    EXPECT_EQ(Slurp(named), Slurp(created)) << "header and empty table as Create writes them";
    ASSERT_EQ(made.Write(kPlyr, 3, 5, kRecord.data()), 0);
    EXPECT_EQ(other.Open(named.c_str(), 2 | 4, 0, 0), kKFLocked);
    other.Close();
    made.Close();
    ASSERT_EQ(other.Open(named.c_str(), 2 | 4, 0, 0), 0);
    EXPECT_EQ(ReadBack(other, kPlyr, 3), kRecord);
}

TEST(KeyFileNew, ADuplicateDescriptorKeepsTheLockPastClose) {
    const std::string path = PathIn("held");
    std::remove(path.c_str());
    WEXKeyFile first, second;
    ASSERT_EQ(first.Open(path.c_str(), 1 | 4, 0, 0), 0);
    const int held = first.DuplicateDescriptor();
    ASSERT_GE(held, 0);
    first.Close();
    EXPECT_EQ(first.DuplicateDescriptor(), -1) << "closed";
    EXPECT_EQ(second.Open(path.c_str(), 1 | 4, 0, 0), kKFLocked);
    second.Close();
    close(held);
    EXPECT_EQ(second.Open(path.c_str(), 1 | 4, 0, 0), 0);
}

}  // namespace
