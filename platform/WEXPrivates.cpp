#include "platform/WEXPrivates.h"

#include <gtk/gtk.h>

#include "platform/View.h"
#include "platform/WEXRegion.h"

namespace {

GtkWidget *MainToplevel() { return gWEXWindow ? gWEXWindow->window : nullptr; }

}  // namespace

GdkColormap *WEXColormap() {
    GtkWidget *top = MainToplevel();
    return top ? gtk_widget_get_colormap(top) : gdk_colormap_get_system();
}

GdkWindow *WEXBitmapWindow() {
    if (WEXRegion::winWindow) {
        GtkWidget *top = gtk_widget_get_toplevel(WEXRegion::winWindow);
        if (top && top->window)
            return top->window;
    }
    GtkWidget *top = MainToplevel();
    if (top && top->window)
        return top->window;
    return gdk_get_default_root_window();
}

int WEXDepth() {
    GtkWidget *top = MainToplevel();
    if (top)
        return gtk_widget_get_visual(top)->depth;
    return gdk_visual_get_system()->depth;
}

void WEXTrapPush() { gdk_error_trap_push(); }

int WEXTrapPop() {
    gdk_flush();
    return gdk_error_trap_pop();
}

void WEXFatal(const char *text) { g_error("%s", text); }
