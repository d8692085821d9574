// A key file's bytes copied and compared as the file system holds them: a
// hole (a stretch never written, read as zeros) is skipped, so that a file of
// gigabytes that holds a few hundred kilobytes costs as much as those.
#pragma once

// Every byte of the open file from, written to to (a new, empty file) through
// gKeyFileWrite, its holes left holes, and made durable. False, with errno
// set, when a read or a write fails.
bool CopyKeyFileBytes(int from, int to);

// True when the two open files hold the same bytes.
bool SameKeyFileBytes(int a, int b);
