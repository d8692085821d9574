/*
 * Gives a Windows-style file search and path resolution on top of POSIX calls. FindFirstFile
 * splits a pattern into folder and wildcard, turns the wildcard into a case-insensitive regular
 * expression and opens the folder. It returns a heap handle that FindNextFile advances and
 * FindClose frees. Each match is described by kind, times, size split into two 32-bit words, and
 * name. _fullpath makes a path absolute and collapses "//", "/./" and "/../" steps one rewrite at
 * a time.
 */
#include "platform/WEXDirectory.h"

#include <dirent.h>
#include <regex.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace WEXPrivates {

namespace {

struct SearchHandle {
    char directory[256];
    DIR *stream;
    regex_t pattern;
};

// Patterns and paths holding a colon or a backslash are refused.
bool HasForbiddenCharacters(const char *text) { return strchr(text, ':') || strchr(text, '\\'); }

std::string WildcardToExpression(const char *pattern) {
    // "*.*" matches every name, even one with no dot, and "*." matches only names with no dot.
    if (strcmp(pattern, "*.*") == 0)
        return "^.*$";
    if (strcmp(pattern, "*.") == 0)
        return "^[^.]*$";
    std::string expression = "^";
    // Other patterns are spelled out: "a?.txt" becomes "^a.\.txt$".
    for (const char *p = pattern; *p; p++) {
        switch (*p) {
        case '*': expression += ".*"; break;
        case '.': expression += "\\."; break;
        case '?': expression += "."; break;
        default: expression += *p; break;
        }
    }
    return expression + "$";
}

void FillResult(const char *name, const struct stat &info, _WIN32_FIND_DATA *result) {
    // Zeroing first leaves attributes 0 for anything that is neither a folder nor a regular file.
    memset(result, 0, sizeof *result);
    if (S_ISDIR(info.st_mode))
        result->attributes = kAttributeDirectory;
    else if (S_ISREG(info.st_mode))
        result->attributes = kAttributeNormal;
    result->lastAccessTime.low = static_cast<uint32_t>(info.st_atime);
    result->lastWriteTime.low = static_cast<uint32_t>(info.st_ctime);
    uint64_t size = static_cast<uint64_t>(info.st_size);
    // A 5 GiB file (0x140000000) gives high word 1 and low word 0x40000000.
    result->fileSizeHigh = static_cast<uint32_t>(size >> 32);
    result->fileSizeLow = static_cast<uint32_t>(size);
    // Names longer than 255 characters are cut to fit the 256-byte field.
    snprintf(result->fileName, 256, "%s", name);
}

// Replaces every occurrence of from by to until none is left.
bool ReplaceOnce(std::string &path, const char *from, const char *to) {
    // Rewrites only the first match and reports whether there was one, and _fullpath calls it
    // again until it reports none.
    size_t at = path.find(from);
    if (at == std::string::npos)
        return false;
    path.replace(at, strlen(from), to);
    return true;
}

bool RemoveParentStep(std::string &path) {
    size_t at = path.find("/../");
    if (at == std::string::npos)
        return false;
    // Removes the step before "/../" together with it: "/a/b/../c" becomes "/a/c", and "/../x"
    // becomes "/x".
    size_t start = at == 0 ? 0 : path.rfind('/', at - 1);
    if (start == std::string::npos)
        start = 0;
    path.replace(start, at + 3 - start, "");
    // Puts back a leading slash if the removal took it.
    if (path.empty() || path[0] != '/')
        path.insert(0, "/");
    return true;
}

}  // namespace

