// A fill: a solid colour or a pixmap tiled over the area.
#pragma once

#include <gdk/gdk.h>

#include "platform/WEXGeometry.h"

class WEXPattern {
public:
    WEXPattern();
    ~WEXPattern();
    WEXPattern(const WEXPattern &) = delete;
    WEXPattern &operator=(const WEXPattern &) = delete;

    void Reset();
    // Grey levels on the 0..65535 scale, taken as they are (all very dark).
    void SetWhite();
    void SetGray25();
    void SetGray50();
    void SetGray75();
    void SetBlack();
    void Load(short id);  // picture by pixmap resource id, tiled

    unsigned char tiled;
    WEXColor color;
    GdkPixmap *tile;
};
