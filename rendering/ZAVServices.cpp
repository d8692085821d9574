/*
 * Holds the fallback services that answer until a shell installs its own, and the single set of
 * table looks those defaults hand out. gServices gives the installed object or the static default,
 * and InstallServices swaps in a new one, returning the one it replaced.
 */
#include "rendering/ZAVServices.h"

namespace {

// Looks kept for whoever has no player record: a pattern background.
short sBackgroundType = 1;
char sBackgroundName[256] = "";
short sAltCardFaces = 0;

ZAVServices sDefaults;
ZAVServices *sInstalled = nullptr;

}  // namespace

ZAVServices::~ZAVServices() {}

short *ZAVServices::PlayerBackgroundType() { return &sBackgroundType; }
char *ZAVServices::PlayerBackgroundName() { return sBackgroundName; }
short *ZAVServices::PlayerAltCardFaces() { return &sAltCardFaces; }

ZAVServices &gServices() { return sInstalled ? *sInstalled : sDefaults; }

ZAVServices *InstallServices(ZAVServices *services) {
    ZAVServices *old = sInstalled;
    sInstalled = services;
    return old;
}
