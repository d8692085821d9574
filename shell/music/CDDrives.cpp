/*
 * Counts the CD drives and finds a drive's mount point. It uses SDL's list through the mixer
 * library or, after SetCDDrivesForTest, a fixed list of device names. While the test list is set,
 * it supplies both the count and the names.
 */
#include "shell/music/CDDrives.h"

#include "platform/MixerLibrary.h"
#include "platform/vantu/vantu_paths.h"

namespace {
const char *const *sDevices = nullptr;
int sCount = 0;
}  // namespace

int CDNumDrives() {
    if (sDevices)
        return sCount;
    // -1 without SDL's CD-ROM subsystem; none without SDL at all.
    const MixerLibrary *sdl = Mixer();
    const int drives = sdl ? sdl->CDNumDrives() : 0;
    return drives > 0 ? drives : 0;
}

bool CDMountPoint(int drive, char *buffer, int size) {
    if (drive < 0 || drive >= CDNumDrives() || size < 1)
        return false;
    const char *device = sDevices ? sDevices[drive] : Mixer()->CDName(drive);
    // A drive counts as mounted only when the lookup returns 1 with a non-empty path.
    return vantu_getmountpoint(device, buffer, size) == 1 && buffer[0];
}

void SetCDDrivesForTest(const char *const *devices, int count) {
    sDevices = devices;
    sCount = devices && count > 0 ? count : 0;
}