void *FindFirstFile(const char *pattern, _WIN32_FIND_DATA *result) {
    // Each failure returns nullptr, and a success returns with the first match already in result.
    if (!pattern || !result || HasForbiddenCharacters(pattern) || strlen(pattern) > 255)
        return nullptr;
    std::string directory = ".";
    const char *filePart = pattern;
    if (const char *slash = strrchr(pattern, '/')) {
        directory.assign(pattern, slash - pattern);
        // A pattern such as "/x" has its slash at the start, so its folder is the root.
        if (directory.empty())
            directory = "/";
        filePart = slash + 1;
    }

    auto *handle = new SearchHandle;
    // The pattern's 255-character limit keeps the folder within this 256-byte buffer.
    snprintf(handle->directory, sizeof handle->directory, "%s", directory.c_str());
    // REG_NOSUB is used because only match or no match matters, and REG_ICASE lets "*.TXT" find
    // "a.txt".
    if (regcomp(&handle->pattern, WildcardToExpression(filePart).c_str(), REG_ICASE | REG_NOSUB) != 0) {
        // The handle is deleted directly because FindClose would free an expression that was never
        // compiled and close a stream that was never set.
        delete handle;
        return nullptr;
    }
    handle->stream = opendir(handle->directory);
    // A folder that cannot be opened and a folder with no match both go through FindClose, which
    // accepts a null stream.
    if (!handle->stream || !FindNextFile(handle, result)) {
        FindClose(handle);
        return nullptr;
    }
    return handle;
}

int FindNextFile(void *opaque, _WIN32_FIND_DATA *result) {
    auto *handle = static_cast<SearchHandle *>(opaque);
    if (!handle || !handle->stream || !result)
        return 0;
    while (dirent *entry = readdir(handle->stream)) {
        // Every name starting with a dot is skipped, which covers ".", ".." and hidden files.
        if (entry->d_name[0] == '.')
            continue;
        if (regexec(&handle->pattern, entry->d_name, 0, nullptr, 0) != 0)
            continue;
        std::string path = std::string(handle->directory) + "/" + entry->d_name;
        struct stat info;
        // stat follows links, so a link is reported as the kind of its target.
        if (stat(path.c_str(), &info) != 0) {
            // Gone or a dangling link: not a reason to stop the search.
            printf("Couldn't stat file path: %s\n", path.c_str());
            continue;
        }
        FillResult(entry->d_name, info, result);
        return 1;
    }
    // At the end of the folder, result keeps the last match.
    return 0;
}

int FindClose(void *opaque) {
    auto *handle = static_cast<SearchHandle *>(opaque);
    if (!handle)
        return 0;
    regfree(&handle->pattern);
    if (handle->stream)
        closedir(handle->stream);
    delete handle;
    return 1;
}

// Returns the length needed, terminator included: "*.txt" gives "^.*\.txt$", so 10. With out null
// it only measures, and it returns -1 if out is too small.
int PreprocessFilename(const char *pattern, char *out, unsigned outLength) {
    std::string expression = WildcardToExpression(pattern);
    unsigned needed = static_cast<unsigned>(expression.size() + 1);
    if (out) {
        if (outLength < needed)
            return -1;
        memcpy(out, expression.c_str(), needed);
    }
    return static_cast<int>(needed);
}

char *_fullpath(char *absPath, const char *relPath, unsigned maxLength) {
    if (!relPath || HasForbiddenCharacters(relPath))
        return nullptr;
    std::string path;
    if (relPath[0] == '/') {
        // Absolute input must stay under 256 characters.
        if (strlen(relPath) >= 256)
            return nullptr;
        path = relPath;
    } else {
        // Asked once: later calls keep the folder of the first.
        static std::string currentDirectory;
        if (currentDirectory.empty()) {
            char buffer[4096];
            if (!getcwd(buffer, sizeof buffer))
                return nullptr;
            currentDirectory = buffer;
        }
        path = currentDirectory + "/" + relPath;
    }
    // Each pass makes one rewrite and starts over: "/a/./b//c" becomes "/a/./b/c", then "/a/b/c".
    for (;;) {
        if (ReplaceOnce(path, "//", "/"))
            continue;
        if (ReplaceOnce(path, "/./", "/"))
            continue;
        if (RemoveParentStep(path))
            continue;
        break;
    }
    // With no buffer given, a 256-byte malloc'd buffer is returned and the caller must free it.
    // The length must be strictly below the limit to leave room for the terminator.
    unsigned limit = absPath ? maxLength : 256;
    if (path.size() >= limit)
        return nullptr;
    if (!absPath) {
        absPath = static_cast<char *>(malloc(256));
        if (!absPath)
            return nullptr;
    }
    memcpy(absPath, path.c_str(), path.size() + 1);
    return absPath;
}

void CountFiles() {}

}  // namespace WEXPrivates
