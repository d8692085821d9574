/*
 * Holds a fill as either a solid colour or a tiled pixmap. Every setter first resets to the solid
 * case, which releases any tile the pattern holds.
 */
#include "platform/WEXPattern.h"

#include <climits>

#include "platform/WEXDebug.h"
#include "platform/WEXImage.h"
#include "platform/WEXPrivates.h"
#include "platform/XpmReader.h"

WEXPattern::WEXPattern() : tiled(0), tile(nullptr) { color.Set(0, 0, 0); }

WEXPattern::~WEXPattern() { Reset(); }

void WEXPattern::Reset() {
    // A tile's reference is released and the pattern goes back to solid, keeping its colour; only
    // a pattern that is already solid has its colour zeroed.
    if (tiled) {
        if (tile)
            g_object_unref(tile);
        tile = nullptr;
        tiled = 0;
    } else {
        color.Set(0, 0, 0);
    }
}

void WEXPattern::SetWhite() {
    Reset();
    color.Set(0, 0, 0);
}
void WEXPattern::SetGray25() {
    Reset();
    color.Set(150, 150, 150);
}
void WEXPattern::SetGray50() {
    Reset();
    color.Set(200, 200, 200);
}
void WEXPattern::SetGray75() {
    Reset();
    color.Set(225, 225, 225);
}
void WEXPattern::SetBlack() {
    Reset();
    color.Set(255, 255, 255);
}

void WEXPattern::Load(short id) {
    Reset();
    char path[PATH_MAX];
    if (!GetPicturePath(id, path, sizeof path)) {
        VDebugStr("Pattern pixmap image %s could not be allocated.", "(unknown picture)");
        return;
    }
    tile = ReadXpmPixmap(WEXBitmapWindow(), WEXColormap(), nullptr, path);
    // On failure tiled stays 0 from the reset, so the pattern is solid.
    if (tile) {
        tiled = 1;
    } else {
        VDebugStr("Pattern pixmap image %s could not be allocated.", path);
    }
}
