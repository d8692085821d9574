/*
 * Keeps the settings as a linked list of key and value copies, filled from userprofile.txt files
 * and from command-line options, and read back as text, flags or numbers. vantu_insertconfig
 * replaces the value of a key already present, so whatever is inserted last for a key wins.
 * vantu_initconfig reads the home file before the preferences file, and vantu_parseargs runs after
 * both, so the command line overrides either file. Options must be registered before
 * vantu_parseargs, which builds its letter string and end marker from the option table at that
 * moment.
 */
#include "platform/vantu/vantu_config.h"

#include "platform/RegularFile.h"
#include "platform/vantu/vantu_paths.h"

#include <getopt.h>
#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

const char game_version[16] = "ZAV version 1.0";

namespace {

char gGameName[100] = "";

// A list in order of first insertion; key and value are heap copies that the list owns.
struct ConfigEntry {
    char *key;
    char *value;
    ConfigEntry *next;
};
ConfigEntry *gConfig = nullptr;

constexpr int kFixedOptions = 4;
constexpr int kMaxRegistered = 10;
// Four fixed options, room for ten registered ones, and one more slot for the all-zero entry that
// getopt_long_only needs, which vantu_parseargs writes at gOptionCount.
option gOptions[kFixedOptions + kMaxRegistered + 1] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'v'},
    {"fullscreen", no_argument, nullptr, 'f'},
    {"nocdrom", no_argument, nullptr, 'c'},
};
int gOptionCount = kFixedOptions;
// Help texts of registered options only: option i's text is at i - kFixedOptions. The pointer is
// kept as given, not copied.
const char *gOptionHelp[kMaxRegistered];

// Running out of memory for a setting is a bug report, not a silent loss.
char *CopyOrAbort(const char *text) {
    char *copy = strdup(text);
    if (!copy) {
        fprintf(stderr, "vantu_config: out of memory\n");
        abort();
    }
    return copy;
}

// Linear search ignoring case, so "Volume" and "volume" are one key.
ConfigEntry *FindConfig(const char *key) {
    for (ConfigEntry *entry = gConfig; entry; entry = entry->next) {
        if (strcasecmp(entry->key, key) == 0)
            return entry;
    }
    return nullptr;
}

void StripEnd(char *text) {
    size_t len = strlen(text);
    while (len > 0 && isspace(static_cast<unsigned char>(text[len - 1])))
        text[--len] = '\0';
}

char *SkipSpace(char *text) {
    while (*text && isspace(static_cast<unsigned char>(*text)))
        text++;
    return text;
}

void read_config_file(const char *path) {
    // Only a regular file of a sane size is read: a FIFO or /dev/zero would
    // hold the start for ever. Lines are then read from the copy in memory.
    std::string text;
    if (!ReadRegularFile(path, kTextFileLimit, &text) || text.empty())
        return;
    FILE *file = fmemopen(&text[0], text.size(), "r");
    if (!file)
        return;
    char line[8191];  // at most 8190 characters a line
    while (fgets(line, sizeof line, file)) {
        // The rest of a longer line is read as the next line.
        char *start = SkipSpace(line);
        // Splits at the first '=', so a value may itself contain '='. For example "  Volume = 7 =
        // x\n" gives key "Volume" and value "7 = x"; lines without '=', or with an empty key or
        // value, are skipped.
        char *equals = strchr(start, '=');
        if (!equals)
            continue;
        *equals = '\0';
        StripEnd(start);
        char *value = SkipSpace(equals + 1);
        StripEnd(value);
        if (*start && *value)
            vantu_insertconfig(start, value);
    }
    fclose(file);
}

}  // namespace

void vantu_setgamename(const char *name) { snprintf(gGameName, sizeof gGameName, "%s", name ? name : ""); }

const char *vantu_getgamename() { return gGameName; }

void vantu_registeroption(const char *name, int letter, const char *help) {
    // A registration past the tenth is dropped without a word.
    if (gOptionCount >= kFixedOptions + kMaxRegistered)
        return;
    gOptionHelp[gOptionCount - kFixedOptions] = help;
    gOptions[gOptionCount] = {CopyOrAbort(name), no_argument, nullptr, letter};
    gOptionCount++;
}

void vantu_initialize(int argc, char **argv, const char *extra) {
    // Paths come before the configuration because vantu_initconfig reads the preferences path that
    // vantu_initpaths sets.
    vantu_releaseroot();
    vantu_initsignals();
    vantu_initpaths(argc > 0 ? argv[0] : "zav");
    vantu_initconfig();
    vantu_parseargs(argc, argv, extra);
}

