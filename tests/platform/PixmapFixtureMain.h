// The main of the offscreen graphics tests: the fixture pictures under
// tests/fixtures/pixmaps and a window whose GC the offscreens share.
#pragma once

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/View.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"

inline int RunWithPixmapFixtures(int argc, char **argv, bool *haveDisplay) {
    // Listing the tests needs no display.
    *haveDisplay = gtk_init_check(&argc, &argv);
    testing::InitGoogleTest(&argc, argv);
    if (*haveDisplay) {
        vantu_setgamename("ZAV");
        setenv("ZAV_DATA", ZAV_TEST_FIXTURES "/pixmaps", 1);
        vantu_initpaths(argv[0]);
        InitializeDB(ZAV_TEST_FIXTURES "/pixmaps/ZAV.txt");
        WEXWindow *window = new WEXWindow;
        window->Init(0);
    }
    return RUN_ALL_TESTS();
}
