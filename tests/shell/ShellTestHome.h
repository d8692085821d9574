// Shell tests that keep a preferences file: the built resources and the
// per-user folder of the test's own HOME.
#pragma once

#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"

inline void UseTestHomeAndData() {
    InitializeDB(ZAV_BUILT_DATA "/ZAV.txt");
    vantu_setgamename("ZAV");
    vantu_initpaths("zav");
}
