// The window the X benchmarks draw on: a shown table window at the largest
// size with an unbuffered drawing area, and a view that draws on that area
// as the table window does.
#pragma once

#include <gtk/gtk.h>

#include "platform/View.h"

inline void OpenBenchWindow(WEXWindow *window, WEXView *onWindow) {
    window->Init(0);
    GtkWidget *area = gtk_drawing_area_new();
    gtk_widget_set_double_buffered(area, FALSE);
    gtk_container_add(GTK_CONTAINER(window->window), area);
    window->drawingArea = area;
    window->Size(1460, 850);
    gtk_widget_show_all(window->window);
    // Lets the window come up before anything is timed.
    for (int i = 0; i < 50; i++) {
        while (gtk_events_pending())
            gtk_main_iteration();
        g_usleep(2000);
    }
    onWindow->drawable = area->window;
    onWindow->gc = gdk_gc_new(area->window);
}
