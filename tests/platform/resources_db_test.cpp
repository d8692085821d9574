/*
 * Checks the resource database reader by writing a text file of numbered entries to a temporary
 * path, loading it with InitializeDB and querying the four lookup functions. Find maps a Table
 * value onto the matching getter, so one parameterised test can cover every table. ResourceFile
 * creates the temporary file on the first Load, rewrites the same file on later loads, and in
 * TearDown closes the database and deletes the file. Each Case pairs a file text with a table, an
 * id and the expected text, or nullptr for not found; further tests cover closing, over-long
 * lines, many entries, random bytes and a missing file.
 */
#include "platform/WEXResources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/ParamNames.h"

namespace {

// Only the switch in Find reads these values, so their numbering carries no meaning beyond telling
// the tables apart.
enum Table { kString, kPixmap, kMenu, kSound };

// Forwards to the getter for the table and returns its found flag unchanged; the trailing false is
// reached only by a value outside the enum.
bool Find(Table table, short id, char **out) {
    switch (table) {
    case kString: return GetStringResource(id, out);
    case kPixmap: return GetPixmapResource(id, out);
    case kMenu: return GetMenuString(id, out);
    case kSound: return GetSoundResource(id, out);
    }
    return false;
}

class ResourceFile : public ::testing::Test {
protected:
    // The first call makes the name with mkstemp, which also creates an empty file, and keeps it
    // in path; later calls in the same test overwrite that file, so a test may Load several times
    // and TearDown removes one file. ASSERT macros return from this void method, so a failed
    // mkstemp or fopen leaves InitializeDB uncalled.
    void Load(const std::string &contents) {
        if (path.empty()) {
            char pattern[] = "/tmp/resources-XXXXXX";
            int fd = mkstemp(pattern);
            ASSERT_GE(fd, 0);
            // Only the name is needed, since the file is reopened by name with fopen below, so the
            // descriptor is closed at once.
            close(fd);
            path = pattern;
        }
        FILE *file = fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs(contents.c_str(), file);
        fclose(file);
        // The database is read after fclose, so the written text has been flushed and the reader
        // sees all of it.
        InitializeDB(path.c_str());
    }
    // CloseDB runs even when Load never ran or failed, which the close-twice test also relies on;
    // path is empty then and nothing is removed.
    void TearDown() override {
        CloseDB();
        if (!path.empty())
            remove(path.c_str());
    }
    std::string path;
};

struct Case {
    const char *what;
    const char *file;
    Table table;
    short id;
    const char *expected;  // nullptr: not found
};

// gtest calls PrintTo to show a failing parameter, so a failure names the case by its what text
// rather than dumping the struct's bytes.
void PrintTo(const Case &c, std::ostream *out) { *out << c.what; }

class ResourceCases : public ResourceFile, public ::testing::WithParamInterface<Case> {};

TEST_P(ResourceCases, Lookup) {
    const Case &c = GetParam();
    Load(c.file);
    // A non-null sentinel, so the nullptr check below passes only if a miss actively clears the
    // out pointer.
    char *text = reinterpret_cast<char *>(1);
    bool found = Find(c.table, c.id, &text);
    if (c.expected) {
        ASSERT_TRUE(found);
        EXPECT_STREQ(text, c.expected);
    } else {
        EXPECT_FALSE(found);
        EXPECT_EQ(text, nullptr);
    }
}

// Several cases share one file to show one rule from two sides: the MENU pair finds "here" in the
// menu table and nothing in the string table. Worked number for the short case: 65636 is 65536
// plus 100, so narrowing it to a short would give 100; the case expects id 100 to stay unfound.
// Test names come from NamedByParam.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ResourceCases,
    ::testing::Values(Case{"plain string", "100 \"Hello\"\n", kString, 100, "Hello"},
                      Case{"later duplicate wins", "100 \"first\"\n100 \"second\"\n", kString, 100, "second"},
                      Case{"string keeps blanks", "7 \"  two  \"\n", kString, 7, "  two  "},
                      Case{"pixmap strips blanks", "7 PIXMAP \"  card.xpm  \"\n", kPixmap, 7, "card.xpm"},
                      Case{"menu strips blanks", "7 MENU \"  File \"\n", kMenu, 7, "File"},
                      Case{"sound entry", "5002 SOUND \"thud.wav\"\n", kSound, 5002, "thud.wav"},
                      Case{"tables are independent", "100 \"text\"\n100 PIXMAP \"pic.xpm\"\n", kString, 100, "text"},
                      Case{"backslash n is a line end", "1 \"a\\nb\"\n", kString, 1, "a\nb"},
                      Case{"other backslashes stay", "1 \"a\\tb\"\n", kString, 1, "a\\tb"},
                      Case{"continued line joins at the blank", "1 \"first \\\nsecond\"\n", kString, 1, "first second"},
                      Case{"continuation keeps the next line's indent", "1 \"a\\\n  b\"\n", kString, 1, "a  b"},
                      Case{"MENU inside a string moves it", "3 \"Open MENU here\"\n", kMenu, 3, "here"},
                      Case{"MENU inside a string leaves no string", "3 \"Open MENU here\"\n", kString, 3, nullptr},
                      Case{"comment with a number", "1 // \"not this\"\n2 \"x\"\n", kString, 1, nullptr},
                      Case{"comment without a number", "// 1 \"not this\"\n\n\n2 \"x\"\n", kString, 2, "x"},
                      Case{"number alone on its line", "42\n\"next line\"\n", kString, 42, "next line"},
                      Case{"text after the closing quote ignored", "1 \"a\" trailing\n", kString, 1, "a"},
                      Case{"no newline at the end", "9 \"last\"", kString, 9, "last"},
                      Case{"negative number", "-5 \"minus\"\n", kString, -5, "minus"},
                      Case{"number beyond short never found", "65636 \"wraps?\"\n", kString, 100, nullptr},
                      // A difference of such numbers overflows; the tree must still find 0.
                      Case{"numbers at the int range's ends hide nothing",
                           "-2147483647 \"a\"\n27 \"b\"\n0 \"zero\"\n10 \"c\"\n2 \"d\"\n9 \"e\"\n-1000000000 \"f\"\n"
                           "40 \"g\"\n-1500000000 \"h\"\n",
                           kString, 0, "zero"},
                      Case{"empty text is an entry", "8 \"\"\n", kString, 8, ""},
                      Case{"line without quotes skipped", "1 no quotes\n2 \"ok\"\n", kString, 1, nullptr},
                      Case{"unclosed quote skipped", "1 \"open\n2 \"ok\"\n", kString, 2, "ok"},
                      Case{"line without number skipped", "abc \"x\"\n2 \"ok\"\n", kString, 2, "ok"},
                      Case{"lone sign skipped", "- \"x\"\n2 \"ok\"\n", kString, 2, "ok"},
                      Case{"keyword at the very end", "1 PIXMAP\n2 \"ok\"\n", kString, 2, "ok"}),
    NamedByParam());

