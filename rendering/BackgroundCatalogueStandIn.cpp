// Stand-in until the background catalogue is built: lookups by name in lists that the caller filled.
#include "rendering/CBackgroundManager.h"

#include <cstring>

CBackgroundManager gBGManager;

const short CBackgroundManager::kListOffset[4] = {0, 400, 800, 0};

namespace {
// Until the catalogue scans its folders, the table is laid on the first
// built-in pattern rather than on bare black.
BGInfo gFirstBuiltInPattern = {-1, 6001, "Ardo #37", 3};

void HoldFirstBuiltInPattern(CBackgroundManager *manager) {
    if (manager->fPatternCount == 0 && !manager->fLists[400]) {
        manager->fLists[400] = &gFirstBuiltInPattern;
        manager->fPatternCount = 1;
    }
}
}  // namespace

short CBackgroundManager::OpenNamedBackground(short type, char *name) {
    if (type < kPatternBackground || type > kPictureBackground || !name)
        return -1;
    HoldFirstBuiltInPattern(this);
    short count = type == kPatternBackground ? fPatternCount
                  : type == kGradientBackground ? fGradientCount
                                                : fPictureCount;
    fCurType = type;
    fCurIndex = -1;
    for (short i = 0; i < count && i < 400; i++) {
        BGInfo *info = fLists[kListOffset[type] + i];
        if (info && strcmp(info->name, name) == 0)
            fCurIndex = i;
    }
    return fCurIndex < 0 ? -1 : 0;
}

void CBackgroundManager::GetDefaultPattern(short *type, char *name) {
    *type = kPatternBackground;
    name[0] = 0;
    HoldFirstBuiltInPattern(this);
    if (fPatternCount > 0 && fLists[400])
    {
        size_t n = strnlen(fLists[400]->name, 255);
        memcpy(name, fLists[400]->name, n);
        name[n] = 0;
    }
}

BGInfo *CBackgroundManager::CurrentEntry() {
    if (fCurType < kPatternBackground || fCurType > kPictureBackground || fCurIndex < 0 || fCurIndex >= 400)
        return nullptr;
    return fLists[kListOffset[fCurType] + fCurIndex];
}
