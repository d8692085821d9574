/*
 * Tests the user profile and command line handling of the vantu layer. The VantuConfig fixture
 * sets the game name and runs vantu_initpaths so that HOME and the preference folder are known,
 * then each test writes profile files under HOME/.vantu and HOME/.vantu/ZAV, calls
 * vantu_initconfig and reads keys back as strings, numbers or booleans; TearDown removes both
 * files. The value tests set keys directly with vantu_insertconfig. Option tests go through Parse,
 * inside death tests where the parser exits, with one option, deleteprefs, registered once for the
 * suite.
 */
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// ASSERT_NE returns from this helper only, so a failed open skips the write while the calling test
// goes on, already marked failed.
void WriteFile(const std::string &path, const std::string &contents) {
    FILE *file = fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    fputs(contents.c_str(), file);
    fclose(file);
}

// Each test process has a fresh HOME of its own.
class VantuConfig : public ::testing::Test {
protected:
    // vantu_initpaths needs some program path to set up the home and preference folders; what it
    // prints, such as the folder-creation message, is captured and thrown away.
    void SetUp() override {
        vantu_setgamename("ZAV");
        testing::internal::CaptureStdout();
        vantu_initpaths("/bin/true");
        testing::internal::GetCapturedStdout();
        // Read after vantu_initpaths; this is the folder under which the tests write their profile
        // files.
        home = getenv("HOME");
    }
    // Removing both profiles keeps one test's files out of the next test's vantu_initconfig.
    void TearDown() override {
        remove((home + "/.vantu/userprofile.txt").c_str());
        remove((home + "/.vantu/ZAV/userprofile.txt").c_str());
    }
    std::string home;
};

TEST_F(VantuConfig, LinesOfTheProfile) {
    // Blanks around key and value are trimmed, so the first line gives nosound=yes; a line with no
    // equals sign and a line with an empty key set nothing readable, and only the first equals
    // sign splits, so "trailing=x=y" gives x=y.
    WriteFile(home + "/.vantu/ZAV/userprofile.txt",
              "   nosound   =   yes  \n"
              "no equals sign here\n"
              "emptyvalue =   \n"
              "  = novalue\n"
              "two words = spaced value\n"
              "trailing=x=y\n");
    vantu_initconfig();
    EXPECT_STREQ(vantu_getconfig_str("nosound"), "yes");
    EXPECT_EQ(vantu_getconfig_bool("nosound"), 1);
    EXPECT_STREQ(vantu_getconfig_str("emptyvalue"), "");
    EXPECT_STREQ(vantu_getconfig_str("no equals sign here"), "");
    EXPECT_STREQ(vantu_getconfig_str(""), "");
    EXPECT_STREQ(vantu_getconfig_str("two words"), "spaced value");
    EXPECT_STREQ(vantu_getconfig_str("trailing"), "x=y");
}

TEST_F(VantuConfig, TheGameFolderIsReadLaterAndKeysIgnoreCase) {
    // Both files set the same key in different case; the game folder's 1 wins because it is read
    // after the shared file, and a key set only in the shared file still shows through.
    WriteFile(home + "/.vantu/userprofile.txt", "NoCdRom = 0\nfirstonly = 1\n");
    WriteFile(home + "/.vantu/ZAV/userprofile.txt", "nocdrom = 1\n");
    vantu_initconfig();
    EXPECT_STREQ(vantu_getconfig_str("NOCDROM"), "1");
    EXPECT_STREQ(vantu_getconfig_str("firstonly"), "1");
}

struct BoolCase {
    const char *value;
    int expected;
};

TEST(VantuConfigValues, BooleanForms) {
    // From these pairs: yes and true count in any case, and so does a value starting with a
    // positive number, so 3abc is true; 0, -1, "yes please" and the empty value are false.
    const BoolCase cases[] = {{"yes", 1}, {"YES", 1}, {"True", 1},  {"1", 1},  {"2", 1},          {"3abc", 1},
                              {"0", 0},   {"no", 0},  {"false", 0}, {"-1", 0}, {"yes please", 0}, {"", 0}};
    for (const BoolCase &c : cases) {
        vantu_insertconfig("flag", c.value);
        EXPECT_EQ(vantu_getconfig_bool("flag"), c.expected) << "value \"" << c.value << "\"";
    }
    // An unset key reads as false, like an empty value.
    EXPECT_EQ(vantu_getconfig_bool("never set"), 0);
}

TEST(VantuConfigValues, NumbersAndReplacement) {
    // Numbers are read from the start of the value: "42 percent" gives 42, "2.5" gives 2 as an int
    // and 2.5 as a float; a value with no leading digits and an unset key both give 0. Inserting
    // under VOLUME replaces the volume entry because keys ignore case.
    vantu_insertconfig("volume", "42 percent");
    EXPECT_EQ(vantu_getconfig_int("volume"), 42);
    vantu_insertconfig("VOLUME", "2.5");
    EXPECT_EQ(vantu_getconfig_int("volume"), 2);
    EXPECT_DOUBLE_EQ(vantu_getconfig_float("Volume"), 2.5);
    vantu_insertconfig("volume", "loud");
    EXPECT_EQ(vantu_getconfig_int("volume"), 0);
    EXPECT_EQ(vantu_getconfig_int("missing"), 0);
}

