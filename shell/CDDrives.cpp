/*
 * Answers drive questions from the list the last SetCDDrivesForTest call gave; before any call
 * there are no drives.
 */
#include "shell/CDDrives.h"

namespace {
const char *const *sMountPoints = nullptr;
int sCount = 0;
}  // namespace

int CDNumDrives() { return sCount; }

const char *CDMountPoint(int drive) { return drive >= 0 && drive < sCount ? sMountPoints[drive] : nullptr; }

void SetCDDrivesForTest(const char *const *mountPoints, int count) {
    // The caller's array is kept, not copied.
    sMountPoints = mountPoints;
    sCount = count > 0 ? count : 0;
}
