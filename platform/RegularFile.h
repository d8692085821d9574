// Files that the player puts in a folder or names may be anything: a FIFO
// blocks an open until a writer comes, a device such as /dev/zero or a folder
// would feed a reader for ever. Such files are opened here only when they are
// regular files no larger than a bound, and the open never waits.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

// Bounds by kind of file: pictures (XPM text), songs, sound samples, the
// resource file, small text files (configuration, gradients).
constexpr off_t kPictureFileLimit = 64 << 20;
constexpr off_t kSongFileLimit = 16 << 20;
constexpr off_t kSoundFileLimit = 16 << 20;
constexpr off_t kResourceFileLimit = 4 << 20;
constexpr off_t kTextFileLimit = 1 << 20;

// A blocking, close-on-exec descriptor for reading the regular file at path
// of at most maxBytes; -1 for anything else or when it cannot be opened.
int OpenRegularFile(const char *path, off_t maxBytes);

// The same as a stream ("r"); null for anything else.
FILE *OpenRegularStream(const char *path, off_t maxBytes);

// Whether path names such a file now: the check before a library that takes
// a path (the picture and song loaders) opens it itself.
bool IsRegularFile(const char *path, off_t maxBytes);

// The whole file into *text, reading no more than maxBytes; false for
// anything else or when it cannot be read.
bool ReadRegularFile(const char *path, off_t maxBytes, std::string *text);

// Whether name ends with extension (".xpm"): what the folder scans list.
bool HasExtension(const char *name, const char *extension);
