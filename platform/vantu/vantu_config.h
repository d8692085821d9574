// The utility library's configuration and options: the game name, key = value
// settings from userprofile.txt and the command line, usage and version texts.
#pragma once

// "ZAV version 1.0"
extern const char game_version[16];

// Copies at most 99 characters as the game name.
void vantu_setgamename(const char *name);
// The game name ("" until set).
const char *vantu_getgamename();

// Adds an option without argument whose long name (or letter) sets the
// configuration key of that name to "1". At most ten; later ones are ignored.
void vantu_registeroption(const char *name, int letter, const char *help);

// Start-up, in this order: releaseroot, initsignals, initpaths(argv[0]),
// initconfig, parseargs. extra is more usage text, or NULL.
void vantu_initialize(int argc, char **argv, const char *extra);

// Reads ~/.vantu/userprofile.txt, then userprofile.txt of the preferences
// directory; nothing without a home directory.
void vantu_initconfig();

// Sets key (any case) to a copy of value.
void vantu_insertconfig(const char *key, const char *value);
// The value of key, or "" when absent; owned by the library.
const char *vantu_getconfig_str(const char *key);
// 1 when the value's leading number is at least 1, or it is "true" or "yes".
int vantu_getconfig_bool(const char *key);
int vantu_getconfig_int(const char *key);
double vantu_getconfig_float(const char *key);

// Parses the command line: -h and -v print and end the program with status 0,
// an unknown option prints the usage and ends it with status 1.
void vantu_parseargs(int argc, char **argv, const char *extra);
void vantu_printusage(const char *program, const char *extra);
