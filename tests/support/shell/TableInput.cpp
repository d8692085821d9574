/*
 * Drives the shell's real table from a test. The program starts with its tick on a 50 ms timeout.
 * Button and motion events go straight to the window's handlers. Drags step the test clock gNow
 * between events, so their timing is the same at every run. QuitZavHere closes the window and runs
 * the main loop until the program ends or the time limit runs out.
 */
#include "tests/support/shell/TableInput.h"

#include <gtest/gtest.h>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/app/StartUp.h"
#include "shell/app/ZAVApp.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/UnexpectedDialogs.h"

guint StartZavHere() {
    FailOnDialogs();
    StartWithOneListedDeal();
    // The tick's source id, which QuitZavHere removes.
    return g_timeout_add(50, GtkIdle, nullptr);
}

namespace {

gboolean CloseTheWindow(gpointer) {
    WindowDeleteEvent(gTheWindow->window, nullptr, nullptr);
    return FALSE;
}

gboolean NotEnded(gpointer) {
    ADD_FAILURE() << "The program did not end within " << kQuitSeconds << " s of its window's close.";
    gtk_main_quit();
    return TRUE;  // removed by QuitZavHere
}

}  // namespace

void CloseTableAndRunToEnd() {
    // The close comes at the events' priority, as a window manager's does: an
    // idle-priority source waits behind the table's tick for as long as each
    // tick outlasts its 50 ms, which a loaded machine can make forever.
    g_idle_add_full(G_PRIORITY_DEFAULT, CloseTheWindow, nullptr, nullptr);
    const guint limit = g_timeout_add_seconds(kQuitSeconds, NotEnded, nullptr);
    // Returns once the loop is quit, either by the program's end or by NotEnded.
    gtk_main();
    // NotEnded's TRUE keeps its source alive until this removal.
    g_source_remove(limit);
}

void QuitZavHere(guint idle) {
    FailOnDialogs(1);  // the table's own loop
    CloseTableAndRunToEnd();
    AllowDialogs();
    // The tick source goes before CleanupZAV and CloseDB.
    g_source_remove(idle);
    CleanupZAV();
    CloseDB();
}

namespace {

GdkEventButton Button1(GdkEventType type, short h, short v) {
    static guint32 time = 0;
    GdkEventButton e{};
    e.type = type;
    // Each event is 1000 ms after the one before it (press 1000, release 2000, next press 3000),
    // too far apart for a double-click.
    e.time = time += 1000;  // never two presses of a double-click
    e.button = 1;
    e.x = h;
    e.y = v;
    return e;
}

}  // namespace

void Press(short h, short v) {
    GdkEventButton e = Button1(GDK_BUTTON_PRESS, h, v);
    GtkMouseDown(gTheWindow->eventBox, &e, nullptr);
}

void Release(short h, short v) {
    GdkEventButton e = Button1(GDK_BUTTON_RELEASE, h, v);
    GtkMouseUp(gTheWindow->eventBox, &e, nullptr);
}

void Motion(short h, short v) {
    GdkEventMotion e{};
    e.type = GDK_MOTION_NOTIFY;
    e.x = h;
    e.y = v;
    e.state = GDK_BUTTON1_MASK;
    WindowMotionEvent(gTheWindow->eventBox, &e, nullptr);
}

guint32 Pixel(GdkDrawable *d, int x, int y) {
    GdkPixbuf *pixbuf = gdk_pixbuf_get_from_drawable(nullptr, d, gdk_colormap_get_system(), x, y, 0, 0, 1, 1);
    // This value is above 0xFFFFFF, so it never equals a packed pixel and a failed read cannot
    // pass as a match.
    if (!pixbuf)
        return 0xDEADBEEF;
    const guchar *p = gdk_pixbuf_get_pixels(pixbuf);
    // Packs the first three bytes as 0xRRGGBB.
    guint32 rgb = (p[0] << 16) | (p[1] << 8) | p[2];
    g_object_unref(pixbuf);
    return rgb;
}

void ExpectWindowShowsTable(const WEXRect &r) {
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    EXPECT_EQ(Pixel(gTheWindow->drawable, x, y), Pixel(gOffscreen1->drawable, x, y)) << x << "," << y;
}

WEXPoint Middle(const WEXRect &r) {
    WEXPoint p;
    p.Set(static_cast<short>((r.left + r.right) / 2), static_cast<short>((r.top + r.bottom) / 2));
    return p;
}

WEXRect TopCardRect(short pile) {
    WEXRect r;
    CPile *p = gGame->Pile(pile);
    // Asks for the card numbered by the pile's count.
    p->GetCardRect(p->GetNumberOfCards(), &r);
    return r;
}

unsigned gNow = 1000;
// Each read returns the time, then moves it on by 1 ms.
unsigned TestClock() { return gNow++; }

void DragFrom(WEXPoint start, WEXPoint to, int steps, unsigned stepMs, bool settle) {
    Press(start.h, start.v);
    for (int i = 1; i <= steps; i++) {
        gNow += stepMs;
        // Example: h from 100 to 200 in 4 steps gives 125, 150, 175, 200, so the last step lands
        // exactly on the target. With 0 steps, no motion is sent.
        Motion(static_cast<short>(start.h + (to.h - start.h) * i / steps),
               static_cast<short>(start.v + (to.v - start.v) * i / steps));
    }
    // The settle sends 12 motions at the target, 20 ms apart, 240 ms in all.
    for (int i = 0; settle && i < 12; i++) {
        gNow += 20;
        Motion(to.h, to.v);
    }
    gNow += 10;
    Release(to.h, to.v);
}

void Drag(short from, WEXPoint to, int steps, unsigned stepMs, bool settle) {
    DragFrom(Middle(TopCardRect(from)), to, steps, stepMs, settle);
}
