// The utility library's paths, privileges and signal handlers.
#pragma once

#include <cstddef>
#include <cstdint>

// HOME, else the password entry of the real user, else NULL.
const char *vantu_gethomedir();

// Settles the data directory (next to the program file, or $<GAME>_DATA) and
// the preferences directory (~/.vantu/<game>, made with mode 0700).
void vantu_initpaths(const char *argv0);

const char *vantu_getdatapath();
const char *vantu_getprefpath();   // without a trailing slash
const char *vantu_getcdrompath();  // "" until set
int vantu_hascdrompath();
void vantu_setcdrompath(const char *path);

// directory + "/" + name into buffer (bounded by length); each returns buffer.
// The data file falls back to the CD-ROM when it is not readable and a CD-ROM
// directory is set.
char *vantu_getdatafile(const char *name, char *buffer, size_t length);
char *vantu_getpreffile(const char *name, char *buffer, size_t length);
char *vantu_getcdromfile(const char *name, char *buffer, size_t length);

// Kilobytes free for ordinary users on the file system holding path (capped
// at UINT32_MAX), 0 when that cannot be asked.
uint32_t vantu_getavailablespace(const char *path);

// Mount directory of device from /etc/mtab: 1 found, 0 not mounted, -1 error.
int vantu_getmountpoint(const char *device, char *buffer, int max_size);
// Test seam: the mount table read in place of /etc/mtab (null: /etc/mtab again).
void vantu_setmounttable(const char *path);

void vantu_acquireroot();
void vantu_releaseroot();

// Handlers for SIGABRT (reports and exits with 6) and SIGSEGV (reports with a
// stack dump and ends at once with 255); SIGXFSZ is ignored, so that a write
// past a file-size limit fails with EFBIG.
void vantu_initsignals();
