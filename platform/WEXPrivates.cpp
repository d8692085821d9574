#include "platform/WEXPrivates.h"

#include <gtk/gtk.h>

#include "platform/View.h"
#include "platform/WEXImage.h"
#include "platform/WEXRegion.h"

namespace {

GtkWidget *MainToplevel() { return gWEXWindow ? gWEXWindow->window : nullptr; }

int sBatchDepth = 0;
int sBatchError = 0;  // the first refusal the batch has seen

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

void WEXTrapPush() {
    // A trap answers the errors of every request before its pop: the batch's
    // own are collected first so that they are not taken for this one's.
    if (sBatchDepth)
        gdk_flush();
    gdk_error_trap_push();
}

int WEXTrapPop() {
    gdk_flush();
    return gdk_error_trap_pop();
}

bool WEXAllocationsBatched() { return sBatchDepth > 0; }

void WEXBeginAllocations() {
    if (sBatchDepth++ == 0) {
        sBatchError = 0;
        gdk_error_trap_push();
    }
}

int WEXAllocationsRefused() {
    if (sBatchDepth == 0)
        return 0;
    gdk_flush();
    // The trap is popped to read its code and pushed again for what follows.
    const int error = gdk_error_trap_pop();
    gdk_error_trap_push();
    if (!sBatchError)
        sBatchError = error;
    return sBatchError;
}

void WEXEndAllocations() {
    if (sBatchDepth == 0 || --sBatchDepth > 0)
        return;
    // Freeing refused pixmaps draws errors of its own: they end here too.
    if (sBatchError)
        gdk_flush();
    gdk_error_trap_pop();
}

void WEXFatal(const char *text) { g_error("%s", text); }
