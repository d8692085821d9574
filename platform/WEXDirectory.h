// Directory search with wildcard patterns ("*.xpm", "a?c.*"), in the shape of
// the Windows find-file calls, and the absolute-path helper.
#pragma once

#include <cstdint>

namespace WEXPrivates {

struct FileTime {
    uint32_t low;
    uint32_t high;
};

// One match, laid out like the Windows record of that name.
struct _WIN32_FIND_DATA {
    uint32_t attributes;  // 16 folder, 128 regular file, 0 otherwise
    FileTime creationTime;
    FileTime lastAccessTime;  // low word: access time in seconds
    FileTime lastWriteTime;   // low word: status-change time in seconds
    uint32_t fileSizeHigh;
    uint32_t fileSizeLow;
    uint32_t reserved0;
    uint32_t reserved1;
    char fileName[260];  // at most 255 characters
    char alternateFileName[14];
};

constexpr uint32_t kAttributeDirectory = 16;
constexpr uint32_t kAttributeNormal = 128;

// Starts a search for "folder/pattern" (no folder: the working one); answers a
// handle with the first match in result, or NULL when nothing matches or the
// pattern is unusable (it may not hold ":" or "\").
void *FindFirstFile(const char *pattern, _WIN32_FIND_DATA *result);
// The next match: 1, or 0 at the end. Names starting with "." are skipped.
int FindNextFile(void *handle, _WIN32_FIND_DATA *result);
// 1, or 0 for a NULL handle.
int FindClose(void *handle);

// Turns a wildcard pattern into an anchored regular expression. Answers the
// bytes needed (terminator included), or -1 when out is given and too small.
int PreprocessFilename(const char *pattern, char *out, unsigned outLength);

// The absolute, normalised form of relPath ("//", "/./" and "/../" resolved)
// in absPath (NULL: a new 256-byte buffer the caller frees), or NULL when it
// does not fit or relPath holds ":" or "\".
char *_fullpath(char *absPath, const char *relPath, unsigned maxLength);

void CountFiles();

}  // namespace WEXPrivates
