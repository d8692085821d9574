// A table window at window size 3 on the built data, drawing as the program
// does onto a pixmap that stands for its drawing area, with helpers that read
// its pixels back.
#pragma once

#include <gtk/gtk.h>

#include <cstdlib>
#include <vector>

#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "shell/app/ShellServices.h"
#include "shell/table/ZAVWindow.h"

namespace table_window {

// Opens the window once per test program; false without a display.
inline bool Open(int *argc, char ***argv) {
    if (!gtk_init_check(argc, argv))
        return false;
    vantu_setgamename("ZAV");
    setenv("ZAV_DATA", ZAV_BUILT_DATA, 1);
    vantu_initpaths((*argv)[0]);
    InitializeDB(ZAV_BUILT_DATA "/ZAV.txt");
    SetUpColors();
    static BGInfo pattern{-1, 6001, "Built-in", 3};
    gBGManager.fLists[400] = &pattern;
    gBGManager.fPatternCount = 1;

    InstallShellServices();
    ZAVWindow *w = new ZAVWindow;
    gTheWindow = w;
    w->Init(0);
    GtkWidget *area = gtk_drawing_area_new();
    gtk_widget_set_double_buffered(area, FALSE);
    gtk_container_add(GTK_CONTAINER(w->window), area);
    w->drawingArea = area;
    WEXRegion::SetWindow(w->window);
    gWindowSize = 3;
    FixWindowSize();
    gtk_widget_show_all(w->window);
    // Until the area is shown at the table's size; a minute without it is a fault.
    const gint64 until = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
    while ((!area->window || !gdk_window_is_viewable(area->window) || area->allocation.width != gWindowWidth ||
            area->allocation.height != gWindowHeight) &&
           g_get_monotonic_time() < until) {
        gdk_display_sync(gdk_display_get_default());
        while (gtk_events_pending())
            gtk_main_iteration();
        g_usleep(2000);
    }
    // The window draws on a pixmap of its own size: what reaches it can be read
    // back whole, whatever the X server keeps of a shown window.
    w->drawable = gdk_pixmap_new(area->window, gWindowWidth, gWindowHeight, -1);
    w->gc = gdk_gc_new(w->drawable);
    gCardCurve = 8;
    SetUpCardMask();
    return AllocateEverything() == 0;
}

// The window's pixels, row by row.
inline std::vector<guint32> Snapshot() {
    std::vector<guint32> pixels;
    GdkImage *image = gdk_drawable_get_image(gTheWindow->drawable, 0, 0, gWindowWidth, gWindowHeight);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<size_t>(gWindowWidth) * gWindowHeight);
    for (int y = 0; y < gWindowHeight; y++)
        for (int x = 0; x < gWindowWidth; x++)
            pixels.push_back(gdk_image_get_pixel(image, x, y) & 0xFFFFFF);
    g_object_unref(image);
    return pixels;
}

// The whole table drawn afresh into Offscreen 1 and copied to the window.
inline void FullRedraw() {
    DrawEverything();
    gDrawingMode = kCopyFromOffscreen1;
    gSrcRect.Set(0, 0, gWindowWidth, gWindowHeight);
    gDestRect = gSrcRect;
    gTheWindow->Draw();
}

}  // namespace table_window