// The command line, run in a child so that exits can be seen. Standard output
// is sent to standard error there, so the texts can be matched.
void Parse(std::vector<std::string> words) {
    // Death-test patterns are matched against standard error, so stdout is pointed at descriptor 2
    // for the parser's printing.
    dup2(2, 1);
    std::vector<char *> argv;
    // The pointers refer into the local words vector and stay valid only during this call.
    for (std::string &word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    vantu_parseargs(static_cast<int>(words.size()), argv.data(), nullptr);
    // Pushes out what the parser printed before the caller goes on or the child ends.
    fflush(stdout);
}

class VantuOptions : public ::testing::Test {
protected:
    // Registered once for the whole suite, since the option table keeps entries for the process's
    // life, as the eleventh-registration test notes.
    static void SetUpTestSuite() {
        vantu_registeroption("deleteprefs", 'd', "Delete the preferences file upon startup");
    }
};

TEST_F(VantuOptions, RegisteredOptionInEveryForm) {
    // The key is reset to 0 before each form, so each pass proves its own form sets it to 1; the
    // plain word before the option is passed over.
    for (const char *form : {"-deleteprefs", "--deleteprefs", "-d"}) {
        vantu_insertconfig("deleteprefs", "0");
        Parse({"zav", "ignored-word", form});
        EXPECT_STREQ(vantu_getconfig_str("deleteprefs"), "1") << form;
    }
}

TEST_F(VantuOptions, FixedOptionsSetTheirKeys) {
    Parse({"zav", "-c", "--fullscreen"});
    EXPECT_STREQ(vantu_getconfig_str("nocdrom"), "1");
    EXPECT_STREQ(vantu_getconfig_str("fullscreen"), "1");
}

TEST_F(VantuOptions, VersionAndHelpEndWithZero) {
    // Anchored regular expressions matched against the child's standard error, which carries
    // stdout after Parse's redirect; dots and brackets are escaped.
    const char *version = "^ZAV version 1\\.0Built with glibc-2\\.1 on Oct 25 1999\n$";
    EXPECT_EXIT(Parse({"zav", "-v"}), ::testing::ExitedWithCode(0), version);
    EXPECT_EXIT(Parse({"zav", "--version"}), ::testing::ExitedWithCode(0), version);
    const char *usage =
        "^\nUsage: zav \\[options\\]\n"
        "\t\\[-h \\| --help\\]\t\tDisplay this help message\n"
        "\t\\[-v \\| --version\\]\tDisplay the game version\n"
        "\t\\[-s \\| --nosound\\]\tDo not access the soundcard\n"
        "\t\\[-c \\| --nocdrom\\]\tDo not access the CD-ROM\n"
        "\t\\[-d \\| --deleteprefs\\]\tDelete the preferences file upon startup\n\n$";
    EXPECT_EXIT(Parse({"zav", "-h"}), ::testing::ExitedWithCode(0), usage);
    EXPECT_EXIT(Parse({"zav", "-help"}), ::testing::ExitedWithCode(0), usage);
}

TEST_F(VantuOptions, UnknownOptionsPrintTheUsageAndFail) {
    // Each of these words makes the parser print the usage and exit with status 1.
    for (const char *bad : {"-nosound", "--nosound", "-s", "-x", "--bogus"}) {
        EXPECT_EXIT(Parse({"zav", bad}), ::testing::ExitedWithCode(1), "Usage: zav \\[options\\]") << bad;
    }
}

TEST_F(VantuOptions, AnEleventhRegistrationIsIgnored) {
    // In a child: the table keeps what is registered for the process's life,
    // and the other cases expect deleteprefs alone in it.
    EXPECT_EXIT(
        {
            // deleteprefs is the first of ten; nine more fill the table,
            // which keeps the names.
            static char names[10][8];
            for (int i = 1; i <= 10; i++) {
                // Eight bytes fit extra10 and its terminator; the array is static because the
                // option table keeps the name pointers.
                snprintf(names[i - 1], sizeof names[i - 1], "extra%d", i);
                // Short letters run '1' to '9' then '0'; with deleteprefs already in the table,
                // extra1 to extra9 fill the ten slots and extra10 is dropped, which the usage
                // checks look for.
                vantu_registeroption(names[i - 1], '0' + (i % 10), "more");
            }
            testing::internal::CaptureStdout();
            vantu_printusage("zav", "EXTRA TEXT\n");
            const std::string usage = testing::internal::GetCapturedStdout();
            fputs(usage.c_str(), stderr);
            const bool right = usage.find("--extra9]") != std::string::npos &&
                               usage.find("--extra10]") == std::string::npos &&
                               usage.find("more\nEXTRA TEXT\n\n") != std::string::npos;
            exit(right ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "--extra9]");
}

}  // namespace
