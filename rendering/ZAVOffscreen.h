// Stand-in until the offscreen executor exists: a full-table offscreen view with no executor of its own.
#pragma once

#include "platform/View.h"

class ZAVOffscreen : public WEXOffView {
public:
    short which = 0;  // 0 for Offscreen 1, 1 for Offscreen 2
};
