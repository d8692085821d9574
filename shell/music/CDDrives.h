// The CD-ROM drives the data disc is searched in: SDL's drive list, and the
// mount point of each drive's device from the mount table.
#pragma once

int CDNumDrives();
// Mount point of the drive's disc into buffer (size bytes): false when the
// drive has no mounted disc.
bool CDMountPoint(int drive, char *buffer, int size);
// Test seam: the drives' device names in place of SDL's (null: SDL's again).
void SetCDDrivesForTest(const char *const *devices, int count);
