// Presses, motion and releases sent through the table window's own
// handlers, a main loop spun until a condition holds, and a test clock that
// spaces the motion steps, for tests that run the whole program.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/ZAVWindow.h"

// Runs the main loop until done() or about five seconds.
template <class Done>
bool Spin(Done done) {
    gint64 until = g_get_monotonic_time() + 5000000;
    while (!done() && g_get_monotonic_time() < until) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(1000);
    }
    return done();
}

inline void Settle() {
    for (int i = 0; i < 30; i++) {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        g_usleep(2000);
    }
}

// The colour of one pixel of a drawable.
inline guint32 Pixel(GdkDrawable *d, int x, int y) {
    GdkPixbuf *pixbuf = gdk_pixbuf_get_from_drawable(nullptr, d, gdk_colormap_get_system(), x, y, 0, 0, 1, 1);
    if (!pixbuf) return 0xDEADBEEF;
    const guchar *p = gdk_pixbuf_get_pixels(pixbuf);
    guint32 rgb = (p[0] << 16) | (p[1] << 8) | p[2];
    g_object_unref(pixbuf);
    return rgb;
}

// The window shows what Offscreen 1 holds at the middle of r.
inline void ExpectWindowShowsTable(const WEXRect &r) {
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    EXPECT_EQ(Pixel(gTheWindow->drawable, x, y), Pixel(gOffscreen1->drawable, x, y)) << x << "," << y;
}

inline WEXRect TopCardRect(short pile) {
    WEXRect r;
    CPile *p = gGame->Pile(pile);
    p->GetCardRect(p->GetNumberOfCards(), &r);
    return r;
}

inline GdkEventButton Button1(GdkEventType type, short h, short v) {
    GdkEventButton e{};
    e.type = type;
    e.button = 1;
    e.x = h;
    e.y = v;
    return e;
}

inline void Press(short h, short v) {
    GdkEventButton e = Button1(GDK_BUTTON_PRESS, h, v);
    GtkMouseDown(gTheWindow->eventBox, &e, nullptr);
}

inline void Release(short h, short v) {
    GdkEventButton e = Button1(GDK_BUTTON_RELEASE, h, v);
    GtkMouseUp(gTheWindow->eventBox, &e, nullptr);
}

// A test clock: motion steps are as far apart as the test says; every
// reading moves it on by a millisecond, so waiting on it ends.
inline unsigned gNow = 1000;
inline unsigned TestClock() { return gNow++; }

inline void Motion(short h, short v) {
    GdkEventMotion e{};
    e.type = GDK_MOTION_NOTIFY;
    e.x = h;
    e.y = v;
    e.state = GDK_BUTTON1_MASK;
    WindowMotionEvent(gTheWindow->eventBox, &e, nullptr);
}

inline WEXPoint Middle(const WEXRect &r) {
    WEXPoint p;
    p.Set(static_cast<short>((r.left + r.right) / 2), static_cast<short>((r.top + r.bottom) / 2));
    return p;
}

// Presses the middle of from's top card, moves in steps of stepMs to the
// point, and either waits there (no speed left) or releases at once.
inline void Drag(short from, WEXPoint to, int steps, unsigned stepMs, bool settle) {
    WEXPoint start = Middle(TopCardRect(from));
    Press(start.h, start.v);
    for (int i = 1; i <= steps; i++) {
        gNow += stepMs;
        Motion(static_cast<short>(start.h + (to.h - start.h) * i / steps),
               static_cast<short>(start.v + (to.v - start.v) * i / steps));
    }
    for (int i = 0; settle && i < 12; i++) {
        gNow += 20;
        Motion(to.h, to.v);
    }
    gNow += 10;
    Release(to.h, to.v);
}
