// Files found in a folder or named by the player are read only when they are
// regular files within a bound: a FIFO, a device or a folder never blocks or
// feeds a reader for ever.
#include <gtest/gtest.h>

#include <glib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/RegularFile.h"

namespace {

// A new folder in the test's home, which goes with the home at the end.
std::string NewFolder() {
    std::string folder = std::string(getenv("HOME")) + "/regular-XXXXXX";
    return g_mkdtemp(&folder[0]) ? folder : std::string();
}

void Write(const std::string &path, const std::string &text) {
    FILE *f = fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

TEST(RegularFile, OnlyRegularFilesWithinTheBoundAreRead) {
    const std::string folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string d = folder + "/";
    Write(d + "text", "a=1\n");
    Write(d + "empty", "");
    Write(d + "large", std::string(2000, 'x'));
    ASSERT_EQ(mkfifo((d + "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (d + "zero").c_str()), 0);
    ASSERT_EQ(mkdir((d + "folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink((d + "text").c_str(), (d + "link").c_str()), 0);
    struct Case {
        const char *name;
        bool read;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        {"text", true, "a=1\n"},  {"empty", true, ""},      {"link", true, "a=1\n"},  {"large", false, ""},
        {"fifo", false, ""},      {"zero", false, ""},      {"folder", false, ""},    {"missing", false, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        const std::string path = d + c.name;
        std::string text = "old";
        EXPECT_EQ(ReadRegularFile(path.c_str(), 1000, &text), c.read) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(IsRegularFile(path.c_str(), 1000), c.read) << c.name;
        FILE *stream = OpenRegularStream(path.c_str(), 1000);
        EXPECT_EQ(stream != nullptr, c.read) << c.name;
        if (stream)
            fclose(stream);
    }
    EXPECT_TRUE(IsRegularFile((d + "large").c_str(), 2000)) << "the bound itself is allowed";
    // The descriptor blocks again once the file is known to be regular.
    const int fd = OpenRegularFile((d + "text").c_str(), 1000);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    close(fd);
}

TEST(RegularFile, ExtensionsMatchAtTheEndOfTheName) {
    EXPECT_TRUE(HasExtension("Hills.xpm", ".xpm"));
    EXPECT_TRUE(HasExtension("a.b.mid", ".mid"));
    EXPECT_FALSE(HasExtension("Hills.xpm.bak", ".xpm"));
    EXPECT_FALSE(HasExtension("song.midi", ".mid"));
    EXPECT_FALSE(HasExtension("Hills.XPM", ".xpm"));
    EXPECT_FALSE(HasExtension(".xpm", ".xpm")) << "no name before it";
    EXPECT_FALSE(HasExtension("xpm", ".xpm"));
}

}  // namespace
