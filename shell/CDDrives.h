// The CD-ROM drives the data disc is searched in. Only a test gives the
// program drives: the search then looks in the mount points it names.
#pragma once

int CDNumDrives();
// Mount point of the drive, or null when it is not mounted.
const char *CDMountPoint(int drive);
// Test seam: the mount points of the drives (null entries: not mounted).
void SetCDDrivesForTest(const char *const *mountPoints, int count);
