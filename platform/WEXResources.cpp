#include "platform/WEXResources.h"

#include "platform/RegularFile.h"
#include "platform/WEXDebug.h"

#include <glib.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Longest text that one line (or a continued text) may hold.
constexpr int kLineBuffer = 4098;

// One table: entries keyed by number, texts kept in one string chunk.
struct ResourceTable {
    GTree *tree = nullptr;
    GStringChunk *chunk = nullptr;
};

enum TableKind { kStrings, kPixmaps, kMenus, kSounds, kTableCount };
ResourceTable gTables[kTableCount];

// Compares without subtracting: a damaged file's numbers reach the int range's
// ends, where a difference would overflow.
gint CompareFunction(gconstpointer a, gconstpointer b) {
    const int x = GPOINTER_TO_INT(a), y = GPOINTER_TO_INT(b);
    return (x > y) - (x < y);
}

// Strips white space at both ends, in place.
void Strip(char *text) {
    size_t len = strlen(text);
    while (len > 0 && isspace(static_cast<unsigned char>(text[len - 1])))
        text[--len] = '\0';
    size_t start = 0;
    while (text[start] && isspace(static_cast<unsigned char>(text[start])))
        start++;
    if (start > 0)
        memmove(text, text + start, len - start + 1);
}

// Reads the rest of the current line into buf (at most size - 1 characters, the
// line end included when it fits, like fgets). What does not fit is dropped up
// to and including the line end, so an over-long line never turns into entries.
// Answers false at the end of the file when nothing was read.
bool ReadLine(FILE *file, char *buf, int size) {
    int len = 0, c = EOF;
    while (len < size - 1 && (c = getc(file)) != EOF) {
        buf[len++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buf[len] = '\0';
    if (len == size - 1 && c != '\n') {
        while ((c = getc(file)) != EOF && c != '\n') {
        }
    }
    return len > 0;
}

enum NumberResult { kNumber, kNoNumber, kEnd };

// A decimal number after any white space (line ends included), like "%d".
// Out-of-range values are clamped outside the short range, so they are kept
// but never found.
NumberResult ReadNumber(FILE *file, int *number) {
    int c;
    do
        c = getc(file);
    while (c != EOF && isspace(c));
    if (c == EOF)
        return kEnd;
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        int d = getc(file);
        if (d == EOF || !isdigit(d)) {
            if (d != EOF)
                ungetc(d, file);
            return kNoNumber;
        }
        c = d;
    } else if (!isdigit(c)) {
        ungetc(c, file);
        return kNoNumber;
    }
    long long value = 0;
    while (c != EOF && isdigit(c)) {
        if (value < INT_MAX)
            value = value * 10 + (c - '0');
        c = getc(file);
    }
    if (c != EOF)
        ungetc(c, file);
    if (value > INT_MAX)
        value = INT_MAX;
    *number = static_cast<int>(negative ? -value : value);
    return kNumber;
}

void SkipLine(FILE *file) {
    int c;
    while ((c = getc(file)) != EOF && c != '\n') {
    }
}

// Continues a text whose last character, or the one before it, is a backslash:
// the next line replaces the last character, and the whole is stripped again.
void ContinueText(FILE *file, char *text) {
    for (;;) {
        int len = static_cast<int>(strlen(text));
        if (len == 0 || len >= kLineBuffer - 1)
            return;
        bool lastIsBackslash = text[len - 1] == '\\';
        bool beforeLastIsBackslash = len >= 2 && text[len - 2] == '\\';
        if (!lastIsBackslash && !beforeLastIsBackslash)
            return;
        char *at = text + len - 1;
        char saved = *at;
        if (!ReadLine(file, at, kLineBuffer - (len - 1))) {
            *at = saved;  // the file ended: the text stays as it is
            return;
        }
        Strip(text);
    }
}

// Each backslash followed by "n" becomes one line end; nothing else is an escape.
void ExpandLineEnds(char *text) {
    char *out = text;
    for (const char *in = text; *in; in++) {
        if (in[0] == '\\' && in[1] == 'n') {
            *out++ = '\n';
            in++;
        } else {
            *out++ = *in;
        }
    }
    *out = '\0';
}

void Enter(TableKind kind, int number, const char *text) {
    ResourceTable &table = gTables[kind];
    const gchar *copy = g_string_chunk_insert(table.chunk, text);
    g_tree_insert(table.tree, GINT_TO_POINTER(number), const_cast<gchar *>(copy));
}

// One entry: the rest of the line after the number (and, when it is continued,
// the lines that follow).
void ReadEntry(FILE *file, int number, char *buf) {
    if (!ReadLine(file, buf, kLineBuffer))
        return;
    Strip(buf);
    if (strncmp(buf, "//", 2) == 0)
        return;

    // The keywords are looked for anywhere in the rest, in this order; what
    // stands before a keyword goes with it.
    // clang-format off
    static const struct { const char *word; TableKind kind; size_t skip; } kKeywords[] = {
        {"PIXMAP", kPixmaps, 7}, {"SOUND", kSounds, 6}, {"MENU", kMenus, 5}};
    TableKind kind = kStrings;
    char *text = buf;
    for (const auto &keyword : kKeywords) {
        if (char *found = strstr(buf, keyword.word)) {
            kind = keyword.kind;
            size_t after = strlen(found);
            text = found + (keyword.skip < after ? keyword.skip : after);
            break;
        }
    }
    // clang-format on

    // Opening quote: only blanks may stand before it. A quote after other text
    // (a keyword found inside the quoted text) is the closing one.
    char *quote = strchr(text, '"');
    if (!quote) {
        VDebugStr("ZAV.txt: entry %d has no quoted text.", number);
        return;
    }
    bool onlyBlanks = true;
    for (char *p = text; p < quote; p++) {
        if (!isspace(static_cast<unsigned char>(*p)))
            onlyBlanks = false;
    }
    if (onlyBlanks)
        text = quote + 1;
    memmove(buf, text, strlen(text) + 1);

    ContinueText(file, buf);

    char *closing = strchr(buf, '"');
    if (!closing) {
        VDebugStr("ZAV.txt: entry %d has no closing quote.", number);
        return;
    }
    *closing = '\0';
    ExpandLineEnds(buf);
    if (kind != kStrings)
        Strip(buf);
    Enter(kind, number, buf);
}

void ReadResourceFile(FILE *file) {
    char *buf = static_cast<char *>(g_malloc(kLineBuffer));
    for (;;) {
        int number = 0;
        NumberResult result = ReadNumber(file, &number);
        if (result == kEnd)
            break;
        if (result == kNoNumber) {
            // A comment, or a line without a number: nothing can be entered.
            SkipLine(file);
            continue;
        }
        int skipped = getc(file);  // normally the blank after the number
        if (skipped == EOF)
            break;
        ReadEntry(file, number, buf);
    }
    g_free(buf);
}

bool Lookup(TableKind kind, short id, char **out) {
    *out = nullptr;
    if (!gTables[kind].tree)
        return false;
    *out = static_cast<char *>(g_tree_lookup(gTables[kind].tree, GINT_TO_POINTER(id)));
    return *out != nullptr;
}

}  // namespace

void InitializeDB(const char *path) {
    CloseDB();
    // A FIFO would hold the start before any window, a device feed the reader
    // for ever: either is as good as no file.
    FILE *file = OpenRegularStream(path, kResourceFileLimit);
    if (!file) {
        printf("Could not open string resource file : %s\n", path ? path : "");
        printf("Aborting program.\n");
        exit(1);
    }
    for (ResourceTable &table : gTables) {
        table.tree = g_tree_new(CompareFunction);
        table.chunk = g_string_chunk_new(kLineBuffer);
    }
    ReadResourceFile(file);
    fclose(file);
}

void CloseDB() {
    for (ResourceTable &table : gTables) {
        if (table.tree)
            g_tree_destroy(table.tree);
        if (table.chunk)
            g_string_chunk_free(table.chunk);
        table.tree = nullptr;
        table.chunk = nullptr;
    }
}

bool GetStringResource(short id, char **out) { return Lookup(kStrings, id, out); }
bool GetPixmapResource(short id, char **out) { return Lookup(kPixmaps, id, out); }
bool GetMenuString(short id, char **out) { return Lookup(kMenus, id, out); }
bool GetSoundResource(short id, char **out) { return Lookup(kSounds, id, out); }