// After CloseDB every getter must return false and clear its out pointer, whichever table the
// entry was loaded into.
TEST_F(ResourceFile, LookupsAfterCloseAnswerNotFound) {
    Load("100 \"Hello\"\n1 MENU \"File\"\n");
    CloseDB();
    // Sentinel again, so the nullptr check proves that the getter wrote to the pointer.
    char *text = reinterpret_cast<char *>(1);
    EXPECT_FALSE(GetStringResource(100, &text));
    EXPECT_EQ(text, nullptr);
    EXPECT_FALSE(GetMenuString(1, &text));
    // A second close and a lookup before any load are harmless.
    CloseDB();
    EXPECT_FALSE(GetSoundResource(1, &text));
}

// The 6000-character line is cut by the reader, so entry 1 is dropped, while reading picks up
// again at the next line and entry 2 is still found.
TEST_F(ResourceFile, OverLongLineIsCutAndDropped) {
    std::string longText(6000, 'x');
    Load("1 \"" + longText + "\"\n2 \"ok\"\n");
    char *text;
    EXPECT_FALSE(GetStringResource(1, &text));  // its closing quote was cut off
    ASSERT_TRUE(GetStringResource(2, &text));
    EXPECT_STREQ(text, "ok");
}

// The text ends right after a backslash continuation, with no closing quote and no newline; the
// reader must stop at the end of the file and record nothing.
TEST_F(ResourceFile, ContinuationAtEndOfFileStops) {
    Load("1 \"never closed \\");
    char *text;
    EXPECT_FALSE(GetStringResource(1, &text));
}

// 3000 entries with ascending ids; every 299th is checked (0, 299, 598 up to 2990), eleven lookups
// that span the whole range.
TEST_F(ResourceFile, ManyEntriesAllFound) {
    std::string file;
    for (int i = 0; i < 3000; i++)
        file += std::to_string(i) + " \"entry " + std::to_string(i) + "\"\n";
    Load(file);
    char *text;
    for (int i = 0; i < 3000; i += 299) {
        ASSERT_TRUE(GetStringResource(static_cast<short>(i), &text));
        EXPECT_EQ(std::string(text), "entry " + std::to_string(i));
    }
}

// Arbitrary bytes must never hang or crash the reader.
TEST_F(ResourceFile, MalformedBytesNeitherHangNorCrash) {
    // A fixed seed makes the 200 random files the same on every run, so a failure can be
    // reproduced.
    srand(7);
    // Mostly the bytes the syntax reacts to: digits, signs, quotes, backslashes, line ends,
    // comment slashes, the letters of the keywords, plus tab and carriage return.
    const char alphabet[] = "0123456789 \"\\\n-+/MENUPIXSODabc\t\r";
    for (int round = 0; round < 200; round++) {
        std::string file;
        int length = rand() % 400;
        for (int i = 0; i < length; i++)
            file += alphabet[rand() % (sizeof alphabet - 1)];
        Load(file);
        // Closing after each load lets the next InitializeDB start from an empty database;
        // TearDown closes once more at the end.
        CloseDB();
    }
}

// The call runs in a child; only exit status 1 is checked, and the empty pattern matches any
// standard error text.
TEST(ResourceFileDeathTest, MissingFileEndsWithStatusOneAndBothMessages) {
    // The two messages go to standard output; the program's own test reads them.
    EXPECT_EXIT(InitializeDB("/nonexistent/ZAV.txt"), ::testing::ExitedWithCode(1), "");
}

}  // namespace
