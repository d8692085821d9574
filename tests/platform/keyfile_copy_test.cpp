// Copies and comparisons of a key file's bytes: the holes of a sparse file
// stay holes, and bytes are told apart wherever either file holds them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/KeyFileCopy.h"
#include "tests/platform/KeyFileTestFiles.h"

namespace {

// 16 MiB: large enough that a copy which filled the holes would take far more blocks than the
// records need.
constexpr off_t kLength = 16 << 20;

// A file of kLength bytes holding only the given stretches of bytes: the rest
// is a hole, or written zeros when dense.
std::string MakeFile(const char *name, const std::vector<std::pair<off_t, Bytes>> &data, bool dense) {
    const std::string path = PathIn(name);
    std::remove(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    if (dense) {
        // Sixteen 1 MiB writes of zeros, so the dense file holds real blocks where a sparse one
        // has holes.
        const Bytes zeros(1 << 20);
        for (off_t at = 0; at < kLength; at += static_cast<off_t>(zeros.size()))
            EXPECT_EQ(pwrite(fd, zeros.data(), zeros.size(), at), static_cast<ssize_t>(zeros.size()));
    }
    for (const auto &stretch : data)
        EXPECT_EQ(pwrite(fd, stretch.second.data(), stretch.second.size(), stretch.first),
                  static_cast<ssize_t>(stretch.second.size()));
    // Extends a sparse file whose last stretch ends early, so every file is exactly kLength bytes.
    EXPECT_EQ(ftruncate(fd, kLength), 0);
    close(fd);
    return path;
}

blkcnt_t Blocks(const std::string &path) {
    struct stat info;
    // st_blocks counts 512-byte units; -1 marks a file that could not be read.
    return stat(path.c_str(), &info) == 0 ? info.st_blocks : -1;
}

bool Same(const std::string &a, const std::string &b) {
    const int fa = open(a.c_str(), O_RDONLY), fb = open(b.c_str(), O_RDONLY);
    const bool same = SameKeyFileBytes(fa, fb);
    close(fa);
    close(fb);
    return same;
}

const Bytes kRecord = {'p', 'r', 'e', 'f', 1, 2, 3};

TEST(KeyFileCopy, ASparseFileIsCopiedWithItsHolesAndEveryByte) {
    const std::string from = MakeFile("sparse", {{0, kRecord}, {kLength / 2, kRecord}, {kLength - 7, kRecord}}, false);
    const std::string to = PathIn("copy");
    std::remove(to.c_str());
    // O_EXCL after the remove makes the copy start from a new, empty file.
    const int in = open(from.c_str(), O_RDONLY), out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_TRUE(CopyKeyFileBytes(in, out));
    close(in);
    close(out);
    EXPECT_EQ(Slurp(to), Slurp(from));
    EXPECT_LE(Blocks(to), Blocks(from));
    // kLength / 16 is 1 MiB, while the three 7-byte records need only a few blocks.
    EXPECT_LT(Blocks(to) * 512, kLength / 16) << "the holes take no disk";
}

TEST(KeyFileCopy, BytesAreToldApartWhereverEitherFileHoldsThem) {
    struct Case {
        const char *what;
        std::vector<std::pair<off_t, Bytes>> a, b;
        bool denseB, same;
    };
    const Bytes one = {1};
    // Each case is compared in both orders, since a byte may sit in either file's hole or among
    // the other's written zeros.
    const Case cases[] = {
        {"the same bytes, one file written whole", {{4096, kRecord}}, {{4096, kRecord}}, true, true},
        {"the same bytes, both sparse", {{kLength / 2, kRecord}}, {{kLength / 2, kRecord}}, false, true},
        {"a byte where the other holds a hole", {{0, kRecord}}, {{0, kRecord}, {kLength / 3, one}}, false, false},
        {"a byte among written zeros", {{0, kRecord}}, {{0, kRecord}, {kLength - 1, one}}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string a = MakeFile("a", c.a, false), b = MakeFile("b", c.b, c.denseB);
        EXPECT_EQ(Same(a, b), c.same);
        // The comparison must give the same answer whichever file comes first.
        EXPECT_EQ(Same(b, a), c.same);
    }
    // The b left by the last case is cut one byte short, so the two files differ only in length.
    const std::string a = MakeFile("a", {}, false);
    const std::string b = PathIn("b");
    ASSERT_EQ(truncate(b.c_str(), kLength - 1), 0);
    EXPECT_FALSE(Same(a, b)) << "another length";
}

}  // namespace