void vantu_initconfig() {
    const char *home = vantu_gethomedir();
    if (!home)
        return;
    char path[8192];
    snprintf(path, sizeof path, "%s/.vantu/%s", home, "userprofile.txt");
    read_config_file(path);
    snprintf(path, sizeof path, "%s/%s", vantu_getprefpath(), "userprofile.txt");
    read_config_file(path);
}

void vantu_insertconfig(const char *key, const char *value) {
    // The new value is copied before the old one is freed, so a value pointing into the old one,
    // such as vantu_getconfig_str(key) itself, is still read whole.
    if (ConfigEntry *entry = FindConfig(key)) {
        char *copy = CopyOrAbort(value);
        free(entry->value);
        entry->value = copy;
        return;
    }
    ConfigEntry *entry = static_cast<ConfigEntry *>(malloc(sizeof(ConfigEntry)));
    if (!entry) {
        fprintf(stderr, "vantu_config: out of memory\n");
        abort();
    }
    *entry = {CopyOrAbort(key), CopyOrAbort(value), nullptr};
    // Appending at the tail keeps the entries in the order they were first read.
    ConfigEntry **link = &gConfig;
    while (*link)
        link = &(*link)->next;
    *link = entry;
}

const char *vantu_getconfig_str(const char *key) {
    ConfigEntry *entry = FindConfig(key);
    // An absent key gives "" rather than null, so the callers below can pass the result straight
    // to strcasecmp, strtol, atoi and atof.
    return entry ? entry->value : "";
}

int vantu_getconfig_bool(const char *key) {
    const char *value = vantu_getconfig_str(key);
    if (strcasecmp(value, "true") == 0 || strcasecmp(value, "yes") == 0)
        return 1;
    // Only the leading integer counts: "2" gives 1, while "0.9", "no" and "" give 0.
    return strtol(value, nullptr, 10) >= 1 ? 1 : 0;
}

int vantu_getconfig_int(const char *key) { return atoi(vantu_getconfig_str(key)); }

double vantu_getconfig_float(const char *key) { return atof(vantu_getconfig_str(key)); }

void vantu_printusage(const char *program, const char *extra) {
    printf("\n");
    printf("Usage: %s [options]\n", program);
    printf("\t[-h | --help]\t\tDisplay this help message\n");
    printf("\t[-v | --version]\tDisplay the game version\n");
    // The line for nosound stays although nosound is set only in userprofile.txt.
    printf("\t[-s | --nosound]\tDo not access the soundcard\n");
    printf("\t[-c | --nocdrom]\tDo not access the CD-ROM\n");
    for (int i = kFixedOptions; i < gOptionCount; i++) {
        printf("\t[-%c | --%s]\t%s\n", gOptions[i].val, gOptions[i].name, gOptionHelp[i - kFixedOptions]);
    }
    if (extra)
        printf("%s", extra);
    printf("\n");
}

void vantu_parseargs(int argc, char **argv, const char *extra) {
    // One letter per option and no ':', since none takes an argument; the fixed part is "hvfc".
    char letters[kFixedOptions + kMaxRegistered + 1];
    for (int i = 0; i < gOptionCount; i++)
        letters[i] = static_cast<char>(gOptions[i].val);
    letters[gOptionCount] = '\0';
    gOptions[gOptionCount] = {nullptr, 0, nullptr, 0};

    const char *program = argc > 0 ? argv[0] : "zav";
    optind = 0;  // a fresh scan, also when called again
    int c;
    while ((c = getopt_long_only(argc, argv, letters, gOptions, nullptr)) != -1) {
        if (c == 'h') {
            vantu_printusage(program, extra);
            exit(0);
        }
        if (c == 'v') {
            printf("%s", game_version);
            printf("Built with glibc-%d.%d on %s\n", 2, 1, "Oct 25 1999");
            exit(0);
        }
        // With a null flag, getopt_long_only returns the option's val for both its long and short
        // form; an unknown option returns '?', which no entry holds.
        const option *found = nullptr;
        for (int i = 0; i < gOptionCount; i++) {
            if (gOptions[i].val == c)
                found = &gOptions[i];
        }
        if (!found) {
            // An option we do not know is a mistake: say how to call us and fail.
            vantu_printusage(program, extra);
            exit(1);
        }
        // The key is the long name, so "-f" and "--fullscreen" both set "fullscreen" to "1".
        vantu_insertconfig(found->name, "1");
    }
}
